// STAND-IN: see UDataBrowserTexturedButtonStandIn.h.

#include "ui/browser/UDataBrowserTexturedButtonStandIn.h"

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"

namespace UDataBrowserTexturedButtonStandIn {

// The state is compared as a whole, so only the exact inactive value gives a disabled face; the
// press comes from its own argument.
void DrawSmallTexturedButton(const FRect& rect, UInt16 state, bool pressed) {
  UControlAppearance::DrawFace(rect, state != UThemeDrawing::kThemeStateInactive, pressed, false);
}

}  // namespace UDataBrowserTexturedButtonStandIn
