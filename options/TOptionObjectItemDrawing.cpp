// TOptionObjectItem: the information button and well, the settings button and the
// brightness slider.

#include <algorithm>
#include <cmath>

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserWell.h"
#include "options/TOptionObjectItem.h"
#include "ui/sliders/TNeoSlider.h"

void TOptionObjectItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  // DrawingState gives 1 for active and 8 for inactive, so the tests for 1 below mean "enabled".
  const UInt16 state = DrawingState(BrowserIsActive() && ParentIsOn());
  const SInt16 marginH = fDataBrowser != nullptr ? fDataBrowser->fCellMarginH : 7;
  switch (column) {
    case kInfoColumn: {
      if (!HasTextDescription()) return;
      // A 12 x 13 button, pressed while the description is open.
      const float left = cell.left - float(marginH) + 4.0f;
      const FRect button(cell.top + 2.0f, left, cell.top + 15.0f, left + 12.0f);
      UControlAppearance::DrawFace(button, state == 1, fInfoExpanded, false);
      UControlAppearance::DrawText(button, LStr255("i"), 1, state == 1);
      return;
    }
    case kEntireRow: {
      // fDescriptionLength is read directly, without a lookup; opening the row through
      // TrackingResult has already loaded the text.
      if (!fInfoExpanded || fDescriptionLength == 0 || fDataBrowser == nullptr) return;
      FRect text, well;
      GetInfoRect(text, well);
      // The well fills the space GetLineHeight added below the first line. With a row height of 20
      // and a cell top of 100 it starts at 122 and its text at 132.
      well.top = cell.top + float(fDataBrowser->fRowHeight + 2);
      well.bottom = cell.bottom - 5.0f;
      text.top = cell.top + float(fDataBrowser->fRowHeight + 12);
      text.bottom = cell.bottom;
      UDataBrowserWell::DrawWellAndText(fDescription, fDescriptionLength, text, well, state);
      return;
    }
    case kNameColumn:
      // The button replaces both check box and name. TrackingResult tests the same flag, so a
      // click is handled as what is drawn; the two must change together.
      if (fMouseOver) {
        LStr255 title;
        MakeSettingsTitle(title);
        FRect rect = cell;
        ColumnRect2TextRect(kNameColumn, GetNestingLevel(), rect);
        rect.bottom = std::min(rect.bottom, FirstLine(cell).bottom);
        DrawSettingsButton(title, false, state, rect);
        return;
      }
      break;
    case kBrightnessColumn:
      if (!fHasBrightnessSlider) return;
      DrawBrightnessSlider(cell, GetBrightness());
      return;
    default:
      break;
  }
  TOptionItem::DrawItem(column, selected, cell);
}

void TOptionObjectItem::DrawBrightnessSlider(const FRect& cell, double value) const {
  const FRect line = FirstLine(cell);
  const Rect rect{SInt16(cell.top + 3.0f), SInt16(cell.left), SInt16(line.bottom + 2.0f), SInt16(cell.right)};
  // The clamp affects the drawing only; the set's brightness is untouched. The height comes from
  // the first line, so the slider does not stretch when the description is open.
  TNeoSlider::DrawMiniSlider(&rect, std::clamp(value, 0.0, 1.0));
}

void TOptionObjectItem::GetSettingsButtonRects(LStr255& title, const FRect& cell, FRect& textRect,
                                               FRect& buttonRect) const {
  textRect = FRect(cell.top + 1.0f, cell.left + 5.0f, cell.bottom, cell.right - 5.0f);
  // Shortens the caller's title in place, and the button then shrinks to fit it. In a cell from 0
  // to 200, a title 60 wide gets a button from 0 to 70.
  UThemeDrawing::TruncateToWidth(title, SInt32(textRect.right - textRect.left), UThemeDrawing::kTruncateEnd);
  const float width = float(UControlAppearance::TextWidth(title));
  buttonRect = FRect(cell.top - 1.0f, cell.left, cell.bottom + 1.0f, cell.left + width + 10.0f);
}

void TOptionObjectItem::DrawSettingsButton(const LStr255& title, bool pressed, UInt16 state, const FRect& cell) const {
  // Copied because GetSettingsButtonRects truncates the title it is given, and TrackSettingsButton
  // draws the same title repeatedly.
  LStr255 shown = title;
  FRect text, button;
  GetSettingsButtonRects(shown, cell, text, button);
  const bool enabled = state == 1;
  UControlAppearance::DrawFace(button, enabled, pressed, false);
  RGBColor black{0, 0, 0};
  if (!enabled) UThemeDrawing::GetListTextColour(false, false, black);
  UThemeDrawing::DrawTextBox(shown, text, 0, UThemeDrawing::kTruncateEnd, black);
}
