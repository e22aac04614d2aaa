/*
 * Supplies what the event searches have in common: reacting to their controls, telling whether an
 * event is already listed, and wording the progress text. It also makes the six concrete searches
 * for a situation and sets each one's switch from the user's preference. The pointers to the
 * preferences lie in one static array shared by the whole process, while names and switches belong
 * to each search.
 */
#include "events/TEventOptions.h"

#include "analysis/graph/TValueRecord.h"
#include "document/TSituation.h"
#include "events/TAppulseEventOptions.h"
#include "events/TInterestingEvent.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/UMainThread.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"

namespace {

constexpr SInt16 kFeedbackStrings = 10039;
constexpr SInt16 kFeedbackItem = 5;
constexpr SInt32 kOptionsIdentifier = -8000;

}  // namespace

// All null until SetOnOffPreferences fills it. Only addresses are kept, so the switches must
// outlive their use here.
std::array<bool*, TEventOptions::kSearchCount> TEventOptions::sOnOffPreferences = {};

// optionsName goes only into the option set's identification; displayName is what GetName returns
// and the progress text shows.
TEventOptions::TEventOptions(const LStr255& optionsName, const LStr255& displayName, SInt32 id) : TOptions(id) {
  SetOptionsID(kOptionsIdentifier, optionsName);
  fName = displayName;
}

TEventOptions::~TEventOptions() = default;

void TEventOptions::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // A message numbered as the search's own control pane carries the new switch state: 1 turns the
  // search on, any other value turns it off.
  if (message->GetMessage() == GetControlPaneID()) {
    SetLayerOnImmediate(message->GetValue() == 1);
  } else if (message->GetMessage() == msg_EventOptionsChanged) {
    BroadcastMessage(TMessage(msg_OptionsChanged));
  }
}

bool TEventOptions::EventAlreadyExistsInArray(const TValueRecord* record, const TArray<TInterestingEvent*>* events,
                                              const LStr255& name) const {
  // An empty name has to be refused here: targetName stays empty for an event without a target, or
  // when there is no situation, and the two would then compare as equal.
  if (record == nullptr || events == nullptr || name.Length() == 0) return false;
  const double t = record->fJulianDate;
  // The names as the sky window shows them. A search running on a thread of its own names them
  // in its own calculating situation instead: the active scene and its situation belong to the
  // main thread, which changes them, and deletes them when a window closes, meanwhile.
  TSituation* situation = nullptr;
  if (UMainThread::IsMainThread()) {
    TScene* scene = TScene::GetActiveScene();
    situation = scene != nullptr ? scene->GetSituation() : nullptr;
  } else {
    situation = TSituation::GetCalculatingSituation();
  }
  for (ArrayIndexT i = 1; i <= ArrayIndexT(events->GetCount()); ++i) {
    TInterestingEvent* event = nullptr;
    events->FetchItemAt(i, event);
    if (event == nullptr || event->fEndTime == kNoEventTime) continue;
    // Both ends are excluded: an event from 100.0 to 102.0 matches a record at 101.0, but not one
    // at 100.0 or 102.0. The test also comes before the naming, so only events that span the time
    // have their target named.
    if (!(event->fStartTime < t && event->fEndTime > t)) continue;
    LStr255 targetName;
    if (event->GetTarget() != nullptr && situation != nullptr) event->GetTarget()->GetName(targetName, situation);
    if (targetName.Length() == name.Length() &&
        LString::CompareBytes(targetName.ConstTextPtr(), name.ConstTextPtr(), targetName.Length(), name.Length()) == 0)
      return true;
  }
  return false;
}

void TEventOptions::GetFeedbackString(LStr255& out) const {
  out.Assign(kFeedbackStrings, kFeedbackItem);
  out.ReplaceArg(1, fName);
}

// Nothing here looks for searches added earlier, so a second call on the same situation hands it
// six more.
void TEventOptions::AddEventOptionsToSituation(TSituation* situation) {
  if (situation == nullptr) return;
  // The entries must stay in the order of ESearch. kSearchCount sets the size: one entry too many
  // does not compile, but one too few leaves a null that the loop below would call through.
  TEventOptions* searches[kSearchCount] = {
      new TMoonPhaseEventOptions(kEventOptionsID),      new TPlanetaryMoonEventOptions(kEventOptionsID),
      new TMoonSunEclipseEventOptions(kEventOptionsID), new TMeteorShowerEventOptions(kEventOptionsID),
      new TPlanetaryEventOptions(kEventOptionsID),      new TAppulseEventOptions(kEventOptionsID)};
  for (TEventOptions* search : searches) {
    situation->AdoptOptions(search);
    const bool* on = search->GetOnOffPreferencePtr();
    search->SetLayerOnImmediate(on != nullptr && *on);
  }
}
