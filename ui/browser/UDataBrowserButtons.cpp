#include "ui/browser/UDataBrowserButtons.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TDataBrowser.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

constexpr float kButtonHeight = 18.0f;
constexpr float kTextInset = 10.0f;  // pixels each side of the title
// The least room each side of a title that does not fit with the full insets: half the button
// picture's end cells. A title close to the ends reads better than one cut short.
constexpr float kNarrowestTextInset = 3.0f;
constexpr SInt16 kSmallButtonImage = 42;  // item of the interface strings
constexpr short kSmallButtonCell = 6;      // pixels: the strip's cells, side by side

}  // namespace

SInt16 UDataBrowserButtons::MeasureText(const LStr255& title, SInt16, UInt16) {
  return SInt16(UControlAppearance::TextWidth(title) + 2 * SInt16(kTextInset));
}

void UDataBrowserButtons::DrawButton(const LStr255& title, bool pressed, UInt16 state, const FRect& rect,
                                     SInt16 justification) {
  // A title a little too wide for the cell (a rise time "tomorrow" in the info panel's half of
  // its width) gives up some of its insets before it is cut short.
  const float room = rect.right - rect.left - float(UControlAppearance::TextWidth(title));
  const float inset = std::clamp(room / 2.0f, kNarrowestTextInset, kTextInset);
  FRect text(rect.top + 2.0f, rect.left + inset, rect.bottom, rect.right - inset);
  LStr255 shown(title);
  UThemeDrawing::TruncateToWidth(shown, SInt32(text.right - text.left), UThemeDrawing::kTruncateEnd);
  const float width = float(UControlAppearance::TextWidth(shown)) + 2.0f * inset;
  FRect button(rect.top, rect.left, rect.top + kButtonHeight, rect.left + width);
  if (justification == -1) {
    button.left = rect.right - width;
    button.right = rect.right;
  }
  static TUITexture sSmallButton;
  const Rect face = button.ToRect();
  TOstrelGDI::DrawTexturedButton3(&sSmallButton, LStr255(TUITexture::kInterfaceStrings, kSmallButtonImage), &face, 0,
                                  pressed ? TOstrelGDI::kThemeStatePressed : UInt32(state), 0, true, false, false,
                                  kSmallButtonCell);
  // The title inside the button, in black. The text box keeps 2 pixels free at each edge:
  // its box reaches 2 pixels into the insets, so that the title the button was measured
  // for is drawn whole and not cut short again.
  text = FRect(button.top + 2.0f, button.left + inset - 2.0f, button.bottom, button.right - inset + 2.0f);
  const RGBColor black{0, 0, 0};
  UThemeDrawing::DrawTextBox(shown, text, 0, UThemeDrawing::kTruncateEnd, black);
}

bool UDataBrowserButtons::TrackPress(TDataBrowser* browser, const std::function<bool(Point)>& inside,
                                     const std::function<void(bool)>& show) {
  bool pressed = true;
  show(true);
  bool releasedInside = true;
  while (gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(browser, &where, &result);
    const VPoint image = browser != nullptr ? browser->PortToImagePoint(where) : VPoint(where.v, where.h);
    const bool now = inside(image.ToPoint());
    if (now != pressed) {
      pressed = now;
      show(now);
    }
    releasedInside = now;
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) {
      if (result == kMouseTrackingUserCancelled) releasedInside = false;
      break;
    }
  }
  show(false);
  return releasedInside;
}
