#pragma once
// TPlanetaryMoonEventOptions: the event search for transits, occultations, eclipses and
// shadow transits of the primary moons of Mars, Jupiter, Saturn, Uranus and Neptune. For each
// planet switched on, a graphing engine charts the planet and its primary moons from the
// Earth's centre (48 samples a day for Mars, 24 for the others; 24 at least, 20,000 at most);
// a record at which a moon is in one of the four states, or a record computed halfway between
// two of them, seeds an event whose start and end are then bisected to two minutes. Each planet's events go out grouped by kind
// (occultations, transits, eclipses, shadow transits). A shadow transit points at the planet
// and keeps the view's field; the other kinds point at the moon with the planet's size as
// the field of view. A second record inside an event already found adds nothing, shadow
// transits included.
//
// Stored forms: the stream holds the nine switches after the search's own part; the value
// list only the search's own part. Settings panes: 21820 the search's on/off box, 21821 to
// 21824 the kinds, 21830 to 21834 the planets.

#include "events/TEventOptions.h"
#include "events/TInterestingEvent.h"

class TPlanetSelection;

class TPlanetaryMoonEventOptions : public TEventOptions {
 public:
  enum : SInt32 {
    kOnOffPane = 21820,
    kShadowTransitsPane,
    kTransitsPane,
    kOccultationsPane,
    kMoonEclipsesPane,
    kMarsPane = 21830,
    kJupiterPane,
    kSaturnPane,
    kUranusPane,
    kNeptunePane
  };

  explicit TPlanetaryMoonEventOptions(SInt32 id);

  void ReadFromValueList(TValueList* list) override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  bool* GetOnOffPreferencePtr() override { return GetOnOffPreference(kPlanetaryMoons); }
  SInt16 GetSettingsDialogID() override;
  void CreateAndAddInterestingEvents(TSituation* situation, double endTime, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override;

  // The events of one planet's moons.
  void FindMoonEvents(TPlanetSelection* planet, TArray<TInterestingEvent*>* events, TSituation* situation,
                      double endTime, TEventSearchProgress* progress, double samplesPerDay);
  // One event of the kind around the record's time, unless the kind list already covers it.
  void AddEvent(InterestingEventKind kind, TValueRecord* record, TPlanetSelection* moon, TSituation* engineSituation,
                TArray<TInterestingEvent*>* kindList);
  // The start and end of the moon's state around jd, bisected to two minutes (left as they
  // were when the state does not hold at jd).
  void CalculateEventStartAndEndAboutDate(TPlanetSelection* moon, TSituation* situation, double jd,
                                          InterestingEventKind kind, double& start, double& end);

  // The records the last search's engines computed, and the records halfway between them
  // and the state tests of its boundary searches, for the tests and the benchmark.
  UInt64 GetLastSampleCount() const { return fSamples; }
  UInt64 GetLastEvaluationCount() const { return fEvaluations; }

  unsigned char fShowShadowTransits = true;
  unsigned char fShowTransits = true;
  unsigned char fShowOccultations = true;
  unsigned char fShowMoonEclipses = true;
  unsigned char fSearchMars = false;
  unsigned char fSearchJupiter = true;
  unsigned char fSearchSaturn = false;
  unsigned char fSearchUranus = false;
  unsigned char fSearchNeptune = false;

 private:
  // The kind's state of the moon now in the situation.
  bool StateHolds(InterestingEventKind kind, TPlanetSelection* moon, TSituation* situation);

  UInt64 fSamples = 0;
  UInt64 fEvaluations = 0;
};
