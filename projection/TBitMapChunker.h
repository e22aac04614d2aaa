#pragma once
// A chunk set kept as a bitmap with the layout of a QuickDraw bit map: one bit for every
// wrapped column (0 .. 3 nRA - 1) of every row, rows of whole 16-bit words, most
// significant bit first. Setting a chunk sets all three copies of its column, so whichever
// copy a caller tests answers alike until RationalizeChunks keeps one. Also keeps a cache
// of the window positions of chunk corners for the frame being drawn. Abstract: how
// corners are projected is left to the grids built on it.

#include <vector>

#include "foundation/geometry/QDRect.h"
#include "projection/TChunkerBase.h"

class TBitMapChunker : public TChunkerBase {
 public:
  // Throws 'nilP' when the bits cannot be had.
  TBitMapChunker(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface);
  ~TBitMapChunker() override;

  bool IsChunkSet(long column, long row) override;
  void SelectAllChunks() override;
  void SelectRectangleOfChunks(double topDec, double bottomDec, double firstLon, double lastLon) override;
  void ClearAllChunks() override;
  bool UnSetChunk(long column, long row) override;
  void RationalizeChunks() override;
  // Empties the corner cache, making it first when there is none (throws 'nilP' when it
  // cannot be had).
  void SetUpWindowPointCache() override;
  void TearDownWindowPointCache() override;
  void Set(long column, long row) override;

  // Bytes per row of the bits: 3 nRA bits in whole 16-bit words.
  SInt32 GetRowBytes() const { return fRowBytes; }
  QDRect GetBitMapBounds() const;
  bool HasWindowPointCache() const { return !fWindowPointCache.empty(); }

 protected:
  bool GetBit(long column, long row) const;
  void SetBit(long column, long row, bool on);
  // The cached window position of picker point (column 0 .. nRA, row 0 .. nDec), whole
  // pixels; (0, 0) while unknown. Only while the cache exists.
  QDPoint& CacheEntry(long column, long row) {
    return fWindowPointCache[static_cast<std::size_t>(row) * (fNumberOfRa + 1) + column];
  }

  SInt32 fRowBytes;                     // 2 ((3 nRA - 1) / 16 + 1)
  std::vector<unsigned char> fBits;     // rowBytes x nDec
  std::vector<QDPoint> fWindowPointCache;  // (nDec + 1) x (nRA + 1), or empty
};
