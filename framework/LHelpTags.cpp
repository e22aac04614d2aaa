#include "framework/LHelpTags.h"

#include <algorithm>

#include "foundation/system/TOstrelOS.h"
#include "framework/LHelpTagAttachment.h"
#include "framework/LHelpTagPane.h"
#include "render/LView.h"
#include "render/LWindow.h"

LHelpTags& LHelpTags::Get() {
  static LHelpTags sTags;
  return sTags;
}

bool LHelpTags::WindowStillOpen() const {
  if (fWindow == nullptr) return false;
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return std::find(windows.begin(), windows.end(), fWindow) != windows.end();
}

void LHelpTags::MouseMoved(LWindow* window, Point portPoint, UInt32 nowTicks) {
  const bool moved = !fHasPointer || window != fWindow || portPoint.h != fPortPoint.h || portPoint.v != fPortPoint.v;
  if (!moved) return;  // a repeated report of the same place is no movement
  Hide();
  fWindow = window;
  fPortPoint = portPoint;
  fMovedAt = nowTicks;
  fHasPointer = window != nullptr;
  fTriedThisRest = false;
}

void LHelpTags::Dismiss() {
  Hide();
  fTriedThisRest = true;  // until the pointer moves
}

void LHelpTags::Idle(UInt32 nowTicks) {
  if (IsShown() || fTriedThisRest || !fHasPointer) return;
  if (nowTicks - fMovedAt < kRestTicks) return;
  fTriedThisRest = true;
  if (!WindowStillOpen() || !fWindow->IsVisible()) return;
  LPane* pane = fWindow->FindDeepSubPaneContaining(fPortPoint.h, fPortPoint.v);
  if (pane != nullptr) PutUpTag(pane);
}

void LHelpTags::PutUpTag(LPane* paneUnderPointer) {
  Point global = fPortPoint;
  fWindow->PortToGlobalPoint(global);
  LStr255 text;
  LPane* helpPane = nullptr;
  for (LPane* pane = paneUnderPointer; pane != nullptr && pane != fWindow; pane = pane->GetSuperView()) {
    // The pane's own tag first: its text may depend on the point or on the moment.
    fAskingPane = true;
    fPaneText = "";
    pane->DoHelpTag(global);
    fAskingPane = false;
    if (fPaneText.Length() > 0) {
      text = fPaneText;
      helpPane = pane;
      break;
    }
    if (LHelpTagAttachment::GetHelpText(pane, text)) {
      helpPane = pane;
      break;
    }
  }
  if (helpPane == nullptr) return;

  // The view that draws the pane (the nearest with an OpenGL drawer of its own) holds the tag.
  LView* holder = helpPane->GetSuperView();
  while (holder != nullptr && !holder->OwnsOpenGLDrawer() && holder->GetSuperView() != nullptr) {
    holder = holder->GetSuperView();
  }
  if (holder == nullptr) return;
  Rect bounds;
  if (!holder->CalcPortFrameRect(bounds)) return;

  const SInt16 width = std::min<SInt16>(LHelpTagPane::WidthFor(text), SInt16(bounds.right - bounds.left));
  // Below the pointer when there is room, else above it; always inside the holder.
  SInt32 top = fPortPoint.v + kPointerGap;
  if (top + kTagHeight > bounds.bottom) top = fPortPoint.v - kPointerGap / 2 - kTagHeight;
  top = std::clamp<SInt32>(top, bounds.top, std::max<SInt32>(bounds.top, bounds.bottom - kTagHeight));
  SInt32 left = std::clamp<SInt32>(fPortPoint.h, bounds.left, std::max<SInt32>(bounds.left, bounds.right - width));

  auto* tag = new LHelpTagPane(text);
  tag->ResizeFrameTo(width, kTagHeight, false);
  tag->PutInside(holder);
  tag->PlaceInSuperFrameAt(left - bounds.left, top - bounds.top, false);
  tag->Show();
  tag->Refresh();
  fTag = tag;
  fText = text;
  fHelpPane = helpPane;
}

void LHelpTags::ShowText(const LStr255& text) {
  // Only a pane asked by Idle puts up a tag; a tooltip asked for at another time is not ours.
  if (fAskingPane) fPaneText = text;
}

void LHelpTags::Hide() {
  if (fAskingPane) return;
  LHelpTagPane* tag = fTag;
  fTag = nullptr;
  fHelpPane = nullptr;
  fText = "";
  if (tag == nullptr) return;
  tag->Refresh();  // what lay under the tag is drawn again
  delete tag;
}

void LHelpTags::TagDeleted(const LHelpTagPane* tag) {
  if (tag != fTag) return;
  fTag = nullptr;
  fHelpPane = nullptr;
  fText = "";
}
