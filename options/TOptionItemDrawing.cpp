// TOptionItem: drawing the heading of top-level rows, the check boxes and the name.

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/UThemeDrawing.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "options/TOptionItem.h"

bool TOptionItem::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  if (fParent != nullptr) return TDataBrowserItem::DrawItemBackground(rect, active, handled);
  // Top-level rows are headings: the theme's group-heading picture over the row's first
  // line, or a list header's face when the theme has none.
  const SInt16 height = fDataBrowser != nullptr ? fDataBrowser->GetLineHeight(this) : 20;
  const FRect heading(rect.top, rect.left, rect.top + float(height), rect.right);
  LStr255 file;
  TUITexture* picture =
      TThemeManager::GetTexture(active ? TThemeManager::kGroupItemActive : TThemeManager::kGroupItemInactive, file);
  fOnThemePicture = picture != nullptr;
  if (picture != nullptr)
    picture->Draw(heading, 1.0);
  else
    UThemeDrawing::DrawListHeaderButton(heading, active ? UThemeDrawing::kThemeStateActive
                                                        : UThemeDrawing::kThemeStateInactive,
                                        false, false, false);
  handled = false;  // the cells are still drawn over it
  return true;
}

void TOptionItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& cell) {
  // The column's text rect (indented by the nesting level in the name column), limited to
  // the first line.
  FRect rect = cell;
  ColumnRect2TextRect(column, GetNestingLevel(), rect);
  rect.bottom = std::min(rect.bottom, FirstLine(cell).bottom);
  const bool browserActive = BrowserIsActive();
  RGBColor colour;
  switch (column) {
    case kLabelColumn: {
      if (!HasLabel()) return;
      const bool enabled = browserActive && (GetOptionOn() || IsDomeEdition());
      const UInt16 state = DrawingState(enabled);
      UDataBrowserCheckbox::DrawCheckbox(rect, GetLabelOn(), state);
      const float textLeft = rect.left + float(fCheckboxWidth + 5);
      if (textLeft < rect.right) {
        UThemeDrawing::GetListTextColour(false, enabled, colour);
        UThemeDrawing::DrawTextBox(LStr255(kColumnTitleStrings, kLabelTextItem),
                                   FRect(rect.top + 1.0f, textLeft, rect.bottom, rect.right), 0,
                                   UThemeDrawing::kTruncateEnd, colour);
      }
      return;
    }
    case kNameColumn: {
      FRect text = rect;
      if (CanBeTurnedOnOff()) {
        UDataBrowserCheckbox::DrawCheckbox(rect, GetOptionOn(), DrawingState(browserActive && ParentIsOn()));
        text.left += float(fCheckboxWidth + 10);
      }
      LStr255 name;
      GetItemNameForDisplay(name);
      UThemeDrawing::GetListTextColour(false, browserActive && GetOptionOn() && ParentIsOn(), colour);
      // A heading's name on the theme's picture takes the colour the theme made for it.
      if (fParent == nullptr && fOnThemePicture) TThemeManager::GetThemeDBGroupFontColour(colour);
      text.top += 1.0f;
      UThemeDrawing::DrawTextBox(name, text, 0, UThemeDrawing::kTruncateMiddle, colour);
      return;
    }
    default:
      TDataBrowserItem::DrawItem(column, false, cell);
  }
}
