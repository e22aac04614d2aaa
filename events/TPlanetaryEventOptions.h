#pragma once
// TPlanetaryEventOptions: the event search for the planets' configurations with the Sun as
// the observer sees them: transits of Mercury and Venus across the Sun, their greatest
// elongations and their inferior and superior conjunctions; conjunctions with the Sun,
// quadratures and oppositions of Mars and the planets beyond it.
//
// One graphing engine samples the signed elongation (the ecliptic angle from the Sun to the
// planet, positive towards increasing longitude, in (-pi, pi]) of every chosen planet over
// the span, about every three hours, from the centre of the observer's body. The samples
// that lie near an event are refined on the calculating situation: a transit's ingress and
// egress by bisection to two minutes, the other events by two-minute steps within half a
// day. The events come out grouped by kind (transits, elongations, conjunctions,
// quadratures, oppositions), each group planet by planet in time order.

#include <array>

#include "events/TEventOptions.h"
#include "events/TInterestingEvent.h"

class TGraphingEngine;
class TPlanetSelection;

class TPlanetaryEventOptions : public TEventOptions {
 public:
  // The switches, in their stored order; the settings panes are 21901 onwards in this order.
  enum ESwitch {
    kSolarTransits, kGreatestElongations, kConjunctions, kQuadratures, kOppositions,
    kMercury, kVenus, kMars, kJupiter, kSaturn, kUranus, kNeptune, kPluto, kSwitchCount
  };
  static constexpr SInt32 kOnOffPane = 21900;
  static constexpr SInt32 kFirstSwitchPane = 21901;
  // String list of the descriptors (item 1: the search's name).
  static constexpr SInt16 kDescriptorStrings = 10216;

  explicit TPlanetaryEventOptions(SInt32 id);

  void ReadFromValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;
  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kPlanetaryEvents); }
  SInt16 GetSettingsDialogID() override { return 956; }
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  bool GetSwitch(ESwitch which) const { return fSwitches[which]; }
  void SetSwitch(ESwitch which, bool on) { fSwitches[which] = on; }

  // Whether an event of the list carries exactly this descriptor and starts within two days
  // of the record's time (both bounds open).
  static bool EventAlreadyExistsInArray(const TValueRecord* record, const TArray<TInterestingEvent*>* events,
                                        const LStr255& descriptor);

  // The signed elongation of the planet from the Sun in the situation at its present time.
  static double Elongation(TSituation* situation, const TPlanetSelection& planet, const TPlanetSelection& sun);
  // The shift of a direction's ecliptic longitude (of date, radians) by the annual
  // aberration, given its latitude, the Sun's longitude and dynamical centuries from J2000.
  static double AnnualAberrationInLongitude(double longitude, double latitude, double sunLongitude,
                                            double centuries);

  // ---- refinements on a situation's clock (each evaluation moves its time)
  // Ingress (first) and egress (second) of the planet's transit across the Sun around jd,
  // bisected to `tolerance` within span/2 on either side, each set in the middle of its last
  // bracket. Always true.
  bool FindSolarTransitTimesNearDate(TSituation* situation, double jd, double span, double tolerance, double& first,
                                     double& second, const TPlanetSelection& planet) const;
  // The time of greatest |elongation| within the half window around jd: samples an eighth of
  // a day apart climb to the highest, and two parabolas through three samples each (the
  // second ones `step` apart or more) find the top. second becomes kNoEventTime. False when
  // no maximum lies in the window.
  bool FindGreatestElongationTimesNearDate(TSituation* situation, double jd, double halfWindow, double step,
                                           double& first, double& second, const TPlanetSelection& planet,
                                           const TPlanetSelection& sun) const;
  // The time within the half window around jd at which the elongation reaches the target
  // angle (the difference taken round the circle, so that -pi and pi are one): the closest
  // sample of a scan in steps, then one secant step from it. second becomes kNoEventTime.
  // Always true.
  bool FindTargetAngleTimesNearDate(TSituation* situation, double jd, double halfWindow, double step, double& first,
                                    double& second, const TPlanetSelection& planet, const TPlanetSelection& sun,
                                    double target) const;

  // How many positions the refinements computed (each elongation or transit test), for the
  // tests and the benchmark.
  UInt64 GetEvaluationCount() const { return fEvaluations; }
  void ResetEvaluationCount() { fEvaluations = 0; }

 private:
  // Builds the descriptor and the final kind, passes over a duplicate, refines the time and
  // adds the event to the local list.
  void AddEvent(TGraphingEngine* engine, InterestingEventKind kind, const TValueRecord* record,
                const TPlanetSelection* planet, const TPlanetSelection* sun, TArray<TInterestingEvent*>* local);
  // A search whose records lie further apart than a transit lasts can step over one: at each
  // conjunction of an inner planet the records show, the planet is tested at the conjunction
  // itself, and a transit found there is added as a transiting record's would be.
  void AddTransitAtConjunction(TGraphingEngine* engine, const TValueRecord* record, const TPlanetSelection* planet,
                               const TPlanetSelection* sun, TArray<TInterestingEvent*>* transits);
  // recordSpacing: days between the records the event was found in.
  void GetTimeOfEventNearDate(const TPlanetSelection* planet, const TPlanetSelection* sun, TSituation* calc, double jd,
                              InterestingEventKind kind, double recordSpacing, double& first, double& second) const;

  std::array<bool, kSwitchCount> fSwitches{};
  mutable UInt64 fEvaluations = 0;
};
