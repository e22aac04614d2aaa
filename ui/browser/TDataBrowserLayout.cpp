// TDataBrowser: how rows are stacked and cut into cells, in image coordinates (32-bit), and
// scrolling.

#include "ui/browser/TDataBrowser.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "framework/LScrollerView.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"

// Decides whether a row's children take up room. While fExtraHeight is not 0 the row's own added
// height stands in for them, so they must not be counted as well. Measuring, finding and hit
// testing all ask this method, which keeps their row positions in agreement.
bool TDataBrowser::ShowsChildren(const TDataBrowserItem* row) const {
  return fDisclosureColumn != 0 && row->IsExpanded() && row->fExtraHeight == 0 && row->GetNumberOfChildren() > 0;
}

// The part of the image now visible through the frame, in image coordinates.
VRect TDataBrowser::GetImageFrame() const {
  const SPoint32 at = GetFrameInImage();
  return VRect(at.v, at.h, at.v + fFrameSize.height, at.h + fFrameSize.width);
}

VPoint TDataBrowser::PortToImagePoint(Point portPoint) const {
  const SPoint32 image = GetImageLocation();
  return VPoint(SInt32(portPoint.v) - image.v, SInt32(portPoint.h) - image.h);
}

// The height as now laid out: the animation's extra height is added for fixed and variable rows
// alike. Without a row the answer is the standard height.
SInt16 TDataBrowser::GetLineHeight(TDataBrowserItem* item) {
  if (item == nullptr) return fRowHeight;
  const VRect frame = GetImageFrame();
  const SInt16 height =
      fVariableRowHeights ? item->GetLineHeight(FRect(frame.top, frame.left, frame.bottom, frame.right)) : fRowHeight;
  return SInt16(height + item->fExtraHeight);
}

SInt32 TDataBrowser::GetVerticalSizeOfItems(DataBrowserItemArray* rows) {
  if (rows == nullptr) return 0;
  // With one height for all and no disclosure column no child can be shown, so there is no need to
  // visit the rows: 500 rows of 18 pixels make 9000.
  if (!fVariableRowHeights && fDisclosureColumn == 0) return SInt32(fRowHeight) * SInt32(rows->GetCount());
  SInt32 size = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    size += GetLineHeight(row);
    // Open containers add their children's size at any depth; GetLineHeight covers only the row
    // itself.
    if (ShowsChildren(row)) size += GetVerticalSizeOfItems(row->fChildren);
  }
  return size;
}

SInt32 TDataBrowser::GetWidthOfAllColumns() const {
  SInt32 width = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    const TColumnInfo* column = GetColumnAt(i);
    if (column != nullptr && column->fVisible) width += column->GetCurrentWidth();
  }
  return width;
}

void TDataBrowser::AdjustImageSize(bool refreshHeader) {
  // While adjustment is deferred, sizes stay stale. Whoever ends the deferral has to call this
  // again, as ToggleFlag does.
  if (fDeferAdjustment) return;
  ResizeImageTo(GetWidthOfAllColumns(), GetVerticalSizeOfItems(&fItems), refreshHeader);
  if (fHeaderView != nullptr) {
    fHeaderView->ResizeImageTo(GetWidthOfAllColumns(),
                               UThemeDrawing::GetThemeMetric(UThemeDrawing::kThemeMetricListHeaderHeight), refreshHeader);
    // The control spans every column, also those scrolled out of the header view.
    if (fHeaderControl != nullptr) {
      SDimension16 view, control;
      fHeaderView->GetFrameSize(view);
      fHeaderControl->GetFrameSize(control);
      // The control is at least as wide as the header view, so it also fills the room right of the
      // last column. Its frame width is 16-bit, hence the limit of 32767 below.
      const SInt32 width = std::max<SInt32>(view.width, GetWidthOfAllColumns());
      if (width != control.width) fHeaderControl->ResizeFrameTo(SInt16(std::min<SInt32>(width, 32767)), control.height, false);
    }
  }
  // A shorter image may leave the frame past its end.
  LView::ScrollPinnedImageBy(0, 0, refreshHeader);
  // Comes last so that the scroll bars are set from the final image size and position.
  AdjustEnclosingScroller();
}

