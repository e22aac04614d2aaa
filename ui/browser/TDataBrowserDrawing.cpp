// TDataBrowser: drawing through the drawing layer, from the top row down to the end of the
// update rectangle, in image coordinates.

#include "ui/browser/TDataBrowser.h"

#include "foundation/geometry/FRect.h"
#include <algorithm>

#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDropFlag.h"

namespace {

// Draws the rows, their cells and the help tag, and redraws single columns without a full update.
// DrawSelf passes one running cell rectangle and one row counter by reference through the
// recursive walk, so both carry on across nested levels; where the rectangle ends up tells how
// much empty background is left to paint. The drop highlight and help tag come last because they
// lie over the rows. UpdateColumn repeats the same walk for a single column and touches just the
// rows that report a change.
FRect ToFRect(const VRect& r) { return FRect(float(r.top), float(r.left), float(r.bottom), float(r.right)); }

}  // namespace

void TDataBrowser::DrawSelf() {
  StPaneGLOrigin origin(this);
  const VRect update = GetImageFrame();
  VRect cell;
  // The walk moves cell.top down from here; afterwards it is the bottom of the last row, or at
  // least the bottom of the update if the walk stopped early.
  GetFirstCellImageRect(cell, false);
  SInt32 counter = 0;
  DrawBrowserItems(&fItems, cell, update, counter);
  // Below the last row; never striped.
  if (cell.top < update.bottom) {
    const VRect below(std::max(cell.top, update.top), update.left, update.bottom, update.right);
    // Row number 0 is even, which is what keeps this area plain.
    DrawBackground(ToFRect(below), 0);
  }
  DrawDropHighlight();
  DrawHelpTag();
}

void TDataBrowser::DrawHelpTag() {
  if (fHelpTag.Length() == 0) return;
  // Below the cell, a little in from its left edge, kept inside the frame.
  Point topLeft{fHelpTagHotRect.bottom, fHelpTagHotRect.left};
  // The hot rectangle is kept in global coordinates, so its corner is converted before use.
  GlobalToPortPoint(topLeft);
  const VPoint at = PortToImagePoint(topLeft);
  const VRect frame = GetImageFrame();
  // The 16 extra pixels leave room for the text, which starts 6 pixels in.
  const float width = float(UControlAppearance::TextWidth(fHelpTag) + 16);
  float left = float(at.h + 24), top = float(at.v + 2);
  // The left limit is applied last, so a tag wider than the frame is cut at the right and its
  // beginning stays readable.
  left = std::max(float(frame.left), std::min(left, float(frame.right) - width));
  // A tag that would cross the bottom goes above the cell. For a cell from 280 to 300 in a frame
  // ending at 310, 302 + 20 is too low, so the top becomes 300 - 20 - 22 = 258 and the tag ends at
  // 278, 2 pixels above the cell.
  if (top + 20.0f > float(frame.bottom)) top = float(at.v) - float(fHelpTagHotRect.bottom - fHelpTagHotRect.top) - 22.0f;
  const FRect tag(top, left, top + 20.0f, left + width);
  const RGBColor fill{0xFFFF, 0xFFFF, 0xCCCC}, ink{0, 0, 0};
  gGDI.RGBForeColor(&fill);
  gGDI.PaintRect(tag);
  UThemeDrawing::DrawListFrame(FRect(tag.top + 1.0f, tag.left + 1.0f, tag.bottom - 1.0f, tag.right - 1.0f), true);
  UThemeDrawing::DrawTextBox(fHelpTag, FRect(tag.top, tag.left + 6.0f, tag.bottom, tag.right), 0,
                             UThemeDrawing::kTruncateEnd, ink);
}

// Returns false once a row starts at or below the update's bottom, and each outer level passes
// that on, so the whole walk stops. A null array counts as an empty level.
bool TDataBrowser::DrawBrowserItems(DataBrowserItemArray* rows, VRect& cell, const VRect& update, SInt32& rowCounter) {
  if (rows == nullptr) return true;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    // Rows above the update are counted too; otherwise the stripes would change places while
    // scrolling.
    const SInt32 rowNumber = rowCounter++;
    const SInt32 height = GetLineHeight(row);
    cell.bottom = cell.top + height;
    if (cell.top >= update.bottom) return false;  // the first row below the update ends the walk
    // Rows wholly above are measured but not drawn. With an update starting at 100 and 20-pixel
    // rows from 0, the row ending at 100 is skipped and row number 5 is the first drawn.
    if (cell.bottom > update.top) {
      const VRect rowRect(cell.top, update.left, cell.bottom, update.right);
      DrawBrowserItem(row, ToFRect(rowRect), rowNumber);
    }
    cell.top = cell.bottom;
    if (ShowsChildren(row) && !DrawBrowserItems(row->fChildren, cell, update, rowCounter)) return false;
  }
  return true;
}

// Stripes fall on odd row numbers, counted from 0, so the first row is plain.
void TDataBrowser::DrawBackground(const FRect& rect, SInt32 row) {
  if (fStriped && (row & 1) != 0) {
    gGDI.RGBForeColor(&fStripeColour);
    gGDI.PaintRect(rect);
  } else {
    UThemeDrawing::PaintWithBrush(rect, UThemeDrawing::kThemeBrushListViewBackground);
  }
}

