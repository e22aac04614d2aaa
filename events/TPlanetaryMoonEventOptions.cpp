/*
 * Finds the times at which primary moons cross, hide behind or exchange shadows with their
 * planets, in a coarse pass and a fine one. FindMoonEvents samples one planet's system and hands
 * every flagged moment to AddEvent, which drops those an earlier event covers and has
 * CalculateEventStartAndEndAboutDate bisect the rest. Both work on one calculating situation whose
 * clock they move, so the time is set before each state test. The list of each kind serves first
 * as the duplicate check and at the end as the source of the caller's copies. Settings code goes
 * through a single switch table, which keeps storage, check boxes and copying in step.
 */
#include "events/TPlanetaryMoonEventOptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "analysis/graph/TConjunctionPrefs.h"
#include "analysis/graph/TGraphingEngine.h"
#include "analysis/graph/TValueRecord.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "events/SearchSituationHelpers.h"
#include "events/StHeldEvents.h"
#include "events/TEventSearchProgress.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/LStream.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "time/TFlowingTime.h"
#include "time/orbits/TKeplerianElements.h"

namespace {

// Item 1 goes to the base class in the constructor; items 2 to 5 are the words that follow the
// moon's name in a descriptor.
constexpr SInt16 kKindStrings = 10189;
// In days: 1440 minutes / 720 = 2. It both ends the bisection and sets the slack in Covered, so
// the slack follows the precision of the boundaries if this changes.
constexpr double kTwoMinutes = 1.0 / 720.0;

// Zero stands for a kind this search does not produce; AddEvent gives up on it before any
// calculation.
SInt16 DescriptorItem(InterestingEventKind kind) {
  switch (kind) {
    case kEventMoonTransit: return 2;
    case kEventMoonOccultation: return 3;
    case kEventMoonEclipse: return 4;
    case kEventMoonShadowTransit: return 5;
    default: return 0;
  }
}

// Whether an event of the list already spans the time for the same moon: its target is the
// moon, or (a shadow transit, whose target is the planet) its descriptor begins with the
// moon's name. The boundaries are known to two minutes, so a time that close outside an
// event belongs to it as well.
bool Covered(const TArray<TInterestingEvent*>* list, double t, PlanetID target, const LStr255& moonName) {
  // The list counts from 1. Events without an end time span nothing and are passed over.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    list->FetchItemAt(i, event);
    if (event == nullptr || event->fEndTime == kNoEventTime) continue;
    // With an event ending at 12:00, a time of 12:01 still counts as inside, one of 12:03 does
    // not. Without the slack, a sample just past a bisected edge could seed the same event again.
    if (!(event->fStartTime - kTwoMinutes < t && event->fEndTime + kTwoMinutes > t)) continue;
    const auto* body = dynamic_cast<const TPlanetSelection*>(event->GetTarget());
    if (body == nullptr || body->GetPlanetID() != target) continue;
    if (event->fKind != kEventMoonShadowTransit) return true;
    LStr255 descriptor;
    event->GetDescriptor(descriptor);
    // AddEvent writes the moon's name, a space and the kind, so the space must follow directly: a
    // name that merely begins another moon's name does not match. The length test comes first to
    // keep the index inside the string.
    if (descriptor.Length() > moonName.Length() && descriptor[moonName.Length() + 1] == ' ' &&
        LString::CompareBytes(descriptor.ConstTextPtr(), moonName.ConstTextPtr(), moonName.Length(),
                              moonName.Length()) == 0)
      return true;
  }
  return false;
}

using MoonEventSearch = TPlanetaryMoonEventOptions;
// The switches in their stored order, each with its check box.
constexpr eventsearch::Switch<MoonEventSearch> kMoonEventSwitches[] = {
    {MoonEventSearch::kShadowTransitsPane, &MoonEventSearch::fShowShadowTransits},
    {MoonEventSearch::kTransitsPane, &MoonEventSearch::fShowTransits},
    {MoonEventSearch::kOccultationsPane, &MoonEventSearch::fShowOccultations},
    {MoonEventSearch::kMoonEclipsesPane, &MoonEventSearch::fShowMoonEclipses},
    {MoonEventSearch::kMarsPane, &MoonEventSearch::fSearchMars},
    {MoonEventSearch::kJupiterPane, &MoonEventSearch::fSearchJupiter},
    {MoonEventSearch::kSaturnPane, &MoonEventSearch::fSearchSaturn},
    {MoonEventSearch::kUranusPane, &MoonEventSearch::fSearchUranus},
    {MoonEventSearch::kNeptunePane, &MoonEventSearch::fSearchNeptune}};