// Does nothing when the browser is not directly inside a scroller view.
void TDataBrowser::AdjustEnclosingScroller() {
  if (auto* scroller = dynamic_cast<LScrollerView*>(GetSuperView())) scroller->AdjustScrollBars();
}

void TDataBrowser::GetFirstCellImageRect(VRect& rect, bool withFirstRow) {
  SDimension32 image;
  GetImageSize(image);
  // An empty strip at the top of the image, as wide as the image; it gets a height only when the
  // first row is asked for and exists.
  rect = VRect(0, 0, 0, image.width);
  if (withFirstRow) {
    TDataBrowserItem* first = nullptr;
    if (fItems.FetchItemAt(1, first)) rect.bottom = GetLineHeight(first);
  }
}

// Walks the rows in the order they are shown, each open container before its children. top is
// shared through the recursion, so an unsuccessful search among children still leaves it below
// them. With rows of 20 pixels and two children shown under row 1, row 2 is found at 60.
bool TDataBrowser::WalkBounds(DataBrowserItemArray* rows, const TDataBrowserItem* item, SInt32& top, VRect& rect) {
  if (rows == nullptr) return false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    const SInt32 height = GetLineHeight(row);
    if (row == item) {
      rect = VRect(top, 0, top + height, fImageSize.width);
      return true;
    }
    top += height;
    if (ShowsChildren(row) && WalkBounds(row->fChildren, item, top, rect)) return true;
  }
  return false;
}

// False for no item and for a row hidden in a closed container; rect is then left untouched.
bool TDataBrowser::GetItemImageBounds(const TDataBrowserItem* item, DataBrowserItemArray* rows, VRect& rect) {
  SInt32 top = 0;
  return item != nullptr && WalkBounds(rows, item, top, rect);
}

bool TDataBrowser::GetImageItemBounds(const TDataBrowserItem* item, VRect& rect) {
  return GetItemImageBounds(item, &fItems, rect);
}

// The row's height span across the frame's width, for rows at least partly in view. With a frame
// from 100 to 300, a row at 290 to 310 counts and one at 80 to 100 does not. The result is still
// in image coordinates, and it is emptied on failure.
bool TDataBrowser::GetLocalItemRect(const TDataBrowserItem* item, VRect& rect) {
  VRect bounds;
  const VRect frame = GetImageFrame();
  if (GetImageItemBounds(item, bounds) && bounds.top < frame.bottom && bounds.bottom > frame.top) {
    rect = VRect(bounds.top, frame.left, bounds.bottom, frame.right);
    return true;
  }
  rect = VRect();
  return false;
}

TDataBrowserItem* TDataBrowser::WalkHit(DataBrowserItemArray* rows, VPoint point, SInt32& top, SInt32 stopBelow,
                                        VRect& rect) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    // Rows starting at or below this line cannot be seen, so the walk ends there. Inside a
    // container this returns to the caller's loop, which stops at the same test because top is
    // shared.
    if (top >= stopBelow) return nullptr;
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    const SInt32 height = GetLineHeight(row);
    // The top edge belongs to the row and the bottom edge to the next one, so no point hits two
    // rows.
    if (point.v >= top && point.v < top + height) {
      rect = VRect(top, 0, top + height, fImageSize.width);
      return row;
    }
    top += height;
    if (ShowsChildren(row)) {
      // Only a hit ends the walk here. After a miss it goes on with the next sibling, top having
      // moved past the children.
      if (TDataBrowserItem* hit = WalkHit(row->fChildren, point, top, stopBelow, rect)) return hit;
    }
  }
  return nullptr;
}

TDataBrowserItem* TDataBrowser::GetItemHitBy(VPoint imagePoint, DataBrowserItemArray* rows, VRect& rect) {
  SInt32 top = 0;
  return WalkHit(rows, imagePoint, top, GetImageFrame().bottom, rect);
}

