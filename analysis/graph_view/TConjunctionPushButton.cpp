/*
 * Turns one tracked press into either a single action or a run of timed repeats. TrackHotSpot
 * resets the count and the deadline, HotSpotTick acts when a tick inside the button reaches the
 * deadline, and the count left afterwards tells TrackHotSpot whether a release inside still owes
 * an action.
 */
#include "analysis/graph_view/TConjunctionPushButton.h"

TConjunctionPushButton::TConjunctionPushButton(LStream* stream) : LPushButton(stream), fAction(GetUserCon()) {}

TConjunctionPushButton::TConjunctionPushButton(const SPaneInfo& info, ConstStr255Param title, SInt32 action)
    : LPushButton(info, 0, title), fAction(action) {}

bool TConjunctionPushButton::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
  fRepeatCount = 0;
  fNextActionTick = TrackingTicks() + UInt32(fInitialDelay);
  const bool inside = TrackHotSpotByTicks(hotSpot);
  if (fRepeatCount == 0) {
    // A quick click acts once.
    if (inside) {
      DoAction();
      BroadcastMessage(TMessage(kPressEnded, 0, this));
    }
  } else if (fRepeatCount > 1) {
    BroadcastMessage(TMessage(kPressEnded, 0, this));
  }
  if (fPressed) HotSpotAction(hotSpot, false, true);
  return inside;
}

void TConjunctionPushButton::HotSpotTick(SInt16, Point, bool inside) {
  if (!inside || !IsEnabled()) return;
  const UInt32 now = TrackingTicks();
  if (now < fNextActionTick) return;
  // The next deadline is counted from now, not from the old one, so late ticks are not made up. A
  // press at tick 100 can act at 115, then at 117 and 119.
  fNextActionTick = now + UInt32(kRepeatDelay);
  // Runs before the count goes up, so the first three pans of a held press carry 0, 1 and 2.
  DoAction();
  BroadcastMessage(TMessage(kRepeated, 0, this));
  ++fRepeatCount;
}

void TConjunctionPushButton::DoAction() {
  switch (fAction) {
    case 0:
      BroadcastMessage(TMessage(kZoomIn, 0, this));
      break;
    case 1:
      BroadcastMessage(TMessage(kZoomOut, 0, this));
      break;
    case 2: {
      TConjunctionPanMessage message(kPanForward, fRepeatCount);
      BroadcastMessage(message);
      break;
    }
    case 3: {
      TConjunctionPanMessage message(kPanBack, fRepeatCount);
      BroadcastMessage(message);
      break;
    }
    default:
      break;
  }
}
