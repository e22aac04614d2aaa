// STAND-IN for the digit drawing of the time controls, which replace it: the field's text
// drawn plainly, centred in its rectangle, in a large or a small size of the interface font.

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/TOstrelGDI.h"
#include "ui/fields/TField.h"

namespace {

constexpr long kLargeDigits = 18;  // pixels
constexpr long kSmallDigits = 11;

void DrawDigits(LStr255& text, const Rect* rect, unsigned long colour, long size) {
  if (rect == nullptr || text.Length() == 0) return;
  const RGBColor rgb{UInt16(((colour >> 16) & 0xFF) * 0x101), UInt16(((colour >> 8) & 0xFF) * 0x101),
                     UInt16((colour & 0xFF) * 0x101)};
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(size);
  gGDI.RGBForeColor(&rgb);
  // The baseline sits so that the digits' height (about 0.7 of the size) is centred.
  const float baseline = (rect->top + rect->bottom) / 2.0f + float(size) * 0.35f;
  gGDI.DrawJustifiedString(FPoint(baseline, (rect->left + rect->right) / 2.0f), text, 2);
}

}  // namespace

void TField::DrawLargeLCD(LStr255& text, const Rect* rect, bool, unsigned long colour) {
  DrawDigits(text, rect, colour, kLargeDigits);
}

void TField::DrawSmallLCD(LStr255& text, const Rect* rect, bool, unsigned long colour) {
  DrawDigits(text, rect, colour, kSmallDigits);
}