// Adds up the visible columns before this one: after a column of 100 and a hidden one of 50, left
// is 100. left is meaningful only when the result is true.
bool TDataBrowser::GetColumnLeft(const TColumnInfo* column, SInt32& left) const {
  if (column == nullptr || !column->fVisible) return false;
  left = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    const TColumnInfo* other = GetColumnAt(i);
    if (other == column) return true;
    if (other != nullptr && other->fVisible) left += other->GetCurrentWidth();
  }
  return false;
}

// With an item this is its cell, and it fails when the row is out of view. Without one it is the
// column's strip over the whole frame height. The sides are not clipped to the frame.
bool TDataBrowser::GetColumnRect(const TDataBrowserItem* item, const TColumnInfo* column, VRect& rect) {
  SInt32 left = 0;
  if (!GetColumnLeft(column, left)) return false;
  if (item != nullptr) {
    if (!GetLocalItemRect(item, rect)) return false;
  } else {
    rect = GetImageFrame();
  }
  rect.left = left;
  rect.right = left + column->GetCurrentWidth();
  return true;
}

// Needs no row and looks only at the horizontal position. With columns of 100 and 80, h = 100 is
// still in the first, 101 in the second, and 0 in none.
TColumnInfo* TDataBrowser::Mouse2Column(VPoint imagePoint) const {
  SInt32 left = 0;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = GetColumnAt(i);
    if (column == nullptr || !column->fVisible) continue;
    const SInt32 right = left + column->GetCurrentWidth();
    // A column's span leaves out its left edge and takes in its right edge.
    if (imagePoint.h > left && imagePoint.h <= right) return column;
    left = right;
  }
  return nullptr;
}

// Tests real cells, so unlike Mouse2Column it also needs the point to lie within the row, and the
// row to be in view. rect is set only when a column is found.
TColumnInfo* TDataBrowser::Mouse2ColumnEx(TDataBrowserItem* item, VPoint imagePoint, VRect& rect) {
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    TColumnInfo* column = GetColumnAt(i);
    VRect cell;
    if (column == nullptr || !column->fVisible || !GetColumnRect(item, column, cell)) continue;
    if (cell.Contains(imagePoint)) {
      rect = cell;
      return column;
    }
  }
  return nullptr;
}

void TDataBrowser::ColumnRect2TextRect(TDataBrowserItem* item, const TColumnInfo* column, SInt16 nestingLevel,
                                       FRect& rect) {
  rect.left += fCellMarginH;
  if (column != nullptr && item != nullptr && column->fID == fDisclosureColumn && fDisclosureColumn != 0) {
    // For level 2, an indent of 16, a triangle of 12, a gap of 4 and a margin of 2, the text
    // starts 2 + 32 + 16 = 50 pixels into the cell.
    rect.left += float(nestingLevel) * float(fIndent);
    if (fReserveDisclosureSpace || item->IsContainer() || item->GetParent() != nullptr)
      rect.left += float(fDisclosureWidth + fDisclosureGap);
  }
  rect.right -= fCellMarginH;
  rect.top += fCellMarginV;
  rect.bottom -= fCellMarginV;
  if (column == nullptr || item == nullptr || !column->fSpansEmptyNeighbours) return;
  // The text may run on into following columns the row leaves empty.
  bool after = false;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fColumns.GetCount()); ++i) {
    const TColumnInfo* other = GetColumnAt(i);
    if (other == column) {
      after = true;
      continue;
    }
    if (!after || other == nullptr || !other->fVisible) continue;
    // The first visible column the row uses ends the run; hidden ones are skipped. With an empty
    // column of 60 followed by a used one, the text gains 60 pixels.
    if (item->UsesColumn(other->fID)) break;
    rect.right += other->GetCurrentWidth();
  }
}

