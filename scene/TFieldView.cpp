/*
 * Binds a view of fields to a situation, either through a scene or set directly, with the scene
 * taking precedence. The view listens to the bound situation and to its time. A step message
 * changes the targeted field, writes the cache if the value changed, then reloads the cache and
 * redraws at once.
 */
#include "scene/TFieldView.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/fields/TField.h"

TFieldView::TFieldView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander,
                       bool drawsFrame, bool hasPopup)
    : LView(paneInfo, viewInfo), LCommander(superCommander), fDrawsFrame(drawsFrame), fHasPopup(hasPopup) {}

TFieldView::TFieldView(LStream* stream) : LView(stream), LCommander() {
  if (stream == nullptr) return;
  // The two flags follow the LView data in the stream, in this order; without a stream they keep
  // their defaults.
  fDrawsFrame = stream->ReadBoolean();
  fHasPopup = stream->ReadBoolean();
}

TFieldView::~TFieldView() {
  // Leaving the scene ends the listening to its situation too.
  if (fScene != nullptr) TFieldView::SetScene(nullptr);
  if (fSituation != nullptr) ListenToBinding(fSituation, false);
  fSituation = nullptr;
}

void TFieldView::ListenToBinding(TSituation* situation, bool listen) {
  if (situation == nullptr) return;
  // Adding and removing go through the same pair, the situation and its time, so each binding has
  // to be ended with the situation it was begun with.
  TFlowingTime* time = situation->GetTime();
  if (listen) {
    if (time != nullptr) time->AddListener(this);
    situation->AddListener(this);
  } else {
    if (time != nullptr) time->RemoveListener(this);
    situation->RemoveListener(this);
  }
}

// Not a plain getter: once there is a scene, a directly set situation still held is unbound here.
TSituation* TFieldView::GetSituation() {
  if (fScene != nullptr) {
    if (fSituation != nullptr) {
      ListenToBinding(fSituation, false);
      fSituation = nullptr;
    }
    return fScene->GetSituation();
  }
  return fSituation;
}

void TFieldView::SetScene(TScene* scene) {
  // A direct situation is dropped before the scenes are compared, so SetScene(nullptr) also
  // unbinds a view that never had a scene.
  if (fSituation != nullptr) {
    ListenToBinding(fSituation, false);
    fSituation = nullptr;
  }
  if (scene == fScene) return;
  // The old scene's situation is released while fScene still points to that scene; the base class
  // replaces it last.
  if (fScene != nullptr) ListenToBinding(fScene->GetSituation(), false);
  if (scene != nullptr) ListenToBinding(scene->GetSituation(), true);
  TSceneAssociationMixin::SetScene(scene);
}

void TFieldView::SetSituation(TSituation* situation) {
  // Ignored while a scene is set, since its situation is the one in use.
  if (fScene != nullptr) return;
  if (situation == fSituation) return;
  ListenToBinding(fSituation, false);
  ListenToBinding(situation, true);
  fSituation = situation;
}

void TFieldView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 number = message->GetMessage();
  // A directly set situation that dies leaves the view unbound.
  if (number == msg_BroadcasterDied && fSituation != nullptr &&
      static_cast<const TBraodcasterMessage*>(message)->GetBroadcaster() == static_cast<LBroadcaster*>(fSituation)) {
    // Half destroyed: its time has gone (and let the view go) already.
    fSituation = nullptr;
    return;
  }
  if (number != msg_StepUp && number != msg_StepDown) return;
  // The step goes to the field that is the current command target; with another target only the
  // reload and redraw below happen.
  if (auto* field = dynamic_cast<TField*>(LCommander::GetTarget())) {
    const bool changed = number == msg_StepUp ? field->AddOne() : field->SubtractOne();
    if (changed) WriteCache(false);
  }
  // Follows the write, so that the fields show the stored values, whether or not the step changed
  // anything.
  LoadCache();
  RedrawNow();
}

void TFieldView::RedrawNow() {
  Refresh();
  // Updates the window immediately instead of leaving the refreshed area for a later update.
  if (LWindow* window = GetWindow()) window->UpdatePort();
}

void TFieldView::AddHelpToPopupTexture(short list, short index) {
  fPopupHelpList = list;
  fPopupHelpIndex = index;
}

void TFieldView::SetPaneHelp(short list, short index) {
  fPaneHelpList = list;
  fPaneHelpIndex = index;
}

void TFieldView::DoClickInPopup(const SMouseDownEvent&) {}

void TFieldView::DrawExtras() {}

void TFieldView::PutOnDuty(LCommander* newTarget) {
  LCommander::PutOnDuty(newTarget);
  // A view whose user constant is set never shows its focus ring.
  fShowsFocus = GetUserCon() == 0;
  Refresh();
}

void TFieldView::TakeOffDuty() {
  LCommander::TakeOffDuty();
  // Cleared before the refresh, so that the redraw finds the focus ring off.
  fShowsFocus = false;
  Refresh();
}

void TFieldView::FinishCreateSelf() { LPane::FinishCreateSelf(); }

void TFieldView::ActivateSelf() {
  Refresh();
  LPane::ActivateSelf();
}

void TFieldView::DeactivateSelf() {
  Refresh();
  LPane::DeactivateSelf();
}

void TFieldView::EnableSelf() {
  Refresh();
  LPane::EnableSelf();
}

void TFieldView::DisableSelf() {
  Refresh();
  LPane::DisableSelf();
}
