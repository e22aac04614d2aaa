/*
 * Shows a button in the value cell of its row and opens the object's contextual menu when that
 * cell is clicked. Drawing and tracking both take the button's place from PopupRect, so the menu
 * opens where the button was drawn. The title column is left to TSingleLineAtomItem. The browser
 * is looked up at each use and may be null, in which case the button is drawn as active and a
 * click opens nothing.
 */
#include "info/TObjectPopupItem.h"

#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "scene/TContextPopupHelper.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"
#include "ui/browser/UDataBrowserButtons.h"

namespace {
constexpr SInt16 kPopupCaptionItem = 18;
constexpr float kPopupHeight = 18.0f;
// Pixels below the button's top where the menu opens.
constexpr SInt16 kMenuDrop = 4;
}  // namespace

TObjectPopupItem::TObjectPopupItem(TInfoAtom* atom, TScene* scene, TSelection* selection)
    : TSingleLineAtomItem(atom), fScene(scene), fSelection(selection) {}

// Expects the full cell, not the text rectangle. With a cell top of 100 and an inset of 2 the
// button runs from 99 to 117. A caption 60 wide makes it 80 wide, cut off at the cell's right edge
// if the column is narrower.
FRect TObjectPopupItem::PopupRect(const FRect& cell) const {
  TInfoBrowser* browser = InfoBrowser();
  const float inset = browser != nullptr ? float(browser->GetCellInset()) : 0.0f;
  const float top = cell.top + 1.0f - inset;
  const LStr255 caption(kInfoPanelStrings, kPopupCaptionItem);
  const float width = float(UControlAppearance::TextWidth(caption) + 20);
  return FRect(top, cell.left, top + kPopupHeight, std::min(cell.right, cell.left + width));
}

OSStatus TObjectPopupItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                             SInt16& truncation, FRect& textRect, SInt16& justification) {
  // The value column has no text of its own, since DrawItem paints the button there.
  if (column == TInfoBrowser::kValueColumn) return kNotSupported;
  const OSStatus status =
      TSingleLineAtomItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  textRect.top += 1.0f;
  textRect.bottom += 1.0f;
  return status;
}

void TObjectPopupItem::DrawItem(DataBrowserPropertyID column, bool, const FRect& rect) {
  if (column != TInfoBrowser::kValueColumn) return;
  TInfoBrowser* browser = InfoBrowser();
  const bool active = browser == nullptr || (browser->IsActive() && browser->IsEnabled());
  // The pop-up button: its caption and the menu's down arrow.
  LStr255 caption(kInfoPanelStrings, kPopupCaptionItem);
  UDataBrowserButtons::DrawButton(caption, false, active ? 1 : 8, PopupRect(rect), 0);
}

SInt32 TObjectPopupItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                        UInt16 modifiers) {
  if (column != TInfoBrowser::kValueColumn)
    return TSingleLineAtomItem::TrackingResult(column, textRect, point, modifiers);
  UpdateItem(column);
  TInfoBrowser* browser = InfoBrowser();
  if (browser == nullptr || fSelection == nullptr) return kHandledByRow;
  // The text rectangle may not have the height of the cell that DrawItem was given, so top and
  // bottom are taken from the item's bounds when the browser has them. Left and right stay as they
  // are.
  FRect cell = textRect;
  VRect bounds;
  if (browser->GetImageItemBounds(this, bounds)) {
    cell.top = float(bounds.top);
    cell.bottom = float(bounds.bottom);
  }
  const FRect popup = PopupRect(cell);
  // The menu opens at the cell's left edge, a little below the button's top (the browser's
  // local point).
  Point where;
  where.h = SInt16(cell.left);
  where.v = SInt16(popup.top + kMenuDrop);
  // QDPoint takes the vertical coordinate first. With the button's top at 99 the menu opens at
  // 103.
  TContextPopupHelper helper(0, 1, QDPoint(where.v, where.h), fScene, 1, fSelection, nullptr);
  helper.ShowAndTrack(browser, where);
  return kHandledByRow;
}