// Turns a row's rectangle into that of its disclosure triangle. The steps build on each other:
// move to the disclosure column, indent by level, then cut to the triangle's size.
void TDataBrowser::RowRect2FlagRect(TDataBrowserItem* item, FRect& rect) {
  // In a tall row the triangle is centred on the first standard line, unless it is to be centred
  // on the whole row.
  if (!fFlagFillsRow) rect.bottom = rect.top + fRowHeight;
  SInt32 left = 0;
  if (GetColumnLeft(FindColumn(fDisclosureColumn), left)) {
    const float width = rect.right - rect.left;
    rect.left = float(left);
    rect.right = rect.left + width;
  }
  const SInt16 level = item != nullptr ? item->GetNestingLevel() : 0;
  rect.left += float(level) * float(fIndent);
  // A top-level row that is no container has no triangle and no room kept for one, so its
  // rectangle keeps its full width.
  const bool bare = !fReserveDisclosureSpace && item != nullptr && !item->IsContainer() && item->GetParent() == nullptr;
  if (!bare) {
    rect.left += float(fDisclosureGap);
    rect.right = rect.left + float(fDisclosureWidth);
  }
  // Whole pixels, rounded down: a height of 19 and a triangle of 12 leave 7 / 2 = 3 above it.
  const SInt32 spare = (SInt32(rect.bottom - rect.top) - fDisclosureHeight) / 2;
  rect.top += float(spare);
  rect.bottom = rect.top + float(fDisclosureHeight);
}

// ---------------------------------------------------------------------------------------
// Scrolling

bool TDataBrowser::ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh) {
  // The header follows sideways scrolling only, so its titles stay over their columns while rows
  // move up and down.
  if (fHeaderControl != nullptr && fHeaderView != nullptr && leftDelta != 0)
    fHeaderView->ScrollPinnedImageBy(leftDelta, 0, refresh);
  const bool moved = LView::ScrollPinnedImageBy(leftDelta, topDelta, refresh);
  if (moved) AdjustEnclosingScroller();
  return moved;
}

void TDataBrowser::SetDataBrowserScrollPosition(SInt32 top, SInt32 left) {
  // Scrolling works by distances, so the wanted position is turned into the difference from the
  // present one.
  const SPoint32 at = GetFrameInImage();
  ScrollPinnedImageBy(left - at.h, top - at.v, true);
}

// Scrolls no further than needed, and not at all for an unknown or hidden column or for a row
// inside a closed container.
void TDataBrowser::RevealItem(TDataBrowserItem* item, DataBrowserPropertyID columnID, bool toTop) {
  const TColumnInfo* column = columnID != 0 ? FindColumn(columnID) : nullptr;
  if (columnID != 0 && (column == nullptr || !column->fVisible)) return;
  VRect row;
  if (!GetImageItemBounds(item, row)) return;
  const VRect frame = GetImageFrame();
  const bool topLeftIn = row.top >= frame.top && row.left >= frame.left && row.top < frame.bottom && row.left < frame.right;
  const bool bottomRightIn = row.bottom <= frame.bottom && row.right <= frame.right && row.bottom > frame.top &&
                             row.right > frame.left;
  if (topLeftIn && bottomRightIn) return;
  SInt32 spanLeft = row.left, spanRight = row.right;
  if (column != nullptr && column->GetCurrentWidth() > 0) {
    GetColumnLeft(column, spanLeft);
    spanRight = spanLeft + column->GetCurrentWidth();
  }
  SInt32 dx = 0;
  // Brings the right edge in first, then lets the left edge win if both do not fit. With a frame
  // from 0 to 200 and a span from 150 to 400, dx is first 200, then 150.
  if (spanRight > frame.right) dx = spanRight - frame.right;
  if (spanLeft - dx < frame.left) dx = spanLeft - frame.left;
  SInt32 dy = 0;
  // toTop matters only for a row that ends below the frame. With a frame from 100 to 300 and a row
  // at 340 to 360, dy is 240 with it and 60 without.
  if (toTop && row.bottom > frame.bottom) {
    dy = row.top - frame.top;
  } else {
    if (row.bottom > frame.bottom) dy = row.bottom - frame.bottom;
    if (row.top - dy < frame.top) dy = row.top - frame.top;
  }
  if (dx != 0 || dy != 0) ScrollPinnedImageBy(dx, dy, true);
}

void TDataBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // A single column always takes the frame's full width; this must precede AdjustImageSize, which
  // adds up the column widths.
  if (fColumns.GetCount() == 1) GetColumnAt(1)->fWidth = fFrameSize.width;
  if (heightDelta != 0 || fAdjustOnWidthChange) {
    AdjustImageSize(refresh);
    Refresh();
  }
}
