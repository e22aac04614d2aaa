/*
 * Draws a group heading's pop-up button in the information cell and turns a click in that cell
 * into the pop-up of stored views. DrawItem and TrackingResult handle that column themselves and
 * leave the others to TOptionItem. A click goes through sShower, one hook shared by all group
 * rows, which starts out as ShowStoredViews.
 */
#include "options/TGroupItem.h"

#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/geometry/FRect.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGoPopupHelper.h"

namespace {

// The pop-up button of a group heading, pixels.
constexpr float kPopupButtonSize = 14.0f;

void ShowStoredViews(TGroupItem* row, Point where) {
  TCorvantisDoc* document = TCorvantisDoc::GetCorvantisDocFromSituation(row->GetSituation());
  // Without a document there is nothing to apply a view to, so no menu appears.
  if (document == nullptr) return;
  LStr255 name;
  row->GetOptionName(name);
  TGoPopupHelper popup(TGroupItem::kStoredViewsMenu, 1, name, document, row);
  popup.ShowAndTrack(row->GetDataBrowser(), where);
}

TGroupItem::StoredViewsShower sShower = ShowStoredViews;

}  // namespace

TGroupItem::TGroupItem(SInt32 groupType, TSituation* situation, const LStr255& name, SInt32 sortOrder)
    : TOptionItem(sortOrder, situation, groupType), fName(name) {}

TGroupItem::~TGroupItem() = default;

// Null puts the default back, so the hook can be called without a check.
void TGroupItem::SetStoredViewsShower(StoredViewsShower shower) { sShower = shower != nullptr ? shower : ShowStoredViews; }

SInt16 TGroupItem::GetLineHeight(const FRect&) { return kGroupLineHeight; }

bool TGroupItem::UsesColumn(DataBrowserPropertyID column) const {
  // The group's pop-up button stands in the information cell.
  if (column == kInfoColumn) return !IsDomeEdition();
  return TOptionItem::UsesColumn(column);
}

void TGroupItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& cell) {
  if (column != kInfoColumn) {
    TOptionItem::DrawItem(column, selected, cell);
    return;
  }
  // UsesColumn, DrawItem and TrackingResult test the edition alike; changing one alone would leave
  // a button that does nothing or a click area with no button.
  if (IsDomeEdition()) return;
  // Right-aligned, centred in the first line.
  const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
  const SInt16 margin = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
  // Integer halving keeps the button on whole pixels: row height 20 and margin 2 leave 20 - 4 - 14
  // = 2, so it starts 1 pixel below the cell's top.
  const float top = cell.top + float(SInt32(rowHeight - 2 * margin - SInt32(kPopupButtonSize)) / 2);
  const FRect button(top, cell.right - kPopupButtonSize - 2.0f, top + kPopupButtonSize, cell.right - 2.0f);
  const bool active = BrowserIsActive();
  UControlAppearance::DrawFace(button, active, false, false);
  UThemeDrawing::DrawDisclosureTriangle(FRect(button.top + 3.0f, button.left + 3.0f, button.bottom - 3.0f,
                                              button.right - 3.0f),
                                        true, active, false);
}

SInt32 TGroupItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point, UInt16 modifiers) {
  if (column != kInfoColumn) return TOptionItem::TrackingResult(column, textRect, point, modifiers);
  // The click still counts as handled, but no menu opens.
  if (IsDomeEdition()) return kHandledByRow;
  // Below the button, at its right edge.
  const Point where{SInt16(textRect.top + 4.0f), SInt16(textRect.right)};
  // The click point plays no part: a click anywhere in the cell opens the menu at the same place.
  sShower(this, where);
  if (fDataBrowser != nullptr) fDataBrowser->Refresh();
  return kHandledByRow;
}
