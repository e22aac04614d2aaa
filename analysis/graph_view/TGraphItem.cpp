/*
 * Draws one row of the browser that lists the charted objects. Text requests for the name column
 * are refused and DrawItem paints that cell itself, while the other columns go to the base class.
 * The swatch colour is asked of the graph view at each drawing, so the row stores no colour of its
 * own.
 */
#include "analysis/graph_view/TGraphItem.h"

#include "analysis/graph_view/TGraphView.h"
#include "render/CRGBColor.h"
#include "render/TOstrelGDI.h"
#include "selection/TSelection.h"
#include "ui/browser/TDataBrowser.h"

namespace {
constexpr RGBColor kSwatchFrame{0x4444, 0x4444, 0x4444};
constexpr RGBColor kText{0, 0, 0};
constexpr RGBColor kInactiveText{0x7FFF, 0x7FFF, 0x7FFF};
}  // namespace

// A row goes with its removal from the browser, as every selection row does.
TGraphItem::TGraphItem(TSelection* selection, TGraphView* view) : TSelectionItem(selection, true, 1), fGraphView(view) {}

OSStatus TGraphItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                       FRect& textRect, SInt16& justification) {
  if (column == kColumnName) return kNotSupported;
  return TSelectionItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

FRect TGraphItem::SwatchRect(const FRect& cell, float rowHeight) {
  return FRect(cell.top + 3.0f, cell.left - 4.0f, cell.top + rowHeight - 3.0f, cell.left + 11.0f);
}

void TGraphItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kColumnName) {
    TSelectionItem::DrawItem(column, selected, rect);
    return;
  }
  TDataBrowser* browser = GetDataBrowser();
  // A row without a browser counts as active and takes its height from the cell instead.
  const bool active = browser == nullptr || (browser->IsActive() && browser->IsEnabled());
  const float rowHeight = browser != nullptr ? float(browser->fRowHeight - 2 * browser->fCellMarginV)
                                             : rect.bottom - rect.top;
  const FRect swatch = SwatchRect(rect, rowHeight);
  // White stays in place when there is no graph view or the object is not charted.
  RGBColor colour{65535, 65535, 65535};
  if (fGraphView != nullptr) fGraphView->GetGraphColourForSelection(GetSelection(), colour);
  CRGBColor shown(colour.red, colour.green, colour.blue);
  // Lightened while the list is inactive.
  if (!active) {
    // Halfway to white: 0 becomes 32767 and 65535 stays. The int constant makes the sum an int, so
    // it may pass 65535 before it is halved.
    shown.red = UInt16((shown.red + 65535) / 2);
    shown.green = UInt16((shown.green + 65535) / 2);
    shown.blue = UInt16((shown.blue + 65535) / 2);
  }
  gGDI.RGBForeColor(shown);
  gGDI.PaintRect(swatch);
  gGDI.RGBForeColor(&kSwatchFrame);
  gGDI.FrameRect(swatch);

  LStr255 name;
  if (TSelection* object = GetSelection()) object->GetName(name, GetSituation());
  // The text starts 16 pixels right of the cell's left edge: the swatch ends at 11, plus a gap of
  // 5.
  const Rect box{SInt16(rect.top + 1.0f), SInt16(swatch.right + 5.0f), SInt16(rect.bottom), SInt16(rect.right)};
  gGDI.RGBForeColor(active ? &kText : &kInactiveText);
  gGDI.DrawThemeTextBox(name, &box, TOstrelGDI::kThemeSmallSystemFont,
                        active ? UInt32(TOstrelGDI::kThemeStateActive) : UInt32(0), 0, true, 0);
}
