// TDataBrowserItem: the selection highlight and themed cell text.

#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItem.h"

bool TDataBrowserItem::GetBackgroundColour(RGBColor& colour, bool active) {
  if (!IsSelected()) return false;
  UThemeDrawing::GetBrushColour(
      active ? UThemeDrawing::kThemeBrushPrimaryHighlight : UThemeDrawing::kThemeBrushSecondaryHighlight, colour);
  return true;
}

bool TDataBrowserItem::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  handled = false;
  RGBColor colour;
  if (!GetBackgroundColour(colour, active)) return false;
  gGDI.RGBForeColor(&colour);
  // The top pixel row is left to the background, a hairline between highlighted rows.
  gGDI.PaintRect(FRect(rect.top + 1.0f, rect.left, rect.bottom, rect.right));
  return true;
}

void TDataBrowserItem::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16, SInt16 state,
                                      SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) {
  RGBColor colour;
  const bool active = state != UThemeDrawing::kThemeStateInactive;
  // Selected rows are drawn on the highlight, whose text colour wins over the theme's.
  UThemeDrawing::GetListTextColour(selected && active, active, colour);
  UThemeDrawing::DrawTextBox(text, rect, justification, truncation, colour);
  PostGetDescriptor(column);
}
