/*
 * Keeps a grid of equal cells in one flat, row-by-row vector, and finds a cell's pixels, or the
 * cell at a pixel, by multiplying or dividing by the cell size. Changes to the cell size or to the
 * row or column count end in AdaptImageSize, so the image matches the grid. A click goes from port
 * point to image point to cell, then through ClickSelect and, if that agrees, ClickCell. Drawing
 * walks the grid with GetNextCell and hands the cells in the frame to DrawCell. Set the cell data
 * size before adding rows or columns: a cell gets its bytes when it is created.
 */
#include "framework/LTableView.h"

#include <algorithm>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr RGBColor kSelectionColour{0xB5B5, 0xD5D5, 0xFFFF};
constexpr SInt32 kWheelRows = 1;  // rows a wheel notch moves

}  // namespace

LTableView::LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LTableView::LTableView(LStream* stream) : LView(stream) {}

LTableView::~LTableView() = default;

// ---------------------------------------------------------------- geometry and storage

void LTableView::SetCellSize(UInt16 width, UInt16 height) {
  // At least one pixel each way, because GetCellHitBy divides by both sizes.
  fCellWidth = std::max<UInt16>(width, 1);
  fCellHeight = std::max<UInt16>(height, 1);
  SetScrollUnit(SPoint32(fCellHeight, fCellWidth));
  AdaptImageSize();
}

void LTableView::GetTableSize(TableIndexT& rows, TableIndexT& cols) const {
  rows = fRows;
  cols = fCols;
}

void LTableView::InsertRows(UInt32 count, TableIndexT after) {
  if (count == 0) return;
  after = std::min(after, fRows);
  // Row `after` ends at index after * fCols: with 3 columns, rows added after row 2 go in at index
  // 6. With no columns yet nothing is stored, only the row count grows, and InsertCols makes the
  // cells later.
  fData.insert(fData.begin() + std::ptrdiff_t(after) * fCols, std::size_t(count) * fCols,
               std::vector<UInt8>(fDataSize, 0));
  fRows += count;
  // The selection stays on the same data, so it moves down with its row.
  if (fSelected.row > after) fSelected.row += count;
  AdaptImageSize();
}

void LTableView::InsertCols(UInt32 count, TableIndexT after) {
  if (count == 0) return;
  after = std::min(after, fCols);
  // A new column lands inside every row, so the grid is rebuilt in order. With 2 columns and 1
  // added after the first, each row becomes old 0, new, old 1. fCols must keep the old count until
  // the loop ends, as it locates the old cells.
  std::vector<std::vector<UInt8>> data;
  data.reserve(std::size_t(fRows) * (fCols + count));
  for (TableIndexT row = 0; row < fRows; ++row) {
    for (TableIndexT col = 0; col < fCols + count; ++col) {
      if (col < after)
        data.push_back(std::move(fData[std::size_t(row) * fCols + col]));
      else if (col < after + count)
        data.emplace_back(fDataSize, 0);
      else
        data.push_back(std::move(fData[std::size_t(row) * fCols + col - count]));
    }
  }
  fData = std::move(data);
  fCols += count;
  if (fSelected.col > after) fSelected.col += count;
  AdaptImageSize();
}

void LTableView::RemoveAllRows() {
  fData.clear();
  fRows = 0;
  // The columns and the cell sizes stay, so InsertRows can fill the table again at once.
  fSelected = STableCell{};
  AdaptImageSize();
}

bool LTableView::IsValidCell(const STableCell& cell) const {
  return cell.row >= 1 && cell.row <= fRows && cell.col >= 1 && cell.col <= fCols;
}

bool LTableView::GetNextCell(STableCell& cell) const {
  if (fRows == 0 || fCols == 0) return false;
  if (cell.row == 0 && cell.col == 0) {
    cell = STableCell{1, 1};
    return true;
  }
  if (cell.col < fCols) {
    ++cell.col;
  } else {
    ++cell.row;
    cell.col = 1;
  }
  // After the last cell this leaves the row at fRows + 1 and answers false, which ends a loop that
  // started from (0, 0).
  return cell.row <= fRows;
}

void LTableView::SetCellData(const STableCell& cell, const void* data, UInt32 bytes) {
  if (!IsValidCell(cell) || data == nullptr) return;
  std::vector<UInt8>& stored = fData[std::size_t(cell.row - 1) * fCols + (cell.col - 1)];
  // Zeroed first, so data shorter than the cell leaves no tail of the old contents.
  std::fill(stored.begin(), stored.end(), 0);
  std::memcpy(stored.data(), data, std::min<std::size_t>(bytes, stored.size()));
}

void LTableView::GetCellData(const STableCell& cell, void* data, UInt32& ioBytes) const {
  if (!IsValidCell(cell) || data == nullptr) {
    ioBytes = 0;
    return;
  }
  const std::vector<UInt8>& stored = fData[std::size_t(cell.row - 1) * fCols + (cell.col - 1)];
  // On entry ioBytes is the room in the caller's buffer, on return the number of bytes copied; 0
  // for an invalid cell or a null buffer.
  ioBytes = UInt32(std::min<std::size_t>(ioBytes, stored.size()));
  std::memcpy(data, stored.data(), ioBytes);
}