void TDataBrowser::DrawPanelBackground(const FRect& rect) {
  constexpr SInt16 kActiveBrush = 7, kInactiveBrush = 8;
  if (!TThemeManager::OverrideBackground()) {
    UThemeDrawing::PaintWithBrush(rect, IsActive() && IsEnabled() ? kActiveBrush : kInactiveBrush);
    return;
  }
  // The theme's background alone: a brush painted after it would cover it again.
  const Rect area{SInt16(rect.top), SInt16(rect.left), SInt16(rect.bottom), SInt16(rect.right)};
  TThemeManager::SetBackground(&area);
}

void TDataBrowser::DrawBrowserItem(TDataBrowserItem* item, const FRect& rect, SInt32 row) {
  const bool active = IsActive() && IsEnabled() && item->IsActive();
  // Stored before any drawing, so the row's own drawing methods can already rely on it.
  item->fRowNumber = row;
  DrawBackground(rect, row);
  bool handled = false;
  item->DrawItemBackground(rect, active, handled);
  // A row that reports its background as handled has drawn itself entirely: neither the cells nor
  // the entire-row call follow.
  if (handled) return;
  const SInt16 level = item->GetNestingLevel();
  const VRect frame = GetImageFrame();
  SInt32 left = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = GetColumnAt(i);
    if (column == nullptr || !column->fVisible) continue;
    if (left > frame.right) break;
    const SInt32 width = column->GetCurrentWidth();
    // The dragged column is not drawn but still takes its width, which leaves a gap. With widths
    // 100, 80 and 60 and the second one dragged, the third still starts at 180.
    if (column != fDraggedColumn) {
      DrawCell(item, column, FRect(rect.top, float(left), rect.bottom, float(left + width)), level, active);
    }
    left += width;
  }
  // Runs after the cells, so what a row draws for its entire width lies over them.
  item->DrawItem(TDataBrowserItem::kEntireRow, ItemIsSelected(item), rect);
}

void TDataBrowser::DrawCell(TDataBrowserItem* item, TColumnInfo* column, const FRect& cell, SInt16 nestingLevel,
                            bool active) {
  const bool selected = ItemIsSelected(item);
  FRect textRect = cell;
  // Narrows the text area only; the flag and a row's own drawing below still get the full cell.
  item->ColumnRect2TextRect(column->fID, nestingLevel, textRect);
  // A disclosure column of 0 means there is none, so a column with that ID gets no flag.
  if (column->fID == fDisclosureColumn && fDisclosureColumn != 0 && item->IsContainer()) {
    FRect flag = cell;
    RowRect2FlagRect(item, flag);
    TDropFlag::Draw(flag, item->IsExpanded(), selected, item, this);
  }
  LStr255 text;
  SInt16 font = 3, truncation = 0, justification = column->fJustification;
  // These values are defaults that the row may change, the text rectangle included. Any result
  // other than kSupplied leaves the drawing of the cell to the row's DrawItem.
  if (item->GetItemDescriptor(column->fID, text, font, truncation, textRect, justification) == TDataBrowserItem::kSupplied) {
    item->DrawThemedItem(selected, text, textRect, font,
                         active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive,
                         justification, truncation, column->fID);
  } else {
    item->DrawItem(column->fID, selected, cell);
  }
}

// Follows the tree as DrawBrowserItems does, with top and rowCounter shared by all levels. The
// loop condition ends each level once top reaches the frame's bottom.
void TDataBrowser::UpdateColumnIn(DataBrowserItemArray* rows, TColumnInfo* column, bool invalidateOnly, SInt32& top,
                                  SInt32& rowCounter, const VRect& frame) {
  if (rows == nullptr) return;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()) && top < frame.bottom; ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    const SInt32 rowNumber = rowCounter++;
    const SInt32 height = GetLineHeight(row);
    // The position is tested first, so a row above the frame is not asked whether it has changed.
    if (top + height > frame.top && row->HasChangedSinceLastDraw(column->fID)) {
      if (invalidateOnly) {
        UpdateItem(row, nullptr, 0);
      } else {
        SInt32 left = 0;
        GetColumnLeft(column, left);
        const FRect cell(float(top), float(left), float(top + height), float(left + column->GetCurrentWidth()));
        const bool active = IsActive() && IsEnabled() && row->IsActive();
        bool handled = false;
        const FRect highlight(cell.top, cell.left, cell.top + float(fRowHeight), cell.right);
        if (!row->DrawItemBackground(highlight, active, handled)) DrawBackground(cell, rowNumber);
        DrawCell(row, column, cell, 0, active);
      }
    }
    top += height;
    if (ShowsChildren(row)) UpdateColumnIn(row->fChildren, column, invalidateOnly, top, rowCounter, frame);
  }
}

void TDataBrowser::UpdateColumn(DataBrowserPropertyID columnID, bool invalidateOnly) {
  TColumnInfo* column = FindColumn(columnID);
  if (!IsVisible() || column == nullptr || !column->fVisible) return;
  const VRect frame = GetImageFrame();
  SInt32 left = 0;
  GetColumnLeft(column, left);
  // A column that merely touches the frame's edge is outside: in a frame from 0 to 300, one
  // starting at 300 is skipped.
  if (left >= frame.right || left + column->GetCurrentWidth() <= frame.left) return;
  // Drawing at once needs the focus; invalidating does not, so it goes ahead without it.
  if (!invalidateOnly && !FocusDraw()) return;
  StPaneGLOrigin origin(this);
  SInt32 top = 0, counter = 0;
  UpdateColumnIn(&fItems, column, invalidateOnly, top, counter, frame);
}
