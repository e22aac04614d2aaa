/*
 * Finds the pane under the mouse on each run and compares it with LPane::sLastPaneMoused, the
 * shared record of the pane entered last. A change sends MouseLeave to the old pane before
 * MouseEnter to the new one; no change sends MouseWithin.
 */
#include "ui/controls/LMouseTracker.h"

#include "render/LWindow.h"

namespace {
constexpr UInt16 kHighLevelEvent = 23;
}

LMouseTracker::LMouseTracker() : LPeriodical(false) { SetRunDuringInteraction(false); }

void LMouseTracker::SpendTime(const EventRecord& event) {
  // In a high-level event `where` carries the event's identifier, not a mouse position.
  if (event.what == kHighLevelEvent) return;
  LPane* target = nullptr;
  Point portPoint = event.where;
  if (LWindow* window = LWindow::GetWindowUnderPoint(event.where); window != nullptr) {
    window->GlobalToPortPoint(portPoint);
    target = window->FindDeepSubPaneContaining(portPoint.h, portPoint.v);
    // Over a part of the window that no pane covers, the window itself is the target.
    if (target == nullptr) target = window;
  }
  if (target != LPane::sLastPaneMoused) {
    if (LPane::sLastPaneMoused != nullptr) LPane::sLastPaneMoused->MouseLeave();
    if (target != nullptr) target->MouseEnter(portPoint, event);
    LPane::sLastPaneMoused = target;
  } else if (target != nullptr) {
    target->MouseWithin(portPoint, event);
  }
}
