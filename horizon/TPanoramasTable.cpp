/*
 * Lays the still panoramas of a list out in a two-column table and reports which one is selected.
 * LoadTable fills cells row by row with a name and a thumbnail pointer, which the selection and
 * drawing methods read back through GetCell. Cells store plain bytes, so the table must delete the
 * thumbnails itself before its rows go. An empty name with a null thumbnail marks an unused cell.
 */
#include "horizon/TPanoramasTable.h"

#include <algorithm>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "framework/URegistrar.h"
#include "framework/UControlAppearance.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaTNView.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"

namespace {

constexpr RGBColor kBackground{0xECEC, 0xECEC, 0xECEC};
constexpr RGBColor kSelectedBackground{0xB5B5, 0xD5D5, 0xFFFF};
constexpr RGBColor kBlack{0, 0, 0};

}  // namespace

TPanoramasTable::TPanoramasTable(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LTableView(paneInfo, viewInfo) {
  InitTable();
}

TPanoramasTable::TPanoramasTable(LStream* stream) : LTableView(stream) { InitTable(); }

TPanoramasTable::~TPanoramasTable() { DeleteThumbnails(); }

void TPanoramasTable::RegisterClass() { URegistrar::RegisterClass<TPanoramasTable>(class_ID); }

void TPanoramasTable::InitTable() {
  SetCellDataSize(sizeof(CellData));
  SetCellSize(kCellWidth, kCellHeight);
  SetCustomHilite(true);
  // Columns are added only when there are none, so a second call does not double them.
  if (fCols == 0) InsertCols(kColumns, 0);
}

// Returns a byte copy whose thumbnail still belongs to the table. Data of the wrong size is
// replaced by zeros, so callers see an unused cell and not a stray pointer.
TPanoramasTable::CellData TPanoramasTable::GetCell(const STableCell& cell) const {
  CellData data{};
  UInt32 bytes = sizeof data;
  GetCellData(cell, &data, bytes);
  if (bytes != sizeof data) data = CellData{};
  return data;
}

// The cells keep their now dead pointers, so the rows must be removed, or the table destroyed,
// right after this.
void TPanoramasTable::DeleteThumbnails() {
  STableCell cell;
  while (GetNextCell(cell)) delete GetCell(cell).thumbnail;
}

void TPanoramasTable::LoadTable(TPanoramaList::ePanoramaListIndex listIndex) {
  // Must precede RemoveAllRows, as the rows hold the only pointers to the thumbnails.
  DeleteThumbnails();
  RemoveAllRows();
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(listIndex);
  if (list == nullptr) return;
  // The texture belongs to the OpenGL context of the table's window.
  EstablishPort();
  STableCell cell;
  long placed = 0;
  LStr255 name;
  for (long reference = 1; list->GetPanoramaNameFromReference(reference, name); ++reference) {
    TPanorama* panorama = list->GetPanoramaFromReference(reference);
    if (panorama == nullptr || panorama->fAnimated) continue;
    // Counts placed panoramas, not references, so skipped animated ones leave no gaps. Five still
    // ones add rows at 0, 2 and 4, and the sixth cell stays zeroed.
    if (placed % 2 == 0) InsertRows(1, fRows);  // zeroed: empty name, no thumbnail
    ++placed;
    GetNextCell(cell);
    CellData data{};
    auto* thumbnail = new TUITexture;
    // If this fails the texture stays in the cell unloaded, and DrawCell shows the frame and name
    // without a picture.
    TPanorama::GetPanoramaThumbnailForFileName(listIndex, panorama->fImageFileName, thumbnail);
    data.thumbnail = thumbnail;
    LString::CopyPStr(name, data.name, sizeof data.name);
    SetCellData(cell, &data, sizeof data);
  }
  Refresh();
}

void TPanoramasTable::SelectPanorama(const LStr255& name) {
  // Without this an empty name would match the unused last cell of an odd list.
  if (name.Length() == 0) return;
  STableCell cell;
  while (GetNextCell(cell)) {
    const CellData data = GetCell(cell);
    if (data.name[0] == name.Length() && std::memcmp(data.name + 1, name.ConstTextPtr(), name.Length()) == 0) {
      SelectCell(cell);
      ScrollCellIntoFrame(cell);
      return;
    }
  }
}

bool TPanoramasTable::GetSelectedPanoramaName(LStr255& outName) const {
  outName = LStr255();
  const STableCell cell = GetFirstSelectedCell();
  if (!IsValidCell(cell)) return false;
  outName = LStr255(GetCell(cell).name);
  return true;
}

bool TPanoramasTable::ClickSelect(const STableCell& cell, const SMouseDownEvent& mouseDown) {
  const CellData data = GetCell(cell);
  if (data.name[0] == 0 && data.thumbnail == nullptr) return false;
  // Read before the base class moves the selection; afterwards the old cell could no longer be
  // found to lose its highlight.
  const STableCell previous = GetFirstSelectedCell();
  const bool selected = LTableView::ClickSelect(cell, mouseDown);
  if (IsValidCell(previous)) RefreshCell(previous);
  RefreshCell(cell);
  return selected;
}

void TPanoramasTable::DrawCell(const STableCell& cell, const Rect& r) {
  const bool selected = CellIsSelected(cell);
  gGDI.RGBForeColor(selected ? &kSelectedBackground : &kBackground);
  gGDI.PaintRect(FRect(r.top, r.left, r.bottom, r.right));
  const CellData data = GetCell(cell);
  if (data.name[0] == 0 && data.thumbnail == nullptr) return;
  // In a cell of 260 x 90 the frame is 256 x 64, the picture within it 251 x 55, and the 26 pixels
  // below are left for the name.
  TPanoramaTNView::DrawFramePicture(FRect(r.top, r.left + 2, r.bottom - 26, r.right - 2));
  if (data.thumbnail != nullptr && data.thumbnail->IsLoaded())
    data.thumbnail->Draw(FRect(r.top + 2, r.left + 2, r.top + 57, r.left + 253), 1.0);
  // The name: the emphasised theme font when selected.
  UControlAppearance::SetTextStyle(true, 11);
  gGDI.TextFace(selected ? 1 : 0);
  gGDI.RGBForeColor(&kBlack);
  gGDI.DrawJustifiedString(FPoint(float(r.bottom - 9), float(r.left + 4)), data.name, 0);
  gGDI.TextFace(0);
}
