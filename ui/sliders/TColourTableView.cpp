/*
 * Reads a colour table resource and paints it as a grid. DrawSelf fetches the table anew through
 * GetCTable at each draw, so a changed table id shows at the next one. GetCTable checks the
 * lengths before it reads any entry, and DrawSelf relies on that check.
 */
#include "ui/sliders/TColourTableView.h"

#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "platform/Resources.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr float kCell = 9.0f;  // pixels a square, grid line included
constexpr RGBColor kBlack{0, 0, 0};

// Resource words are big-endian; the caller makes sure that at + 1 is inside the data.
UInt16 Word(const std::vector<UInt8>& data, std::size_t at) { return UInt16(data[at] << 8 | data[at + 1]); }

}  // namespace

TColourTableView::TColourTableView(const SPaneInfo& paneInfo) : LControl(paneInfo, 0, 0, 0, 0) {}

TColourTableView::TColourTableView(LStream* stream) : LControl(stream) {}

TColourTableView::~TColourTableView() = default;

std::optional<TColourTableView::ColourTable> TColourTableView::GetCTable(SInt16 id) {
  std::vector<UInt8> data;
  if (!GetResourceData('clut', id, data) || data.size() < 8) return std::nullopt;
  ColourTable table;
  table.size = SInt16(Word(data, 6));
  if (table.size < 0) return std::nullopt;
  const std::size_t count = std::size_t(table.size) + 1;
  // The header and each entry take 8 bytes: a size field of 255 means 256 entries and needs 2056
  // bytes.
  if (data.size() < 8 + count * 8) return std::nullopt;  // a table shorter than it says
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 8 + i * 8;
    table.entries.emplace_back(SInt16(Word(data, at)),
                               RGBColor{Word(data, at + 2), Word(data, at + 4), Word(data, at + 6)});
  }
  return table;
}

void TColourTableView::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  const std::optional<ColourTable> table = GetCTable(fTableID);
  if (!table) return;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) drawer->StateSet(TOpenGLDrawer::kTransparent);
  Rect frame;
  CalcLocalFrameRect(frame);
  const float top = frame.top, left = frame.left;
  // Entries by value 1..size; the cell of value 0 stays unpainted.
  for (SInt32 v = 1; v <= table->size; ++v) {
    // Entries may stand in any order, so each value is searched for; the first match wins.
    for (const auto& [value, colour] : table->entries) {
      if (value != v) continue;
      // Value 35 falls in row 2, column 3, so its square starts 18 pixels down and 27 across.
      const float row = float(v / 16), column = float(v % 16);
      gGDI.RGBForeColor(&colour);
      gGDI.PaintRect(FRect(top + kCell * row, left + kCell * column, top + kCell * (row + 1.0f),
                           left + kCell * (column + 1.0f)));
      break;
    }
  }
  gGDI.RGBForeColor(&kBlack);
  // Drawn after the squares, because the lines cover their first pixel row and column. Seventeen
  // lines close the grid, the last at pixel 144.
  for (int i = 0; i <= 16; ++i) {
    const float at = kCell * float(i);
    gGDI.PaintRect(FRect(top, left + at, top + 16.0f * kCell, left + at + 1.0f));
    gGDI.PaintRect(FRect(top + at, left, top + at + 1.0f, left + 16.0f * kCell));
  }
}
