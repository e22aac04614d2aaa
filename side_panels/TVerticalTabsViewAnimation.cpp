// The strip's width changes: resizing, collapsing and expanding, at once or in steps of its
// horizontal scroll unit drawn one by one; and the drag of the accent bar's grip.

#include <cstdlib>

#include "framework/LMultiPanelView.h"
#include "framework/LTrackingSource.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TTabSlideMessage.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/TVerticalTabsView.h"

// Changes the strip's width and tells its listeners. ResizeTo alters the frame's width itself,
// while the animated Collapse and Expand slide a full-width frame sideways and use one resize for
// the lasting width. The message msg_TabsWidthChanged goes out after the frame has changed and
// carries the strip as its pane, because UTabStripEdge::Follow reads the strip's place and size
// from it.
void TVerticalTabsView::BroadcastSimple(SInt32 message) { BroadcastMessage(TMessage(message, 0, this)); }

// The flush comes last, so that drawing done in answer to the step message reaches the screen with
// the same step.
void TVerticalTabsView::UpdateAndFlush() {
  LWindow* window = GetWindow();
  if (window != nullptr) window->UpdatePort();
  BroadcastSimple(msg_TabsAnimationStep);
  gGDI.QDFlushPortBuffer(window != nullptr ? window->GetMacPort() : nullptr, nullptr);
}

// Judged by the panel view's width, not the strip's, which can keep its button column when
// collapsed. Without a panel view the answer is false.
bool TVerticalTabsView::IsCollapsed() {
  LMultiPanelView* multi = GetMultiPanelView();
  if (multi == nullptr) return false;
  SDimension16 size;
  multi->GetFrameSize(size);
  return size.width <= 0;
}

void TVerticalTabsView::ResizeTo(bool animate, SInt32 width) {
  const SInt32 delta = width - fFrameSize.width;
  if (delta == 0) return;
  if (!animate) {
    ResizeFrameTo(SInt16(width), fFrameSize.height, true);
  } else {
    BroadcastSimple(msg_TabsAnimationBegins);
    const SInt32 unit = AnimationStep();
    BroadcastMessage(TTabSlideMessage(msg_TabSlideBegins, GetCurrentTabIndex(), this, SInt16(delta)));
    const SInt32 distance = std::abs(delta);
    const SInt32 sign = delta < 0 ? -1 : 1;
    SInt32 moved = 0;
    // The loop stops with 1 to unit pixels still to go, left for the closing resize. For a
    // distance of 40 and a unit of 16 it takes two steps to 32, as 40 > 48 fails, and 8 remain. A
    // unit of zero would never end it, so the change is then made in one go.
    if (unit > 0 && distance > unit) {
      do {
        BroadcastMessage(TMessage(msg_TabSlideStep, 0));
        ResizeFrameBy(SInt16(sign * unit), 0, true);
        BroadcastSimple(msg_TabsWidthChanged);
        moved += unit;
        UpdateAndFlush();
      } while (distance > moved + unit);
    }
    if (distance - moved > 0) ResizeFrameBy(SInt16(sign * (distance - moved)), 0, true);
    BroadcastSimple(msg_TabsAnimationEnded);
    BroadcastMessage(TMessage(msg_TabSlideEnds, 0));
  }
  BroadcastSimple(msg_TabsWidthChanged);
}

void TVerticalTabsView::Collapse(bool animate) {
  // Stays zero without a selected tab or a button column: the strip then shrinks to nothing.
  SInt32 collapsed = 0;
  if (fSelectedTabButton != nullptr && fTabButtonView != nullptr) {
    SDimension16 column;
    fTabButtonView->GetFrameSize(column);
    collapsed = column.width + kAccentBarWidth;
  }
  if (animate) {
    BroadcastSimple(msg_TabsAnimationBegins);
    const SInt32 unit = AnimationStep();
    const SInt32 distance = fFrameSize.width - collapsed;
    SInt32 moved = 0;
    if (unit > 0 && distance > unit) {
      do {
        MoveBy(-unit, 0, true);
        BroadcastSimple(msg_TabsWidthChanged);
        moved += unit;
        UpdateAndFlush();
      } while (distance > moved + unit);
    }
    // Back to where the slide began (the last, short step is not drawn): the resize below
    // leaves only the button column there.
    MoveBy(moved - distance, 0, false);
    // For a distance of 40 and a unit of 16 the loop ends at -32, the move above reaches -40 and
    // this one returns to 0. Cutting 40 pixels off the width then leaves the right edge where the
    // slide had brought it.
    MoveBy(distance, 0, false);
    BroadcastSimple(msg_TabsAnimationEnded);
  }
  ResizeFrameTo(SInt16(collapsed), fFrameSize.height, true);
  BroadcastSimple(msg_TabsWidthChanged);
  if (LMultiPanelView* multi = GetMultiPanelView(); multi != nullptr) multi->Hide();
}

