#include "side_panels/UTabStripEdge.h"

#include "render/LPane.h"

void UTabStripEdge::Follow(LPane& follower, const TMessage* message) {
  if (message == nullptr || message->GetMessage() != kStripMovedMessage) return;
  const LPane* strip = message->GetAssociatedPane();
  if (strip == nullptr) return;
  // Port coordinates, read even for an empty frame (a strip collapsed to nothing).
  SDimension16 stripSize;
  strip->GetFrameSize(stripSize);
  const SPoint32 stripAt = strip->GetPortLocation();
  const SInt32 edge = strip->GetVisibleState() == triState_On ? stripAt.h + stripSize.width : stripAt.h;
  const SInt32 d = follower.GetPortLocation().h - edge;
  if (d == 0) return;
  follower.MoveBy(-d, 0, false);
  follower.ResizeFrameBy(SInt16(d), 0, true);
}
