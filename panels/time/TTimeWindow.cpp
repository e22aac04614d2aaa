/*
 * Keeps one floating window of time controls in step with the active scene and with the
 * synchronisation setting. Open finds or makes the window, binds it to the active scene and brings
 * it up. From then on messages from the master time, to which the constructor subscribes, and from
 * the window's controls meet in ListenToMessage. SetScene is the shared route by which a scene
 * reaches the panes, both at opening and when the front scene changes.
 */
#include "panels/time/TTimeWindow.h"

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LDialogBox.h"
#include "framework/UReanimator.h"
#include "panels/time/TTimePopupHelper.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

TTimeWindow::TTimeWindow(LStream* stream) : LWindow(stream) {
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->AddListener(this);
}

TTimeWindow::~TTimeWindow() = default;

TTimeWindow* TTimeWindow::Open(LCommander* superCommander) {
  TTimeWindow* window = nullptr;
  for (LWindow* w : LWindow::GetWindowList())
    if ((window = dynamic_cast<TTimeWindow*>(w)) != nullptr) break;
  if (window == nullptr) {
    LWindow* made = UReanimator::CreateWindow(kLayout, superCommander);
    window = dynamic_cast<TTimeWindow*>(made);
    if (window == nullptr) {
      // The layout gave another kind of window or none; deleting null does nothing.
      delete made;
      return nullptr;
    }
    // Done only for a newly made window, so that reopening an existing one does not link its
    // controls again.
    UReanimator::LinkListenerToControls(window, window, kLayout);
  }
  window->SetScene(TScene::GetActiveScene());
  window->Show();
  window->Select();
  return window;
}

void TTimeWindow::FinishCreateSelf() {
  // The panes of the layout go onto the face, which stands for the window's content.
  if (LView* face = LDialogBox::PutPanesOnAFace(this)) fContent = face;
  LWindow::FinishCreateSelf();
  if (auto* sync = dynamic_cast<LControl*>(FindPaneByID(kSyncCheckBox))) {
    // The value is set before the listener is added, so this first setting does not come back as a
    // choice by the user.
    sync->SetValue(TFlowingTime::sSynchronizeTime ? 1 : 0);
    sync->AddListener(this);
  }
}

// A click on the window itself does nothing; the base handling is not called.
void TTimeWindow::ClickSelf(const SMouseDownEvent&) {}

void TTimeWindow::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  // Only the panes placed directly in the window (on its face): a display nested in a
  // further view is its host's to bind.
  for (LPane* pane : GetSubPanes())
    if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) bound->SetScene(scene);
  // Panes that were moved onto the face are no longer direct subpanes of the window, so the face
  // needs a pass of its own.
  if (fContent != nullptr)
    for (LPane* pane : fContent->GetSubPanes())
      if (auto* bound = dynamic_cast<TSceneAssociationMixin*>(pane)) bound->SetScene(scene);
}

void TTimeWindow::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_FrontSceneChanged:
      SetScene(TScene::GetActiveScene());
      return;
    case msg_SynchronizeTimeChanged:
      if (auto* sync = dynamic_cast<LControl*>(FindPaneByID(kSyncCheckBox))) {
        // Set without hearing it back as the user's choice.
        StopListening();
        sync->SetValue(TFlowingTime::sSynchronizeTime ? 1 : 0);
        StartListening();
      }
      return;
    case kSyncCheckBox:
      // A value of 1 turns synchronisation on, and any other value turns it off.
      TFlowingTime::SetSync(message->GetValue() == 1);
      return;
    case msg_SetJulianDate:
      if (fScene != nullptr) TTimePopupHelper::OpenDateDialogFor(TTimePopupHelper::kJulianDialogLayout, fScene);
      return;
    default:
      return;
  }
}