// Copies the events into the caller's list; the search's own lists keep theirs until they go.
void CopyEvents(const TArray<TInterestingEvent*>& from, TArray<TInterestingEvent*>* to) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(from.GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    from.FetchItemAt(i, event);
    // Each event is duplicated, so the caller's list never shares a pointer with the search's
    // lists.
    if (event != nullptr && to != nullptr) to->AddItem(new TInterestingEvent(*event));
  }
}

}  // namespace

TPlanetaryMoonEventOptions::TPlanetaryMoonEventOptions(SInt32 id)
    : TEventOptions(LStr255(10092, 29), LStr255(kKindStrings, 1), id) {}

SInt16 TPlanetaryMoonEventOptions::GetSettingsDialogID() {
  return TProduct::GetProduct(true)->GetPlanetaryMoonEventsSettingsID();
}

// ---------------------------------------------------------------- stored forms

void TPlanetaryMoonEventOptions::ReadFromValueList(TValueList* list) {
  // The nine switches keep their present values here. The broadcast comes last, when the settings
  // have settled.
  TEventOptions::ReadFromValueList(list);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryMoonEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  // Set after the base class has read its part, so that this identifier and name replace whatever
  // that read left.
  SetOptionsID(eventsearch::kSearchOptionsIdentifier, LStr255(10092, 29));
  // The table's order is the stream's layout, and WriteSelf uses the same table after the same
  // base part. Reordering its rows would assign stored values to the wrong switches.
  eventsearch::ReadSwitches(stream, *this, kMoonEventSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryMoonEventOptions::WriteSelf(LStream* stream, long version) {
  TEventOptions::WriteSelf(stream, version);
  eventsearch::WriteSwitches(stream, *this, kMoonEventSwitches);
}

// ---------------------------------------------------------------- settings

void TPlanetaryMoonEventOptions::HookupListeners(LView* view) {
  // The pane number is set before the base class hooks up, so that it is already in place during
  // that call.
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
  eventsearch::ListenToSwitches(view, this, kMoonEventSwitches);
}

void TPlanetaryMoonEventOptions::RefreshControlValues(LView* view) {
  TEventOptions::RefreshControlValues(view);
  // Setting the boxes could otherwise send messages back to ListenToMessage as if the user had
  // clicked them.
  StListeningSuspended quiet(*this);
  eventsearch::ShowSwitches(view, *this, kMoonEventSwitches);
}

void TPlanetaryMoonEventOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // A message that belongs to one of the switches stops here; the others go on to the base class.
  // Only the value 1 means on.
  if (!eventsearch::SetSwitch(*this, message->GetMessage(), message->GetValue() == 1, kMoonEventSwitches))
    TEventOptions::ListenToMessage(message);
}

void TPlanetaryMoonEventOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TEventOptions::CopySettings(situation, otherOptions);
  // Options of another class pass on just the base settings, and copying from itself leaves the
  // switches alone. The broadcast goes out in either case.
  if (const auto* other = dynamic_cast<const TPlanetaryMoonEventOptions*>(&otherOptions);
      other != nullptr && other != this)
    eventsearch::CopySwitches(*this, *other, kMoonEventSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TPlanetaryMoonEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fShowShadowTransits = fShowTransits = fShowOccultations = fShowMoonEclipses = true;
  // Jupiter alone is searched by default, matching the initial values of the members.
  fSearchJupiter = true;
  fSearchMars = fSearchSaturn = fSearchUranus = fSearchNeptune = false;
}

// ---------------------------------------------------------------- the search

void TPlanetaryMoonEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                               TArray<TInterestingEvent*>* events,
                                                               TEventSearchProgress* progress) {
  // Reset before the early return, so that a search with no kind switched on reports zero work and
  // not the counts of the previous one.
  fSamples = fEvaluations = 0;
  if (!fShowShadowTransits && !fShowTransits && !fShowOccultations && !fShowMoonEclipses) return;
  struct Planet {
    PlanetID id;
    unsigned char on;
    double samplesPerDay;
  };
  // Mars gets twice the rate because Phobos crosses it so quickly: its samples lie 30 minutes
  // apart, the others' an hour, and the halfway records cut both in half.
  const Planet planets[] = {{6, fSearchMars, 48.0},
                            {9, fSearchJupiter, 24.0},
                            {17, fSearchSaturn, 24.0},
                            {28, fSearchUranus, 24.0},
                            {34, fSearchNeptune, 24.0}};
  for (const Planet& planet : planets) {
    if (!planet.on) continue;
    TPlanetSelection selection(planet.id);
    FindMoonEvents(&selection, events, situation, endTime, progress, planet.samplesPerDay);
  }
}

