#include "side_panels/UTabStripEdge.h"

#include "render/LPane.h"
#include "render/LWindow.h"

namespace {

// The bar between the strip and the views right of it.
constexpr PaneIDT kDividerPane = 'Divi';

}  // namespace

void UTabStripEdge::Follow(LPane& follower, const TMessage* message) {
  if (message == nullptr || message->GetMessage() != kStripMovedMessage) return;
  const LPane* strip = message->GetAssociatedPane();
  if (strip == nullptr) return;
  // Port coordinates, read even for an empty frame (a strip collapsed to nothing).
  SDimension16 stripSize;
  strip->GetFrameSize(stripSize);
  const SPoint32 stripAt = strip->GetPortLocation();
  SInt32 edge = strip->GetVisibleState() == triState_On ? stripAt.h + stripSize.width : stripAt.h;
  // A window's divider lies on the strip's edge: the views right of the strip start right of
  // it, as the sky's scroller does.
  if (LWindow* window = follower.GetWindow(); window != nullptr) {
    LPane* divider = window->FindPaneByID(kDividerPane);
    if (divider != nullptr && divider != &follower && divider->IsShownSelf()) {
      SDimension16 dividerSize;
      divider->GetFrameSize(dividerSize);
      edge += dividerSize.width;
    }
  }
  const SInt32 d = follower.GetPortLocation().h - edge;
  if (d == 0) return;
  follower.MoveBy(-d, 0, false);
  follower.ResizeFrameBy(SInt16(d), 0, true);
}
