/*
 * Maps global points into a pane's port, notes the focused view so that it can be redrawn and
 * focused again after mouse tracking, and passes tooltips to LHelpTags.
 */
#include "framework/TPaneOSHooks.h"

#include "framework/LHelpTags.h"
#include "render/LView.h"
#include "render/LWindow.h"

void TPaneOSHooks::GlobalToPortLocal(LPane* pane, Point& where) {
  if (pane == nullptr) pane = LView::sInFocusView;
  if (pane != nullptr) pane->GlobalToPortPoint(where);
}

void* TPaneOSHooks::NoteFocusView() { return LView::sInFocusView; }

// focusView must come from NoteFocusView: the cast back from void* holds only for a pointer that
// began as an LView*.
void TPaneOSHooks::UpdateFocusView(void* focusView) {
  auto* view = static_cast<LView*>(focusView);
  // The view may have gone while the mouse was tracked.
  bool alive = false;
  for (LWindow* window : LWindow::GetWindowList()) {
    if (window == view || (view != nullptr && view->GetWindow() == window)) alive = true;
  }
  if (!alive) return;
  view->UpdatePort();
  view->FocusDraw();
}

void TPaneOSHooks::ShowHelpTag(const LStr255& text, const Rect&) { LHelpTags::Get().ShowText(text); }

void TPaneOSHooks::HideHelpTag() { LHelpTags::Get().Hide(); }
