/*
 * Paints one grey line over the entire row and offers no cell text.
 */
#include "ui/browser/TSeparatorItem.h"

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"

namespace {
const RGBColor kLine{0x9999, 0x9999, 0x9999};
constexpr float kInset = 10.0f;
}  // namespace

TSeparatorItem::TSeparatorItem(SInt16 height, SInt16 thickness)
    : TDataBrowserItem(true), fThickness(thickness), fHeight(height) {}

OSStatus TSeparatorItem::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&, SInt16&) {
  return -1;
}

void TSeparatorItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != kEntireRow || fThickness < 1) return;
  float top = (rect.top + rect.bottom - float(fThickness)) / 2.0f;
  // A line thicker than its row would start above it, so it begins at the row's top instead.
  if (top < rect.top || top + float(fThickness) > rect.bottom) top = rect.top;
  float left = rect.left + kInset, right = rect.right - kInset;
  // In a row 20 pixels wide or less the two insets leave nothing between them, so the line takes
  // the full width.
  if (right <= left) left = rect.left, right = rect.right;
  gGDI.RGBForeColor(&kLine);
  gGDI.PaintRect(FRect(top, left, top + float(fThickness), right));
}
