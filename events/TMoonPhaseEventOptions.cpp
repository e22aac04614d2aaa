#include "events/TMoonPhaseEventOptions.h"

#include <cmath>

#include "bodies/TDynamicChaprontPlanet.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "events/SearchSituationHelpers.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "events/UInterestingEvents.h"
#include "foundation/files/LStream.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kPhaseNameStrings = 10061;
constexpr SInt16 kPhaseSuffixItem = 18;
constexpr SInt16 kKeyStrings = 10188;
constexpr SInt16 kNewMoonsKey = 1;
// A day far before any span: the first phase found is never "too close" to it.
constexpr double kLongAgo = 10000.0;
// Two instants closer than this are one phase seen from two samples.
constexpr double kSamePhaseDays = 5.0;

using PhaseSearch = TMoonPhaseEventOptions;
// The switches in their stored order, each with its check box.
constexpr eventsearch::Switch<PhaseSearch> kPhaseSwitches[] = {
    {PhaseSearch::kNewMoonsPane, &PhaseSearch::fShowNewMoons},
    {PhaseSearch::kFirstQuartersPane, &PhaseSearch::fShowFirstQuarters},
    {PhaseSearch::kFullMoonsPane, &PhaseSearch::fShowFullMoons},
    {PhaseSearch::kLastQuartersPane, &PhaseSearch::fShowLastQuarters}};

}  // namespace

TMoonPhaseEventOptions::TMoonPhaseEventOptions(SInt32 id) : TEventOptions(LStr255(10092, 28), LStr255(10187, 1), id) {}

SInt16 TMoonPhaseEventOptions::GetSettingsDialogID() {
  return TProduct::GetProduct(true)->GetMoonPhaseEventsSettingsID();
}

// ---------------------------------------------------------------- stored forms

void TMoonPhaseEventOptions::ReadFromValueList(TValueList* list) {
  TEventOptions::ReadFromValueList(list);
  if (list != nullptr) {
    LStr255 key;
    unsigned char on = fShowNewMoons;
    if (list->GetBoolean(CreateLabel(kKeyStrings, kNewMoonsKey, key), on)) fShowNewMoons = on;
  }
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonPhaseEventOptions::WriteToValueList(TValueList* list) {
  TEventOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kKeyStrings, kNewMoonsKey, key), fShowNewMoons, kSwitchMark);
}

void TMoonPhaseEventOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TEventOptions::ReadOptionsFromStream(stream, version);
  SetOptionsID(eventsearch::kSearchOptionsIdentifier, LStr255(10092, 28));
  eventsearch::ReadSwitches(stream, *this, kPhaseSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonPhaseEventOptions::WriteSelf(LStream* stream, long version) {
  TEventOptions::WriteSelf(stream, version);
  eventsearch::WriteSwitches(stream, *this, kPhaseSwitches);
}

// ---------------------------------------------------------------- settings

void TMoonPhaseEventOptions::HookupListeners(LView* view) {
  SetControlPaneID(kOnOffPane);
  TEventOptions::HookupListeners(view);
  eventsearch::ListenToSwitches(view, this, kPhaseSwitches);
}

void TMoonPhaseEventOptions::RefreshControlValues(LView* view) {
  TEventOptions::RefreshControlValues(view);
  StListeningSuspended quiet(*this);
  eventsearch::ShowSwitches(view, *this, kPhaseSwitches);
}

void TMoonPhaseEventOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (!eventsearch::SetSwitch(*this, message->GetMessage(), message->GetValue() == 1, kPhaseSwitches))
    TEventOptions::ListenToMessage(message);
}

void TMoonPhaseEventOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TEventOptions::CopySettings(situation, otherOptions);
  if (const auto* other = dynamic_cast<const TMoonPhaseEventOptions*>(&otherOptions); other != nullptr && other != this)
    eventsearch::CopySwitches(*this, *other, kPhaseSwitches);
  BroadcastMessage(TMessage(msg_OptionsChanged));
}

void TMoonPhaseEventOptions::UseFactoryDefaults() {
  TEventOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  fShowNewMoons = fShowFirstQuarters = fShowFullMoons = fShowLastQuarters = true;
}

// ---------------------------------------------------------------- the search

void TMoonPhaseEventOptions::CreateAndAddInterestingEvents(TSituation* situation, double endTime,
                                                           TArray<TInterestingEvent*>* events,
                                                           TEventSearchProgress* progress) {
  fEvaluations = 0;
  if (situation == nullptr || events == nullptr || situation->GetTime() == nullptr) return;
  const double start = situation->GetTime()->GetJulianDate();
  TSituation* calc = UInterestingEvents::GetCalculatingSituation();
  if (calc == nullptr) return;
  calc->SynchronizeWith(situation);
  eventsearch::CentreObserver(calc);

  LStr255 feedback;
  if (progress != nullptr) GetFeedbackString(feedback);
  const unsigned char wanted[8] = {fShowNewMoons, 0, fShowFirstQuarters, 0, fShowFullMoons, 0, fShowLastQuarters, 0};
  const LStr255 suffix(kPhaseNameStrings, kPhaseSuffixItem);
  const TPlanetSelection moonSelection(kMoonID);
  const long updatesBefore = TDynamicPlanet::sPositionUpdates;

  double lastPhaseTime = kLongAgo;
  MoonPhase previous = MoonPhase(-1);
  // One sample: the phase instant of the band the Moon stands in, when that phase is wanted
  // and was not found from an earlier sample. Returns the phase seen (-1 for none).
  auto sample = [&](double jd) -> MoonPhase {
    // A day whose bodies cannot be computed is skipped; the search goes on.
    try {
      calc->GetTime()->SetJulianDate(jd);
      auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(calc->FindPlanet(kMoonID));
      if (moon == nullptr) return MoonPhase(-1);
      LStr255 name;
      const MoonPhase phase = moon->GetMoonPhase(false, name);
      if (phase < 0 || phase > 7 || !wanted[phase]) return phase;
      const double t = moon->GetExactTimeForPhaseNearDate(jd, phase);
      if (t < 0.0) return phase;
      if (std::fabs(lastPhaseTime - t) > kSamePhaseDays) {
        auto* event = new TInterestingEvent(t, t, kNoEventTime, kEventMoonPhase, &moonSelection);
        name.Append(' ');
        name.Append(suffix);
        event->SetDescriptor(name);
        events->AddItem(event);
      }
      lastPhaseTime = t;
      return phase;
    } catch (...) {
      return MoonPhase(-1);
    }
  };
  // The band of a principal phase is 0.83 to 1.2 days wide: while the Moon is fast, two
  // samples a day apart can straddle it. They then stand in the two phases either side of
  // it, and the band holds the time halfway between them.
  auto skippedBand = [](MoonPhase before, MoonPhase after) {
    return before >= 0 && after >= 0 && (before % 2) == 1 && (after % 2) == 1 && (before + 2) % 8 == after;
  };
  double jd = start;
  for (; jd <= endTime; jd += 1.0) {
    if (progress != nullptr) progress->SpinChasingArrows(feedback);
    const MoonPhase phase = sample(jd);
    if (skippedBand(previous, phase)) sample(jd - 0.5);
    previous = phase;
  }
  // The span's last part: a phase whose band lies between the last daily sample and the end.
  const double last = jd - 1.0;
  if (last >= start && last < endTime) {
    const MoonPhase phase = sample(endTime);
    if (skippedBand(previous, phase)) sample((last + endTime) * 0.5);
  }
  fEvaluations = UInt64(TDynamicPlanet::sPositionUpdates - updatesBefore);
}
