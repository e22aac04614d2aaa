#include "ui/browser/UDataBrowserWell.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/UDataBrowserDrawingStandIn.h"

namespace {

const RGBColor kWellFill{0xF4F4, 0xF4F4, 0xF4F4};
const RGBColor kWellShadow{0x8888, 0x8888, 0x8888};
const RGBColor kWellLight{0xFFFF, 0xFFFF, 0xFFFF};

}  // namespace

void UDataBrowserWell::MeasureWellDimensions(const UInt16* text, UInt32 length, const FRect& rect, FRect& textRect,
                                             FRect& wellRect, SInt16& height) {
  wellRect.left = rect.left + 10.0f;
  wellRect.right = rect.right - 10.0f;
  wellRect.top = rect.bottom + 2.0f;
  const SInt32 wrapWidth = std::max<SInt32>(1, SInt32(wellRect.right - wellRect.left) - 20);
  const float textHeight = float(UDataBrowserDrawingStandIn::MeasureWrappedText(text, length, wrapWidth));
  textRect.left = wellRect.left + 10.0f;
  textRect.right = wellRect.right - 10.0f;
  textRect.top = wellRect.top + 10.0f;
  textRect.bottom = textRect.top + textHeight;
  wellRect.bottom = wellRect.top + textHeight + 20.0f;
  height = SInt16((rect.bottom - rect.top) + (wellRect.bottom - wellRect.top) + 7.0f);
}

void UDataBrowserWell::DrawWellAndText(const UInt16* text, UInt32 length, const FRect& textRect, const FRect& wellRect,
                                       UInt16 state) {
  if (text == nullptr || length == 0) return;
  // The generic well: a light face sunk by a shadow at the top and left.
  gGDI.RGBForeColor(&kWellFill);
  gGDI.PaintRect(wellRect);
  gGDI.RGBForeColor(&kWellShadow);
  gGDI.PaintRect(FRect(wellRect.top, wellRect.left, wellRect.top + 1.0f, wellRect.right));
  gGDI.PaintRect(FRect(wellRect.top, wellRect.left, wellRect.bottom, wellRect.left + 1.0f));
  gGDI.RGBForeColor(&kWellLight);
  gGDI.PaintRect(FRect(wellRect.bottom - 1.0f, wellRect.left, wellRect.bottom, wellRect.right));
  gGDI.PaintRect(FRect(wellRect.top, wellRect.right - 1.0f, wellRect.bottom, wellRect.right));
  UDataBrowserDrawingStandIn::DrawWrappedText(text, length, textRect, state != UThemeDrawing::kThemeStateInactive);
}
