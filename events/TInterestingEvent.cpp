/*
 * Holds one event of the sky, with its times, its kind and a target of its own, and answers what
 * it is called and whether it can be seen from a given place. For the second question
 * IsLocalViewOk copies the observer's situation into the calculating situation, rejects times
 * outside the event, and then judges by kind: moon phases and meteor showers have their own rules,
 * and the rest divide into events without an end and events with one. Constructors and destructor
 * keep a count of live events that all threads share.
 */
#include "events/TInterestingEvent.h"

#include <atomic>

#include "document/TSituation.h"
#include "events/UInterestingEvents.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

namespace {

// The ranges of kinds that have a generic name: the first code, the last, and the item of
// the first.
struct NameRange {
  InterestingEventKind first, last;
  SInt16 item;
};
// Within a range the item rises with the kind: 203 lies in 200 to 214 and gives 15 + 3 = 18, while
// 150 lies in no range and gives 0.
constexpr NameRange kNameRanges[] = {{0, 5, 1}, {100, 105, 9}, {200, 214, 15}, {300, 310, 30}, {400, 402, 41}};

// A moon phase counts as seen when its Moon rises, transits or sets within half a day of
// the exact phase.
constexpr double kMoonPhaseWindow = 0.5;

// Relies on the solar kinds having the lowest codes; a new kind numbered below kEventSolarTransit
// would count as solar too.
bool IsSolarKind(InterestingEventKind kind) { return kind <= kEventSolarTransit; }

// Searches make events on worker threads while the main thread lists and deletes others.
std::atomic<long> sLive{0};

}  // namespace

long TInterestingEvent::GetLiveCount() { return sLive.load(); }

SInt16 GetGenericEventNameItem(InterestingEventKind kind) {
  for (const NameRange& range : kNameRanges)
    if (kind >= range.first && kind <= range.last) return SInt16(range.item + SInt16(kind - range.first));
  return 0;
}

TInterestingEvent::TInterestingEvent(double start, double ideal, double end, InterestingEventKind kind,
                                     const TSelection* target)
    : fStartTime(start),
      fIdealTime(ideal),
      fEndTime(end),
      fKind(kind),
      fTarget(target != nullptr ? target->Clone() : nullptr) {
  ++sLive;
}

// The copy has its own clone of the target and its own text, so either event can be deleted first.
// A missing descriptor becomes an empty one, which GetDescriptor treats alike. A new member must
// be added to this list by hand.
TInterestingEvent::TInterestingEvent(const TInterestingEvent& other)
    : fStartTime(other.fStartTime),
      fIdealTime(other.fIdealTime),
      fEndTime(other.fEndTime),
      fKind(other.fKind),
      fBestViewLatitude(other.fBestViewLatitude),
      fBestViewLongitude(other.fBestViewLongitude),
      fBestViewPlanet(other.fBestViewPlanet),
      fDescriptor(std::make_unique<LStr255>(other.fDescriptor ? *other.fDescriptor : LStr255())),
      fTarget(other.fTarget ? other.fTarget->Clone() : nullptr),
      fFieldOfView(other.fFieldOfView) {
  ++sLive;
}

TInterestingEvent::~TInterestingEvent() {
  --sLive;
  fTarget.reset();
  fDescriptor.reset();
}

void TInterestingEvent::SetDescriptor(const LStr255& text) { fDescriptor = std::make_unique<LStr255>(text); }

// A text that was set wins; an empty one counts as none and gives way to the kind's generic name,
// if it has one.
void TInterestingEvent::GetDescriptor(LStr255& out) const {
  out = fDescriptor ? *fDescriptor : LStr255();
  if (out.Length() == 0) {
    if (const SInt16 item = GetGenericEventNameItem(fKind)) out.Assign(kEventKindNames, item);
  }
}

bool TInterestingEvent::IsLocalViewOk(TSituation* situation, double jd, bool requireDark) const {
  if (situation == nullptr || !fTarget) return false;
  TSituation* calculating = UInterestingEvents::GetCalculatingSituation();
  if (calculating == nullptr) return false;
  // Needed on every call, since the code below moves this situation's clock and would leave it
  // there for the next event.
  calculating->SynchronizeWith(situation);
  // A missing start or end sets no limit, and the limits themselves are inside: for an event from
  // 10.0 to 10.2, 10.2 passes and 10.3 fails.
  if ((fStartTime != kNoEventTime && fStartTime > jd) || (fEndTime != kNoEventTime && fEndTime < jd)) return false;
  // A solar eclipse or transit is seen by looking at its target, whatever the sky.
  if (IsSolarKind(fKind)) requireDark = false;

  if (fKind == kEventMoonPhase) {
    calculating->GetTime()->SetJulianDate(jd);
    double rise = 0.0, transit = 0.0, set = 0.0;
    const TSelection::Result result =
        fTarget->GetRiseSetTransit(calculating, rise, transit, set, TSelection::kOwnHorizon, false);
    // Measured from the ideal time, not from jd, with both ends excluded: for a phase at 100.0,
    // 99.6 counts but 99.5 does not.
    auto near = [&](double t) { return fIdealTime - kMoonPhaseWindow < t && t < fIdealTime + kMoonPhaseWindow; };
    // Each case tests only the times that its result provides, so the starting 0.0 of a missing
    // rise or set is not taken for a real time.
    switch (result) {
      case TSelection::kNotComputed:
      case TSelection::kAlwaysUp:
        return true;
      case TSelection::kNeverRises:
        return false;
      case TSelection::kNoSet:
        return near(transit) || near(rise);
      case TSelection::kNoRise:
        return near(transit) || near(set);
      default:
        return near(transit) || near(rise) || near(set);
    }
  }
  if (fKind == kEventMeteorShower) {
    calculating->GetTime()->SetJulianDate(jd);
    return fTarget->IsVisibleTonight(calculating);
  }
  // Without an end there is no span to judge: either the target is visible in the night of jd, or
  // it merely stands above the horizon at the ideal time.
  if (fEndTime == kNoEventTime) {
    if (requireDark) {
      calculating->GetTime()->SetJulianDate(jd);
      return fTarget->IsVisibleTonight(calculating);
    }
    return fTarget->FindAltitude(calculating, fIdealTime) > 0.0;
  }
  calculating->GetTime()->SetJulianDate(jd);
  if (calculating->IsSelectionObscured(fTarget.get())) return false;
  if (!requireDark) return true;
  const TPlanetSelection sun(kSunID);
  // Dark means just that the Sun is below the horizon at jd, so twilight passes. Solar kinds have
  // returned by now, as their requireDark was cleared above.
  return sun.FindAltitude(calculating, jd) < 0.0;
}