void TPlanetaryMoonEventOptions::FindMoonEvents(TPlanetSelection* planet, TArray<TInterestingEvent*>* events,
                                                TSituation* situation, double endTime, TEventSearchProgress* progress,
                                                double samplesPerDay) {
  if (planet == nullptr || events == nullptr || situation == nullptr || situation->GetTime() == nullptr) return;
  auto engine = std::make_unique<TGraphingEngine>(nullptr);
  TSituation* engineSituation = engine->GetSituation();
  // The observer is moved to the centre on the engine's own situation after synchronizing; the
  // caller's situation is only read.
  engineSituation->SynchronizeWith(situation);
  eventsearch::CentreObserver(engineSituation);
  const double start = situation->GetTime()->GetJulianDate();
  const double span = endTime - start;
  // Written as a negation so that a span that is not a number is refused along with zero and
  // negative ones.
  if (!(span > 0.0)) return;
  // The engine takes the window as middle and width: from day 100 to day 110 gives a centre of 105
  // and a range of 10.
  engine->SetCentralTime(start + span * 0.5);
  engine->SetTimeRange(span);
  // Ten days at 48 a day give 480 samples; a quarter day at 24 would give 6 and is raised to 24. A
  // span of 1000 days would need 24,000 and is held to 20,000, which widens the spacing to about
  // 72 minutes.
  const double samples = std::clamp(span * samplesPerDay, 24.0, 20000.0);

  engine->StartChartingSelection(planet);
  std::vector<std::unique_ptr<TPlanetSelection>> moons;
  if (TDynamicPlanet* body = planet->GetPlanet(situation)) {
    for (TFamilyObject* child : body->GetChildren()) {
      auto* moon = dynamic_cast<TDynamicPlanet*>(child);
      // The static description is tested for null before it is asked whether the moon is a primary
      // one.
      if (moon == nullptr || moon->GetPlanetType() != kMoonType || moon->GetStaticPlanet() == nullptr ||
          !moon->GetStaticPlanet()->IsPrimaryMoon())
        continue;
      // The engine is handed a plain pointer. Holding each selection by unique_ptr keeps its
      // address fixed while the vector grows.
      moons.push_back(std::make_unique<TPlanetSelection>(moon->GetPlanetID()));
      engine->StartChartingSelection(moons.back().get());
    }
  }
  TConjunctionPrefs prefs;
  prefs.FactoryDefaultPrefs();
  prefs.fGraphMode = kGraphSeparation;
  prefs.fShowDaylight = false;  // the records' sky colours go unread
  engine->UpdateValues(float(samples), prefs);
  // A negative count would turn into a huge number in the unsigned total.
  fSamples += UInt64(std::max<SInt32>(engine->GetRecordCount(), 0));

  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);
  TArray<TInterestingEvent*> occultations, transits, eclipses, shadowTransits;
  // Declared after the four lists, so it is destroyed before them, while they still exist.
  const StHeldEvents held{&occultations, &transits, &eclipses, &shadowTransits};
  const long planetNumber = engine->GetSelectionNumber(planet);
  // Caps j, which indexes the record's flags below; selections beyond the limit are not examined.
  const long charted = std::min<long>(engine->GetNumberOfSelections(), kMaxChartedObjects);
  // The records, and a record halfway to the next one: Io crosses Jupiter in two hours and
  // Phobos Mars in under one, less than the records' spacing, so that the records alone
  // would step over some of their events.
  const long recordCount = engine->GetRecordCount();
  TCartesian reference;
  // Even k are the engine's records, odd k the midpoints: three records give k = 0 to 4, that is
  // record 0, a midpoint, record 1, a midpoint, record 2. With no records the bound is -1 and
  // nothing runs.
  for (long k = 0; k < 2 * recordCount - 1; ++k) {
    if (progress != nullptr) progress->SpinChasingArrows(feedback);
    TValueRecord halfway;
    TValueRecord* record = nullptr;
    if (k % 2 == 0) {
      record = engine->GetValueRecord(k / 2);
    } else {
      const TValueRecord* before = engine->GetValueRecord(k / 2);
      const TValueRecord* after = engine->GetValueRecord(k / 2 + 1);
      if (before == nullptr || after == nullptr) continue;
      halfway.fJulianDate = (before->fJulianDate + after->fJulianDate) * 0.5;
      halfway.fMode = before->fMode;
      engine->CalculateValueRecord(halfway, reference, false, false);
      ++fEvaluations;
      record = &halfway;
    }
    if (record == nullptr) continue;
    // Selections count from 1 and the record's flags from 0, hence j - 1. The four tests are
    // independent, so one moon can seed several kinds from the same record.
    for (long j = 1; j <= charted; ++j) {
      if (j == planetNumber) continue;
      TSelection* charted_ = nullptr;
      engine->GetSelectionForIndex(j, charted_);
      auto* moon = dynamic_cast<TPlanetSelection*>(charted_);
      if (moon == nullptr) continue;
      if (fShowOccultations && record->fOcculted[j - 1])
        AddEvent(kEventMoonOccultation, record, moon, engineSituation, &occultations);
      if (fShowTransits && record->fTransiting[j - 1])
        AddEvent(kEventMoonTransit, record, moon, engineSituation, &transits);
      if (fShowMoonEclipses && record->fInShadow[j - 1])
        AddEvent(kEventMoonEclipse, record, moon, engineSituation, &eclipses);
      if (fShowShadowTransits && record->fCastingShadow[j - 1])
        AddEvent(kEventMoonShadowTransit, record, moon, engineSituation, &shadowTransits);
    }
  }
  CopyEvents(occultations, events);
  CopyEvents(transits, events);
  CopyEvents(eclipses, events);
  CopyEvents(shadowTransits, events);
}