void TVerticalTabsView::Expand(bool animate) {
  LMultiPanelView* multi = GetMultiPanelView();
  if (multi != nullptr) multi->Show();
  SInt32 expanded = fExpandedWidth;
  if (fSelectedTabButton != nullptr && fTabButtonView != nullptr) {
    SDimension16 column;
    fTabButtonView->GetFrameSize(column);
    expanded = fSelectedTabButton->GetPanelSize() + column.width + kAccentBarWidth;
  }
  const SInt32 oldWidth = fFrameSize.width;
  ResizeFrameTo(SInt16(expanded), fFrameSize.height, true);
  if (animate) {
    BroadcastSimple(msg_TabsAnimationBegins);
    const SInt32 unit = AnimationStep();
    const SInt32 distance = expanded - oldWidth;
    // The frame already has its new width, so it starts shifted left by the growth, with its right
    // edge where the old one was.
    MoveBy(-distance, 0, false);
    SInt32 moved = 0;
    if (unit > 0 && distance > unit) {
      do {
        MoveBy(unit, 0, true);
        BroadcastSimple(msg_TabsWidthChanged);
        moved += unit;
        UpdateAndFlush();
      } while (distance > moved + unit);
    }
    MoveBy(distance - moved, 0, true);
    BroadcastSimple(msg_TabsAnimationEnded);
  }
  BroadcastSimple(msg_TabsWidthChanged);
}

void TVerticalTabsView::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!GripIsActive()) return;
  Point local = mouseDown.wherePort;
  PortToLocalPoint(local);
  const Rect grip = GetGripRect();
  if (local.h < grip.left || local.h >= grip.right || local.v < grip.top || local.v >= grip.bottom) return;
  LMultiPanelView* multi = GetMultiPanelView();
  SDimension16 panels;
  if (multi != nullptr) multi->GetFrameSize(panels);
  fDragStartWidth = panels.width;
  fDragStartPoint = mouseDown.wherePort;
  SDimension16 column;
  fTabButtonView->GetFrameSize(column);
  // The mouse as the tracking source gives it (port coordinates), until the button is let go.
  LTrackingSource& source = LTrackingSource::Get();
  while (source.StillDown()) {
    source.WaitNextTick();
    const Point where = source.MouseInPort(this);
    TVerticalTabButton* tab = fSelectedTabButton;
    if (tab == nullptr) break;
    // Measured from the press, not from the last tick, so clamping leaves no drift: with a start
    // width of 200, a press at 210 and the mouse at 250, it is 200 - (210 - 250) = 240.
    SInt32 width = fDragStartWidth - (fDragStartPoint.h - where.h);
    if (width < tab->GetMinPanelSize()) width = tab->GetMinPanelSize();
    else if (width > tab->GetMaxPanelSize()) width = tab->GetMaxPanelSize();
    // The button is told too, because Expand builds its width from the button's panel size.
    tab->SetPanelSize(UInt16(width));
    ResizeTo(false, column.width + kAccentBarWidth + width);
    if (LWindow* window = GetWindow(); window != nullptr) window->UpdatePort();
  }
}

void TVerticalTabsView::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
  Point local = portMouse;
  PortToLocalPoint(local);
  const Rect grip = GetGripRect();
  const bool overGrip =
      local.h >= grip.left && local.h < grip.right && local.v >= grip.top && local.v < grip.bottom;
  // The resize cursor shows only where ClickSelf would start a drag.
  SetThemeCursor(overGrip && GripIsActive() ? kThemeResizeLeftRightCursor : kThemeArrowCursor);
}
