/*
 * Holds a selection of sky-grid chunks in one of three states: a list of records, a rectangle
 * described by fChunkBounds alone, or everything. Set always works on the list, while the two
 * Select methods start from an empty set and then raise their own flag. In the list state fChunks
 * keeps the order and fCounts answers lookups, so each change must reach both. The pole rows are
 * answered from flags instead of records.
 */
#include "projection/TSparseChunker.h"

#include <algorithm>

#include "foundation/geometry/MathUtilities.h"
#include "platform/LException.h"
#include "projection/ChunkRectangle.h"

namespace {

constexpr std::size_t kReservedRecords = 200;

}  // namespace

TSparseChunker::TSparseChunker(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface)
    : TChunkerBase(system, nRA, nDec, dataInterface) {
  fChunks.reserve(kReservedRecords);
}

TSparseChunker::~TSparseChunker() = default;

bool TSparseChunker::HasRecord(long column, long row) const { return fCounts.count(Key(column, row)) != 0; }

void TSparseChunker::Set(long column, long row) {
  // Adding one chunk to a shortcut selection drops that selection; the list starts again with this
  // chunk only.
  if (fAllSelected || fRectangleMode) ClearAllChunks();
  // Checked before the seed, bounds, list and counts change, so a refused record leaves the full
  // list as it was.
  if (fChunks.size() >= kMaximumRecords) Throw_(err_AssertFailed);
  NoteSeedSet(column, row);
  GrowBounds(column, row);
  fChunks.push_back(TSetChunk{static_cast<SInt32>(column), static_cast<SInt32>(row)});
  ++fCounts[Key(column, row)];
}

bool TSparseChunker::IsChunkSet(long column, long row) {
  if (fAllSelected) return true;
  // VPoint takes the row first, as v, and the column second, as h.
  bool const inBounds = fChunkBounds.Contains(VPoint(static_cast<SInt32>(row), static_cast<SInt32>(column)));
  if (fRectangleMode) return inBounds;
  if (!inBounds) return false;
  if (row == 0 || row == fNumberOfDec - 1) {
    bool const cap = row == 0 ? fNorthPoleSet != 0 : fSouthPoleSet != 0;
    // A cap is one chunk shared by all columns, so it answers at a single column: a multiple of
    // fNumberOfRa less than one turn past the left bound. With 24 columns and left at -5 the limit
    // is 19, so column 0 answers and column 24 does not.
    return column % fNumberOfRa == 0 && cap && column < fNumberOfRa + long(fChunkBounds.left);
  }
  return HasRecord(column, row);
}

bool TSparseChunker::UnSetChunk(long column, long row) {
  // The shortcut states hold no single records to remove: the answer only tells whether the chunk
  // is selected, and the selection stays whole.
  if (fAllSelected) return true;
  if (fRectangleMode)
    return fChunkBounds.Contains(VPoint(static_cast<SInt32>(row), static_cast<SInt32>(column)));
  if (row == 0 || row == fNumberOfDec - 1) {
    UInt8& cap = row == 0 ? fNorthPoleSet : fSouthPoleSet;
    if (column % fNumberOfRa == 0 && cap != 0) {
      cap = 0;
      return true;
    }
    return false;
  }
  auto const found = fCounts.find(Key(column, row));
  if (found == fCounts.end()) return false;
  // One call takes away one duplicate, so a chunk added twice stays set until the second call. A
  // count of zero must be erased because HasRecord looks only for the key's presence.
  if (--found->second == 0) fCounts.erase(found);
  auto const record = std::find_if(fChunks.begin(), fChunks.end(), [column, row](TSetChunk const& c) {
    return c.fColumn == column && c.fRow == row;
  });
  if (record != fChunks.end()) fChunks.erase(record);
  return true;
}

void TSparseChunker::SelectAllChunks() {
  // Must come first, since it resets the flags and bounds set below.
  ClearAllChunks();
  fNorthPoleSet = 1;
  fSouthPoleSet = 1;
  fAllSelected = 1;
  fChunkBounds = VRect(0, 0, fNumberOfDec, fNumberOfRa);
}

void TSparseChunker::ClearAllChunks() {
  fRectangleMode = 0;
  fNorthPoleSet = 0;
  fSouthPoleSet = 0;
  fAllSelected = 0;
  fChunks.clear();
  fChunks.reserve(kReservedRecords);
  fCounts.clear();
  MakeBoundsEmpty();
}

void TSparseChunker::SelectRectangleOfChunks(double topDec, double bottomDec, double firstLon, double lastLon) {
  ClearAllChunks();
  ChunkRectangle const cells =
      GetChunkRectangle(fNumberOfRa, fNumberOfDec, topDec, bottomDec, firstLon, lastLon);
  fChunkBounds = cells.Bounds();
  fRectangleMode = 1;
}

void TSparseChunker::SortRecords() {
  TSetPointComparator const& order = TSetPointComparator::sSetPointComparator;
  std::stable_sort(fChunks.begin(), fChunks.end(), [&](TSetChunk const& a, TSetChunk const& b) {
    return order.Compare(&a, &b, sizeof(TSetChunk), sizeof(TSetChunk)) < 0;
  });
}

void TSparseChunker::RationalizeChunks() {
  // The shortcut states have no records to sort or tidy.
  if (fAllSelected || fRectangleMode) return;
  SortRecords();
  TChunkerBase::RationalizeChunks();
  // Sorted again so that the list ends in order whatever the base pass did to it.
  SortRecords();
}

bool TSparseChunker::PickerPoint2Window(long column, long row, FPoint& out) {
  return SkyPickerPoint2Window(column, row, out);
}

bool TSparseChunker::Window2PickerPoint(FPoint const& where, VPoint& out) { return SkyWindow2PickerPoint(where, out); }

bool TSparseChunker::PointToWindowFloat(TCartesian const& direction, FPoint& out) {
  return SkyPointToWindowFloat(direction, out);
}

bool TSparseChunker::GetPickerPointOnSphereInArea(VRect area, VPoint& seed) {
  return SkyGetPickerPointOnSphereInArea(area, seed);
}
