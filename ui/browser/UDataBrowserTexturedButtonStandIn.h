#pragma once
// STAND-IN, to be replaced on merge: the textured-button drawing of the drawing layer
// (TOstrelGDI::DrawTexturedButton3 with the small button's texture), which the drawn-buttons
// work provides. Until then the class library's plain control face is drawn.

#include "platform/MacTypes.h"

struct FRect;

namespace UDataBrowserTexturedButtonStandIn {

// state: 1 active, 8 inactive (a theme drawing state).
void DrawSmallTexturedButton(const FRect& rect, UInt16 state, bool pressed);

}  // namespace UDataBrowserTexturedButtonStandIn
