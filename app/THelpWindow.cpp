/*
 * Keeps one help window and joins its three buttons to the page view. ShowPage finds or creates
 * the window, loads the page and brings it forward; FinishCreateSelf, run during creation, finds
 * the view and records the window as the shared one. Messages arrive at ListenToMessage, which
 * moves the view and then sets the buttons afresh.
 */
#include "app/THelpWindow.h"

#include "app/THelpHTMLView.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "render/LCommander.h"

namespace {

LControl* ControlIn(LView* view, PaneIDT id) { return dynamic_cast<LControl*>(view->FindPaneByID(id)); }

void EnableIf(LControl* control, bool enabled) {
  if (control == nullptr) return;
  if (enabled) control->Enable();
  else control->Disable();
}

}  // namespace

THelpWindow::THelpWindow(LStream* stream) : LWindow(stream) {}

THelpWindow::~THelpWindow() {
  // Only the registered window clears the pointer, so ShowPage never finds a deleted one and
  // another window's entry stays.
  if (sHelpWindow == this) sHelpWindow = nullptr;
}

void THelpWindow::RegisterClass() { URegistrar::RegisterClass<THelpWindow>(class_ID); }

void THelpWindow::FinishCreateSelf() {
  LWindow::FinishCreateSelf();
  for (PaneIDT id : {kBackPane, kForwardPane, kHomePane})
    if (LControl* control = ControlIn(this, id)) control->AddListener(this);
  fHTMLView = dynamic_cast<THelpHTMLView*>(FindPaneByID(kViewPane));
  if (fHTMLView != nullptr) {
    fHTMLView->AddListener(this);
    fHTMLView->SetSuperCommander(this);
  }
  sHelpWindow = this;
}

THelpWindow* THelpWindow::ShowPage(const std::string& path) {
  if (!THelpHTMLView::IsHelpFile(path)) return nullptr;
  THelpWindow* window = sHelpWindow;
  if (window == nullptr) window = dynamic_cast<THelpWindow*>(UReanimator::CreateWindow(kLayout, LCommander::sTopCommander));
  if (window == nullptr || window->fHTMLView == nullptr) return nullptr;
  window->fHTMLView->LoadURL(path);
  window->UpdateButtons();
  window->Show();
  window->Select();
  return window;
}

void THelpWindow::UpdateButtons() {
  if (fHTMLView == nullptr) return;
  EnableIf(ControlIn(this, kBackPane), fHTMLView->CanGoBack());
  EnableIf(ControlIn(this, kForwardPane), fHTMLView->CanGoForward());
  EnableIf(ControlIn(this, kHomePane), true);
}

void THelpWindow::ListenToMessage(const TMessage* message) {
  if (fHTMLView == nullptr || message == nullptr) return;
  // The pane IDs double as message numbers. Anything else, such as a message from the view, moves
  // nothing but still refreshes the buttons, since the history may have changed.
  switch (message->GetMessage()) {
    case kBackPane:
      fHTMLView->GoBack();
      break;
    case kForwardPane:
      fHTMLView->GoForward();
      break;
    case kHomePane: {
      const std::string folder = THelpHTMLView::HelpFolder();
      // With no help folder, Home leaves the present page showing.
      if (!folder.empty()) fHTMLView->LoadURL(folder + "/" + kContentsPage);
      break;
    }
    default:
      break;
  }
  UpdateButtons();
}

void THelpWindow::AttemptClose() { DoClose(); }

bool THelpWindow::AttemptQuitSelf(SInt32) {
  delete this;
  return true;
}
