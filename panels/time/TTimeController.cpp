/*
 * Turns clicks into flow changes on a scene's time and lights the button from the flow that time
 * reports. A click runs through HotSpotResult to SetFlowUsingThisButton and does not touch the
 * button's value. The value is set on the way back, when a flow message makes ListenToMessage read
 * the state and pass it to SetValueFromFlowState. SetScene moves the listening from one scene's
 * time to the other's.
 */
#include "panels/time/TTimeController.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "scene/TScene.h"

namespace {

// The button's value for a flow state: 1 when it shows that state.
bool ShowsFlow(PaneIDT id, SInt16 flow) {
  switch (flow) {
    case kFlowBackward:
      return id == 'Back' || id == 'BakD';
    case kFlowStopped:
      return id == 'Stop' || id == 'StpD';
    case kFlowForward:
      return id == 'Forw' || id == 'FrwD';
    default:
      return false;
  }
}

}  // namespace

TTimeController::TTimeController(const SPaneInfo& paneInfo, ConstStr255Param overlayName)
    : TChoiceButton(paneInfo, paneInfo.paneID, 0, kPushKind, false, overlayName, nullptr, false, false, false) {
  // Messages that arrive before a scene is set are ignored by ListenToMessage.
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->AddListener(this);
}

TTimeController::TTimeController(LStream* stream) : TChoiceButton(stream) {
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->AddListener(this);
}

TTimeController::~TTimeController() = default;

void TTimeController::HotSpotResult(SInt16) {
  if (fScene == nullptr) return;
  SetFlowUsingThisButton(fScene->GetSituation());
}

void TTimeController::SetFlowUsingThisButton(TSituation* situation) {
  if (situation == nullptr) return;
  TFlowingTime* time = situation->GetTime();
  if (time == nullptr) return;
  switch (GetPaneID()) {
    case 'Stop':
      TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, nullptr);
      break;
    case 'Back':
      TFlowingTime::SetFlowViaValueList(situation, kFlowBackward, nullptr);
      break;
    case 'Forw':
      TFlowingTime::SetFlowViaValueList(situation, kFlowForward, nullptr);
      break;
    case 'sbac': {
      // The target date is read first and handed over together with the stop, so one call both
      // halts the flow and moves the date.
      const double date = time->GetStepBackwardJulian();
      TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, &date);
      break;
    }
    case 'spla': {
      const double date = time->GetStepForwardJulian();
      TFlowingTime::SetFlowViaValueList(situation, kFlowStopped, &date);
      break;
    }
    default:
      break;
  }
}

void TTimeController::SetValueFromFlowState(SInt16 flow) {
  // An unknown state must not reach SetValue, where it would count as no match and put the light
  // out.
  if (flow != kFlowBackward && flow != kFlowStopped && flow != kFlowForward) return;
  // Each button judges only itself. One that does not match is set to 0, which puts out the button
  // lit before; 'sbac' and 'spla' match no state.
  SetValue(ShowsFlow(GetPaneID(), flow) ? 1 : 0);
}

void TTimeController::ListenToTimeOf(TScene* scene, bool listen) {
  if (scene == nullptr) return;
  TSituation* situation = scene->GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return;
  if (listen) time->AddListener(this);
  else time->RemoveListener(this);
}

void TTimeController::SetScene(TScene* scene) {
  // The old scene is kept before the base class takes the new one, since its time still has to be
  // left.
  TScene* previous = fScene;
  TSceneAssociationMixin::SetScene(scene);
  if (previous != scene) {
    ListenToTimeOf(previous, false);
    ListenToTimeOf(scene, true);
  }
  // A message made here sends the first update down the same path as a real broadcast, so the
  // button need not wait for the next flow change.
  TMessage flowChanged(msg_FlowStateChanged, 0);
  ListenToMessage(&flowChanged);
}

void TTimeController::ListenToMessage(const TMessage* message) {
  if (message == nullptr || fScene == nullptr || message->GetMessage() != msg_FlowStateChanged) return;
  // The application's default flow, or forward without an application, stands in when the scene
  // has no situation or time.
  SInt16 flow = gXApplication != nullptr ? SInt16(gXApplication->fDefaultFlowState) : SInt16(kFlowForward);
  // The state is read from the scene's own time, not from the message, so it does not matter which
  // time sent it.
  if (TSituation* situation = fScene->GetSituation(); situation != nullptr && situation->GetTime() != nullptr)
    flow = SInt16(situation->GetTime()->GetFlowState());
  SetValueFromFlowState(flow);
}