// Tests the moon at the situation's present time, so callers set the clock first. Every call
// counts as an evaluation, whatever its result.
bool TPlanetaryMoonEventOptions::StateHolds(InterestingEventKind kind, TPlanetSelection* moon, TSituation* situation) {
  ++fEvaluations;
  switch (kind) {
    case kEventMoonTransit: return moon->IsCurrentlyTransitingParent(situation);
    case kEventMoonOccultation: return moon->IsCurrentlyOccultedByParent(situation);
    case kEventMoonEclipse: return moon->IsInParentsShadow(situation);
    case kEventMoonShadowTransit: return moon->IsCastingShadowOnParent(situation);
    default: return false;
  }
}

void TPlanetaryMoonEventOptions::AddEvent(InterestingEventKind kind, TValueRecord* record, TPlanetSelection* moon,
                                          TSituation* engineSituation, TArray<TInterestingEvent*>* kindList) {
  if (record == nullptr || kindList == nullptr || moon == nullptr || engineSituation == nullptr) return;
  if (DescriptorItem(kind) == 0) return;
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return;
  // An exception abandons this one event and lets the search go on with the next.
  try {
    calc->SynchronizeWith(engineSituation);
    calc->GetTime()->SetJulianDate(record->fJulianDate);
    TDynamicPlanet* body = moon->GetPlanet(calc);
    // The flag came from the engine; the state must hold on the calculating situation too, since
    // the bisection starts from a time at which it does.
    if (body == nullptr || !StateHolds(kind, moon, calc)) return;
    LStr255 name;
    moon->GetEnglishName(name, calc);
    // A shadow transit is stored with the planet as target, so the planet's ID is looked up for it
    // and the name tells its moons apart. Checking before the bisection spares that work for each
    // further sample inside a known event.
    if (Covered(kindList, record->fJulianDate, kind == kEventMoonShadowTransit ? body->GetParentID() : moon->GetPlanetID(),
                name) ||
        EventAlreadyExistsInArray(record, kindList, name))
      return;
    // The boundary search leaves these untouched when it cannot work, for instance without a known
    // orbital period, and the test after it then drops the event.
    double start = kNoEventTime, end = kNoEventTime;
    CalculateEventStartAndEndAboutDate(moon, calc, record->fJulianDate, kind, start, end);
    if (start == kNoEventTime || end == kNoEventTime) return;
    std::unique_ptr<TPlanetSelection> parent;
    const TPlanetSelection* target = moon;
    if (kind == kEventMoonShadowTransit) {
      parent = std::make_unique<TPlanetSelection>(body->GetParentID());
      target = parent.get();
    }
    auto* event = new TInterestingEvent(start, start + (end - start) * 0.5, end, kind, target);
    if (kind != kEventMoonShadowTransit) {
      TPlanetSelection planet(body->GetParentID());
      // The boundary search has moved the clock, so the planet's size is taken at the last time
      // probed and not at the record's.
      event->fFieldOfView = planet.GetAngularSize(calc) * kDegreesPerRadian;
    }
    // Covered recognises shadow transits by this form, the name followed by a space; changing it
    // would break that check.
    name.Append(' ');
    name.Append(LStr255(kKindStrings, DescriptorItem(kind)));
    event->SetDescriptor(name);
    kindList->AddItem(event);
  } catch (...) {
  }
}

