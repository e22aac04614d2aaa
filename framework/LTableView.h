#pragma once
// LTableView: a view that shows a grid of cells of one size, rows and columns numbered from
// 1, each cell holding a fixed number of bytes of data that the table copies in and out. At
// most one cell is selected at a time; a click selects the cell under the mouse. Subclasses
// draw the cells (DrawCell) and may refuse a click (ClickSelect). The view's image grows with
// the rows, so that a table taller than its frame scrolls (the wheel, ScrollCellIntoFrame).
//
// The class library's table is several objects (geometry, selector, storage); the tables of
// this program need only this one arrangement, so the three are this one class.

#include <vector>

#include "render/LView.h"

using TableIndexT = UInt32;

struct STableCell {
  TableIndexT row = 0;
  TableIndexT col = 0;
  bool operator==(const STableCell&) const = default;
};

class LTableView : public LView {
 public:
  LTableView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  // The view's data from the stream.
  explicit LTableView(LStream* stream);
  ~LTableView() override;

  // ---- geometry and storage (pixels; bytes a cell)
  void SetCellSize(UInt16 width, UInt16 height);
  UInt16 GetCellWidth() const { return fCellWidth; }
  UInt16 GetCellHeight() const { return fCellHeight; }
  void SetCellDataSize(UInt32 bytes) { fDataSize = bytes; }
  // Draws selected cells itself (DrawCell asks IsSelected) instead of inverting them.
  void SetCustomHilite(bool on) { fCustomHilite = on; }

  void GetTableSize(TableIndexT& rows, TableIndexT& cols) const;
  // New rows or columns after row or column `after` (0: at the start), their data zeroed.
  void InsertRows(UInt32 count, TableIndexT after);
  void InsertCols(UInt32 count, TableIndexT after);
  void RemoveAllRows();
  bool IsValidCell(const STableCell& cell) const;
  // The next cell in reading order (left to right, then the next row): from (0, 0) the first
  // cell. False past the last.
  bool GetNextCell(STableCell& cell) const;
  // Copies up to the cell data size.
  void SetCellData(const STableCell& cell, const void* data, UInt32 bytes);
  void GetCellData(const STableCell& cell, void* data, UInt32& ioBytes) const;

  // ---- selection
  STableCell GetFirstSelectedCell() const { return fSelected; }
  bool CellIsSelected(const STableCell& cell) const { return IsValidCell(cell) && cell == fSelected; }
  void SelectCell(const STableCell& cell);
  void UnselectAllCells();

  // ---- places (the view's image coordinates)
  bool GetLocalCellRect(const STableCell& cell, Rect& rect) const;
  // The cell at an image point; false outside the table.
  bool GetCellHitBy(Point imagePoint, STableCell& cell) const;
  void RefreshCell(const STableCell& cell);
  void ScrollCellIntoFrame(const STableCell& cell);

  // ---- LPane
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

 protected:
  // Selects the clicked cell; false when the click selects nothing.
  virtual bool ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown);
  virtual void ClickCell(const STableCell& cell, const SMouseDownEvent& mouseDown);
  virtual void DrawCell(const STableCell& cell, const Rect& cellRect);
  void AdaptImageSize();

  UInt16 fCellWidth = 100;
  UInt16 fCellHeight = 20;
  UInt32 fDataSize = 0;
  bool fCustomHilite = false;
  TableIndexT fRows = 0;
  TableIndexT fCols = 0;
  std::vector<std::vector<UInt8>> fData;  // row by row
  STableCell fSelected;                   // (0, 0): none
};
