#pragma once
// How the views right of a sky window's tab strip follow it: on the strip's slide message
// (23241, the strip as the message's pane) a follower's left edge moves onto the strip's edge
// (its right side, or its left side while it is not visible; right of the window's divider
// 'Divi' when the window shows one) and its right edge stays put.

#include "foundation/system/TMessage.h"
#include "side_panels/TTabSlideMessage.h"

class LPane;

namespace UTabStripEdge {

constexpr SInt32 kStripMovedMessage = msg_TabsWidthChanged;

// Moves and grows the follower as the message says; nothing for another message or without
// a strip.
void Follow(LPane& follower, const TMessage* message);

}  // namespace UTabStripEdge
