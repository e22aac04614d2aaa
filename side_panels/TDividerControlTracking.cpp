#include <cstdlib>

#include "foundation/system/TOstrelOS.h"
#include "platform/EventLoop.h"
#include "platform/WindowSystem.h"
#include "side_panels/TDividerControl.h"

// A drag of the divider: the boundary follows the mouse's travel since the press (so grabbing
// the bar off-centre does not make it jump) and snaps home when it comes near.

void TDividerControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  RecordStartState();
  fLastDelta = 0;
  fClickPoint = mouseDown.whereLocal;
  fMouse = mouseDown.whereLocal;
  FocusDraw();
  // The press itself is the first step: a click near home snaps there.
  HotSpotAction(0, true, true);
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(this, &where, &result);  // port coordinates
    PortToLocalPoint(where);
    fMouse = where;
    HotSpotAction(0, true, true);
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  const SInt16 left = GetLeftViewSize();
  if (left > kSmallestRestoreSize) fRestoreSize = left;
  fValue = left;
  BroadcastValueMessage();
}

void TDividerControl::HotSpotAction(SInt16, bool, bool) {
  // Local coordinates are the superview's image, which the divider's own moves leave alone.
  SInt32 delta = fVertical ? fMouse.h - fClickPoint.h : fMouse.v - fClickPoint.v;
  const SInt32 start = fVertical ? fStartFrame.left : fStartFrame.top;
  if (std::abs(start + delta - fHomePosition) <= kSnapDistance) delta = fHomePosition - start;
  if (delta == fLastDelta) return;
  MoveDividerBy(SInt16(delta));
  DrawViewsNow();
  fLastDelta = SInt16(delta);
}

void TDividerControl::AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {
  SetThemeCursor(fVertical ? kThemeResizeLeftRightCursor : kThemeResizeUpDownCursor);
}