void TPlanetaryMoonEventOptions::CalculateEventStartAndEndAboutDate(TPlanetSelection* moon, TSituation* situation,
                                                                    double jd, InterestingEventKind kind,
                                                                    double& start, double& end) {
  if (moon == nullptr || situation == nullptr) return;
  situation->GetTime()->SetJulianDate(jd);
  TDynamicPlanet* body = moon->GetPlanet(situation);
  if (body == nullptr || !StateHolds(kind, moon, situation)) return;
  TStaticPlanet* description = body->GetStaticPlanet();
  double period = 0.0;
  // The period only sets how far out the search begins; without a positive one there is no first
  // step and the times stay as they were.
  if (description != nullptr && description->fElements != nullptr)
    period = description->fElements->GetOrbitalPeriod(0.0) * 365.0;
  if (!(period > 0.0)) return;
  const double h = period * 0.5;
  // With so short a half period the first probe would already be within the tolerance, so a span
  // of h centred on jd is taken without probing.
  if (h <= kTwoMinutes) {
    end = jd + h * 0.5;
    start = jd - h * 0.5;
    return;
  }
  // Each side: the first probe a quarter period away, then steps halving towards the edge.
  // The edge lies between the last probe and the one a step away on the other side of it:
  // the boundary is the middle of that bracket, where the next probe would go.
  for (const double direction : {1.0, -1.0}) {
    // The state holds at jd, and its edge is sought within half a period on this side, assuming a
    // single change there. For a period of 1.6 days the first probe lies 0.4 day, or 576 minutes,
    // away.
    double previous = jd;
    double t = jd + direction * h * 0.5;
    for (;;) {
      situation->GetTime()->SetJulianDate(t);
      const bool holds = StateHolds(kind, moon, situation);
      const double d = std::fabs(previous - t);
      // Outwards while the state holds, back towards jd when it does not, by half the last step
      // each time. Steps of 576, 288, 144 minutes and so on reach 1.125 at the tenth probe, which
      // ends the loop.
      const double next = holds ? t + direction * d * 0.5 : t - direction * d * 0.5;
      previous = t;
      t = next;
      // Tested after t has moved on, so the result is the middle of the last bracket and at most a
      // minute from the edge.
      if (d <= kTwoMinutes) break;
    }
    (direction > 0.0 ? end : start) = t;
  }
}
