/*
 * Moves the toolbar's left edge to the side tabs when a message reports that they moved, and keeps
 * the centre pane in the middle through its own ResizeFrameBy. Messages other than that one and
 * 'TabP', which stops here, go to the base class.
 */
#include "panels/toolbar/TTimeToolbar.h"

#include "foundation/system/TMessage.h"

TTimeToolbar::TTimeToolbar(LStream* stream) : TCVToolbarView(stream) {}

TTimeToolbar::TTimeToolbar(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
                           bool themedBackground, PaneIDT contentPaneID)
    : TCVToolbarView(paneInfo, viewInfo, useWindowToolbarButton, themedBackground, contentPaneID) {}

void TTimeToolbar::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TCVToolbarView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // Integer division truncates toward zero: 5 moves it by 2, -5 by -2.
  if (LPane* centre = FindPaneByID('Cent')) centre->MoveBy(widthDelta / 2, 0, refresh);
}

void TTimeToolbar::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kSideTabsMoved:
      AlignWithTabs(message->GetAssociatedPane());
      return;
    case 'TabP':
      return;
    default:
      TCVToolbarView::ListenToMessage(message);
  }
}

void TTimeToolbar::AlignWithTabs(LPane* tabs) {
  if (tabs == nullptr) return;
  Rect edge;
  tabs->CalcPortFrameRect(edge);
  if (!tabs->IsVisible()) edge.right = edge.left;
  Rect frame;
  CalcPortFrameRect(frame);
  // With the frame's left at 100 and the tabs' edge at 80, d is 20: the pane moves 20 left and
  // widens by 20, so its right edge stays. Only the second step asks for a refresh, once the frame
  // is final.
  const SInt16 d = SInt16(frame.left - edge.right);
  MoveBy(-d, 0, false);
  ResizeFrameBy(d, 0, true);
}
