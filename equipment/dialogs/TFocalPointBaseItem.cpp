/*
 * Draws the accessory cell of eyepiece and camera rows and opens the accessory menu from it. The
 * cell's text is worked out from the device at each drawing, so the row holds no copy that could
 * go stale. A click and a right-click differ only in how they find the menu's corner; both end in
 * PopUpAccessories, which redraws the row afterwards. Other columns are drawn and tracked by the
 * generic row.
 */
#include "equipment/dialogs/TFocalPointBaseItem.h"

#include "equipment/TBarlow.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TFocalReducer.h"
#include "equipment/dialogs/TAccessoryPopupHelper.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"

namespace {
constexpr short kNoAccessoryItem = 30;
constexpr float kArrowWidth = 14.0f;  // pixels of the popup arrow at the cell's left
const RGBColor kTextColour{0, 0, 0};
const RGBColor kInactiveTextColour{0x7F7F, 0x7F7F, 0x7F7F};
}  // namespace

TFocalPointBaseItem::TFocalPointBaseItem(TGenericEquipmentDialog* owner, TFocalPointBase* device, bool showsCheckbox)
    : TGenericEquipmentItem(owner, device, showsCheckbox), fFocalPointBase(device) {}

LStr255 TFocalPointBaseItem::GetAccessoryText() const {
  if (fFocalPointBase != nullptr && fFocalPointBase->GetBarlow() != nullptr) return fFocalPointBase->GetBarlow()->GetName();
  if (fFocalPointBase != nullptr && fFocalPointBase->GetFocalReducer() != nullptr)
    return fFocalPointBase->GetFocalReducer()->GetName();
  return LStr255(kEquipmentTexts, kNoAccessoryItem);
}

void TFocalPointBaseItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  if (column != kAccessoryColumn) {
    TGenericEquipmentItem::DrawItem(column, selected, cell);
    return;
  }
  if (fFocalPointBase == nullptr) return;
  // The height comes from the browser's row height less both margins, not from cell.bottom.
  // Without a browser it is 20 - 2 * 2 = 16 pixels.
  const float bottom = cell.top + DrawingHeight();
  const bool active = DrawingState() == UThemeDrawing::kThemeStateActive;
  // The arrow is drawn alike in every state; the lens's name follows the browser's.
  UThemeDrawing::DrawDisclosureTriangle(FRect(cell.top + 5.0f, cell.left, bottom, cell.left + kArrowWidth), true, false,
                                        false);
  // The text box starts where the arrow's 14 pixels end, so the two never overlap.
  UThemeDrawing::DrawTextBox(GetAccessoryText(), FRect(cell.top, cell.left + kArrowWidth, bottom, cell.right), 0,
                             UThemeDrawing::kTruncateEnd, active ? kTextColour : kInactiveTextColour);
}

SInt32 TFocalPointBaseItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                           UInt16 modifiers) {
  if (column != kAccessoryColumn) return TGenericEquipmentItem::TrackingResult(column, textRect, point, modifiers);
  // The text rectangle is only the fallback; the column's own rectangle replaces it when the
  // browser can give one.
  FRect cell = textRect;
  if (fDataBrowser != nullptr) {
    const TColumnInfo* info = fDataBrowser->FindColumn(column);
    VRect rect;
    if (info != nullptr && fDataBrowser->GetColumnRect(this, info, rect))
      cell = FRect(float(rect.top), float(rect.left), float(rect.bottom), float(rect.right));
  }
  // Point takes the vertical value first: a cell with top 40 and left 120 puts the menu at v 44, h
  // 120.
  PopUpAccessories(Point{SInt16(cell.top + 4.0f), SInt16(cell.left)});
  // The click counts as handled even if no menu could be shown, as for a row without a device.
  return kHandledByRow;
}

void TFocalPointBaseItem::DoRightClickItem(Point, UInt16) {
  // Needed here as well as in PopUpAccessories, because the browser is asked for the row's
  // rectangle first.
  if (fDataBrowser == nullptr) return;
  VRect row;
  if (!fDataBrowser->GetLocalItemRect(this, row)) return;  // scrolled out of view
  PopUpAccessories(Point{SInt16(row.top + 4), SInt16(row.left)});
}

void TFocalPointBaseItem::PopUpAccessories(Point where) {
  if (fFocalPointBase == nullptr || fDataBrowser == nullptr) return;
  TAccessoryPopupHelper popup(fFocalPointBase, false);
  // The point is in the browser's local coordinates, so the browser must be focused before the
  // menu is placed.
  fDataBrowser->FocusDraw();
  popup.ShowAndTrack(fDataBrowser, where);
  // Done whatever the user chose, since a new lens or reducer changes the accessory text.
  UpdateItem(0);
}
