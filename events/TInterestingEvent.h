#pragma once
// TInterestingEvent: one astronomical happening found by an event search (a moon phase, an
// eclipse, an event of a planetary moon, a meteor shower, a planetary configuration or a
// close approach): up to three times, a kind code, the object to look at, the place from
// which it is best seen and the field of view to show it with. An event list owns its events.
//
// Times are Julian dates (UT); kNoEventTime marks a time the event does not have (a
// single-instant event has no end). The best-view place is a latitude and longitude in
// radians on the body fBestViewPlanet (0: the event has none); the field of view is in
// degrees (0 or less keeps the view's).
//
// Going to an event sets the scene's time to a moment at which the target can be seen, locks
// the view on the target with the event's field of view, and (from the best-view place) moves
// the observer there: all as one undoable change of the scene's situation, after which the
// situation broadcasts msg_WentToEvent.

#include <memory>

#include "bodies/PlanetTypes.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TScene;
class TSelection;
class TSituation;
class TValueList;

using InterestingEventKind = UInt32;


// A time field that has no value.
constexpr double kNoEventTime = -99999999.0;
// Broadcast by the scene's situation after every go-to-event.
constexpr SInt32 msg_WentToEvent = 10016;

// The kinds the searches make.
enum : InterestingEventKind {
  kEventNone = 0,
  kEventTotalSolarEclipse = 1,
  kEventHybridSolarEclipse = 2,
  kEventAnnularSolarEclipse = 3,
  kEventPartialSolarEclipse = 4,
  kEventSolarTransit = 5,  // Mercury or Venus across the Sun
  kEventMoonPhase = 100,
  kEventTotalLunarEclipse = 101,
  kEventPartialLunarEclipse = 102,
  kEventPenumbralLunarEclipse = 104,
  kEventMeteorShower = 220,
  kEventMoonTransit = 250,         // a planetary moon across its planet
  kEventMoonOccultation = 251,     // a planetary moon behind its planet
  kEventMoonEclipse = 252,         // a planetary moon in its planet's shadow
  kEventMoonShadowTransit = 253,   // a planetary moon's shadow across its planet
  kEventSolarConjunction = 300,    // Mars or a planet beyond it with the Sun
  kEventOpposition = 602,
  kEventGreatestElongationEast = 700,  // Mercury or Venus, positive side
  kEventGreatestElongationWest = 701,  // zero or negative side
  kEventQuadratureEast = 702,          // +90 degrees
  kEventQuadratureWest = 703,          // -90 degrees
  kEventInferiorConjunction = 710,
  kEventSuperiorConjunction = 711,
  kEventAppulse = 800,
  // Used inside the eclipse search for no eclipse; never the kind of an event.
  kEventNoEclipse = 2147483647
};

// String list of the kinds' generic names.
constexpr SInt16 kEventKindNames = 10274;
// The item of the kind's generic name in kEventKindNames; 0 when the kind has none.
SInt16 GetGenericEventNameItem(InterestingEventKind kind);

class TInterestingEvent {
 public:
  // The target is cloned (the caller keeps its own); null gives an event without target.
  TInterestingEvent(double start, double ideal, double end, InterestingEventKind kind, const TSelection* target);
  // Every field; the target cloned, the descriptor duplicated (none becomes an empty one).
  TInterestingEvent(const TInterestingEvent& other);
  TInterestingEvent& operator=(const TInterestingEvent&) = delete;
  ~TInterestingEvent();
  // Events alive now, on every thread: what a search ends with, however it ends, is only
  // what it handed over.
  static long GetLiveCount();

  void SetDescriptor(const LStr255& text);
  // The descriptor, else the kind's generic name, else empty.
  void GetDescriptor(LStr255& out) const;
  bool HasDescriptor() const { return fDescriptor != nullptr; }
  TSelection* GetTarget() const { return fTarget.get(); }
  bool HasBestView() const { return fBestViewPlanet != 0; }

  // Whether the target can be seen from the situation's place at jd (computed on the
  // calculating situation; the situation itself is not changed). requireDark asks also for
  // a dark sky, except for the solar eclipses and transits, which are judged by their target.
  bool IsLocalViewOk(TSituation* situation, double jd, bool requireDark) const;
  // To the first of the ideal, start and end times at which the target can be seen (or, with
  // useBestView and a best-view place, to that place at the ideal time); when none can be
  // seen, a sheet on the scene's window offers what the edition allows.
  void GoToEvent(TScene* scene, bool useBestView);
  // The observer to the best-view place, as an undoable change.
  void GoToBestView(TScene* scene);
  // The view locked on the target with the event's field of view, as an undoable change.
  void CentreEventTarget(TScene* scene, bool hideHorizon);
  // The time, the lock and the field (and with best view the place) as one undoable change
  // of the scene's situation.
  void ApplyGoTo(TScene* scene, double jd, bool fromBestView, bool hideHorizon);

  double fStartTime;
  double fIdealTime;
  double fEndTime;
  InterestingEventKind fKind;
  double fBestViewLatitude = 0.0;   // radians
  double fBestViewLongitude = 0.0;  // radians
  PlanetID fBestViewPlanet = 0;
  std::unique_ptr<LStr255> fDescriptor;
  std::unique_ptr<TSelection> fTarget;
  double fFieldOfView = 0.0;  // degrees

 private:
  // Writes the lock on the target, the field and (when off) the target's layer switch into
  // a change list of the scene's situation.
  void WriteCentreChange(TScene* scene, TValueList& change, bool hideHorizon) const;
};
