#pragma once
// A chunk set kept as a list of chunk records, with two shortcuts: every chunk, and the
// chunks of a rectangle. Suits fine grids of which only a few chunks are in view (the guide
// layers size theirs from the field of view). At most 10001 records are held; one more is
// refused with 'asrt'. Records of the cap rows may be added but are never consulted: the
// caps answer from their flags.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "projection/TChunkerBase.h"
#include "projection/TSetPointComparator.h"

class TSparseChunker : public TChunkerBase {
 public:
  static constexpr std::size_t kMaximumRecords = 10001;

  TSparseChunker(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface);
  ~TSparseChunker() override;

  bool IsChunkSet(long column, long row) override;
  void SelectAllChunks() override;
  void SelectRectangleOfChunks(double topDec, double bottomDec, double firstLon, double lastLon) override;
  void ClearAllChunks() override;
  bool UnSetChunk(long column, long row) override;
  void RationalizeChunks() override;
  void Set(long column, long row) override;

  bool PickerPoint2Window(long column, long row, FPoint& out) override;
  bool Window2PickerPoint(FPoint const& where, VPoint& out) override;
  bool PointToWindowFloat(TCartesian const& direction, FPoint& out) override;
  bool GetPickerPointOnSphereInArea(VRect area, VPoint& seed) override;

  // The records, in the order added until RationalizeChunks sorts them.
  std::vector<TSetChunk> const& GetChunks() const { return fChunks; }
  bool IsAllSelected() const { return fAllSelected != 0; }
  bool IsRectangleMode() const { return fRectangleMode != 0; }

 private:
  static std::uint64_t Key(long column, long row) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
  }
  bool HasRecord(long column, long row) const;
  void SortRecords();

  std::vector<TSetChunk> fChunks;
  // How many records each chunk has (duplicates are allowed), for lookups that stay quick
  // however long the list grows.
  std::unordered_map<std::uint64_t, int> fCounts;
  UInt8 fAllSelected = 0;
  UInt8 fRectangleMode = 0;
};