void LTableView::AdaptImageSize() {
  ResizeImageTo(SInt32(fCols) * fCellWidth, SInt32(fRows) * fCellHeight, false);
}

// ---------------------------------------------------------------- selection

void LTableView::SelectCell(const STableCell& cell) {
  if (!IsValidCell(cell) || cell == fSelected) return;
  const STableCell previous = fSelected;
  // Changed before the refreshes. When nothing was selected, previous is (0, 0), which RefreshCell
  // ignores as invalid.
  fSelected = cell;
  RefreshCell(previous);
  RefreshCell(cell);
}

void LTableView::UnselectAllCells() {
  const STableCell previous = fSelected;
  fSelected = STableCell{};
  RefreshCell(previous);
}

// ---------------------------------------------------------------- places

bool LTableView::GetLocalCellRect(const STableCell& cell, Rect& rect) const {
  if (!IsValidCell(cell)) return false;
  rect.top = SInt16((cell.row - 1) * fCellHeight);
  rect.left = SInt16((cell.col - 1) * fCellWidth);
  rect.bottom = SInt16(rect.top + fCellHeight);
  rect.right = SInt16(rect.left + fCellWidth);
  return true;
}

bool LTableView::GetCellHitBy(Point imagePoint, STableCell& cell) const {
  // Division rounds towards zero, so without this test a point at v = -5 would count as row 1.
  // With cells of 100 by 20, the point h = 100, v = 45 gives row 3, column 2.
  if (imagePoint.h < 0 || imagePoint.v < 0) return false;
  cell.row = TableIndexT(imagePoint.v / fCellHeight) + 1;
  cell.col = TableIndexT(imagePoint.h / fCellWidth) + 1;
  return IsValidCell(cell);
}

void LTableView::RefreshCell(const STableCell& cell) {
  Rect rect;
  if (!GetLocalCellRect(cell, rect)) return;
  Point topLeft{rect.top, rect.left}, bottomRight{rect.bottom, rect.right};
  LocalToPortPoint(topLeft);
  LocalToPortPoint(bottomRight);
  RefreshRect(Rect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h});
}

void LTableView::ScrollCellIntoFrame(const STableCell& cell) {
  Rect rect, frame;
  if (!GetLocalCellRect(cell, rect) || !CalcLocalFrameRect(frame)) return;
  SInt32 down = 0, across = 0;
  if (rect.top < frame.top) down = rect.top - frame.top;
  else if (rect.bottom > frame.bottom) down = std::min<SInt32>(rect.bottom - frame.bottom, rect.top - frame.top);
  if (rect.left < frame.left) across = rect.left - frame.left;
  else if (rect.right > frame.right) across = std::min<SInt32>(rect.right - frame.right, rect.left - frame.left);
  if (down != 0 || across != 0) ScrollPinnedImageBy(across, down, true);
}

// ---------------------------------------------------------------- drawing and clicks

void LTableView::DrawSelf() {
  StPaneGLOrigin origin(this);
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  STableCell cell;
  while (GetNextCell(cell)) {
    Rect rect;
    GetLocalCellRect(cell, rect);
    if (rect.bottom <= frame.top || rect.top >= frame.bottom || rect.right <= frame.left || rect.left >= frame.right)
      continue;
    DrawCell(cell, rect);
    // Drawn after DrawCell so that the frame lies over the cell's contents; the pen then goes back
    // to one pixel for the next cell.
    if (!fCustomHilite && CellIsSelected(cell)) {
      gGDI.RGBForeColor(&kSelectionColour);
      gGDI.PenSize(FPoint(2.0f, 2.0f));
      gGDI.FrameRect(FRect(rect.top, rect.left, rect.bottom, rect.right));
      gGDI.PenSize(FPoint(1.0f, 1.0f));
    }
  }
}

void LTableView::DrawCell(const STableCell&, const Rect&) {}

void LTableView::ClickSelf(const SMouseDownEvent& mouseDown) {
  Point where = mouseDown.wherePort;
  PortToLocalPoint(where);
  STableCell cell;
  if (!GetCellHitBy(where, cell)) return;
  // The cell is already selected when ClickCell runs. A ClickSelect override that answers false
  // keeps the click from reaching it.
  if (ClickSelect(cell, mouseDown)) ClickCell(cell, mouseDown);
}

bool LTableView::ClickSelect(const STableCell& cell, const SMouseDownEvent&) {
  SelectCell(cell);
  // Also true when the cell was selected before the click, so clicking it again still reaches
  // ClickCell.
  return CellIsSelected(cell);
}

void LTableView::ClickCell(const STableCell&, const SMouseDownEvent&) {}

// The axis is not looked at: any nonzero delta scrolls vertically. With rows 20 pixels high a
// delta of 2 scrolls by -40.
bool LTableView::ScrollWheelMovedSelf(Point, UInt32, UInt16, SInt32 delta) {
  if (delta == 0) return false;
  // A positive delta turns the wheel away from the user: the image moves down (up the table).
  ScrollPinnedImageBy(0, -delta * kWheelRows * fCellHeight, true);
  Refresh();
  return true;
}
