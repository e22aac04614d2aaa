#include "ui/browser/TGroupHeading.h"

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"

namespace {
// The group-heading band of the theme, active and inactive.
const RGBColor kBand{0xDCDC, 0xE2E2, 0xEAEA};
const RGBColor kInactiveBand{0xE8E8, 0xE8E8, 0xE8E8};
}  // namespace

TGroupHeading::TGroupHeading(const LStr255& title, DataBrowserPropertyID column)
    : TDataBrowserItem(true), fTitle(title), fColumn(column) {}

OSStatus TGroupHeading::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                          SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column != fColumn)
    return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  text = fTitle;
  justification = 0;
  return kSupplied;
}

bool TGroupHeading::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  handled = false;
  const SInt16 height = GetDataBrowser() != nullptr ? GetDataBrowser()->GetLineHeight(this) : GetLineHeight(rect);
  gGDI.RGBForeColor(active ? &kBand : &kInactiveBand);
  gGDI.PaintRect(FRect(rect.top, rect.left, std::min(rect.bottom, rect.top + float(height)), rect.right));
  return true;
}
