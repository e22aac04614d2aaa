/*
 * Holds the selection as one bit per wrapped column and row, so marking or testing a chunk is an
 * index and a mask. Set marks chunks and grows the bounds with the column it was given;
 * RationalizeChunks then leaves each chunk one copy inside those bounds and tightens them. A pole
 * row has two records: its bits, which Set and RationalizeChunks work on, and its cap flag, by
 * which IsChunkSet answers. The corner cache is separate from the bits and is reset as a whole.
 */
#include "projection/TBitMapChunker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "foundation/geometry/MathUtilities.h"
#include "platform/LException.h"
#include "projection/ChunkRectangle.h"

// The base constructor runs first and refuses bad sizes, so the row size is computed from at least
// one column. With nRA = 24 a row has 72 bits: 71 / 16 + 1 = 5 words, or 10 bytes, the last 8 bits
// being padding.
TBitMapChunker::TBitMapChunker(CoordinateSystemEnum system, long nRA, long nDec, TChunkedDI* dataInterface)
    : TChunkerBase(system, nRA, nDec, dataInterface),
      fRowBytes(static_cast<SInt32>(2 * ((3 * nRA - 1) / 16 + 1))) {
  try {
    fBits.assign(static_cast<std::size_t>(fRowBytes) * static_cast<std::size_t>(nDec), 0);
  } catch (std::bad_alloc const&) {
    Throw_(err_NilPointer);
  }
}

TBitMapChunker::~TBitMapChunker() = default;

QDRect TBitMapChunker::GetBitMapBounds() const {
  return QDRect(0, 0, static_cast<SInt16>(fNumberOfDec), static_cast<SInt16>(fNumberOfRaWrapped));
}

bool TBitMapChunker::GetBit(long column, long row) const {
  if (column < 0 || column >= fNumberOfRaWrapped || row < 0 || row >= fNumberOfDec) return false;
  // Column 10 is bit 2 of the row's second byte: 10 / 8 = 1 and 0x80 >> 2 = 0x20.
  std::size_t const index = static_cast<std::size_t>(row) * static_cast<std::size_t>(fRowBytes) + column / 8;
  return (fBits[index] & (0x80 >> (column % 8))) != 0;
}

void TBitMapChunker::SetBit(long column, long row, bool on) {
  if (column < 0 || column >= fNumberOfRaWrapped || row < 0 || row >= fNumberOfDec) return;
  std::size_t const index = static_cast<std::size_t>(row) * static_cast<std::size_t>(fRowBytes) + column / 8;
  unsigned char const mask = static_cast<unsigned char>(0x80 >> (column % 8));
  if (on)
    fBits[index] |= mask;
  else
    fBits[index] &= static_cast<unsigned char>(~mask);
}

void TBitMapChunker::Set(long column, long row) {
  NoteSeedSet(column, row);
  // The bounds take the column as given, not reduced, so a region crossing longitude 0 stays one
  // run instead of spreading over the whole grid.
  GrowBounds(column, row);
  long const c = ReduceColumn(column);
  SetBit(c, row, true);
  SetBit(c + fNumberOfRa, row, true);
  SetBit(c + 2 * fNumberOfRa, row, true);
}

bool TBitMapChunker::IsChunkSet(long column, long row) {
  if (row == 0 || row == fNumberOfDec - 1) {
    bool const cap = row == 0 ? fNorthPoleSet != 0 : fSouthPoleSet != 0;
    // With nRA = 24 and a left edge of 20, a set cap answers at column 24 but not at 48, since 48
    // is not below 44. While the cap flag is 0 the row answers false even where its bits are set.
    return column % fNumberOfRa == 0 && cap && column < fNumberOfRa + long(fChunkBounds.left);
  }
  return GetBit(column, row);
}

bool TBitMapChunker::UnSetChunk(long column, long row) {
  long const c = ReduceColumn(column);
  bool any = false;
  for (long copy : {c, c + fNumberOfRa, c + 2 * fNumberOfRa}) {
    // Only the read is skipped once a set copy is found; the clearing below still runs for all
    // three.
    any = any || GetBit(copy, row);
    SetBit(copy, row, false);
  }
  if (row == 0 || row == fNumberOfDec - 1) {
    UInt8& cap = row == 0 ? fNorthPoleSet : fSouthPoleSet;
    if (column % fNumberOfRa == 0 && cap != 0 && column < fNumberOfRa + long(fChunkBounds.left)) {
      cap = 0;
      return true;
    }
    return false;
  }
  return any;
}

void TBitMapChunker::SelectAllChunks() {
  fChunkBounds = VRect(0, 0, fNumberOfDec, fNumberOfRa);
  // This sets the padding bits too, which GetBit never reads because it checks the column against
  // the wrapped count.
  std::fill(fBits.begin(), fBits.end(), 0xFF);
  fNorthPoleSet = 1;
  fSouthPoleSet = 1;
}

void TBitMapChunker::ClearAllChunks() {
  MakeBoundsEmpty();
  fNorthPoleSet = 0;
  fSouthPoleSet = 0;
  std::fill(fBits.begin(), fBits.end(), 0);
}

void TBitMapChunker::SelectRectangleOfChunks(double topDec, double bottomDec, double firstLon, double lastLon) {
  ClearAllChunks();
  ChunkRectangle const cells =
      GetChunkRectangle(fNumberOfRa, fNumberOfDec, topDec, bottomDec, firstLon, lastLon);
  fChunkBounds = cells.Bounds();
  // Unlike Set, this marks a single copy of each column; both end indices are inclusive.
  for (long row = cells.top; row <= cells.bottom; ++row)
    for (long column = cells.first; column <= cells.last; ++column) SetBit(column, row, true);
}

void TBitMapChunker::RationalizeChunks() {
  long smallest = std::numeric_limits<long>::max();
  long largest = std::numeric_limits<long>::min();
  for (long row = fChunkBounds.top; row < fChunkBounds.bottom; ++row) {
    for (long column = fChunkBounds.left; column < fChunkBounds.right; ++column) {
      // The scan runs from left to right and clears the other copies at once, so the leftmost set
      // copy within the bounds survives. It reads bits rather than IsChunkSet, so the pole rows
      // are thinned like the others.
      if (!GetBit(column, row)) continue;
      long const c = ReduceColumn(column);
      for (long copy : {c, c + fNumberOfRa, c + 2 * fNumberOfRa})
        if (copy != column) SetBit(copy, row, false);
      smallest = std::min(smallest, column);
      largest = std::max(largest, column);
    }
  }
  if (smallest <= largest) {
    fChunkBounds.left = static_cast<SInt32>(smallest);
    fChunkBounds.right = static_cast<SInt32>(largest + 1);
  } else {
    // Only the columns become empty; the rows stay, because SelectChunks derives the cap flags
    // from them afterwards.
    fChunkBounds.left = kEmptyLow;
    fChunkBounds.right = kEmptyHigh;
  }
}

void TBitMapChunker::SetUpWindowPointCache() {
  std::size_t const entries =
      static_cast<std::size_t>(fNumberOfDec + 1) * static_cast<std::size_t>(fNumberOfRa + 1);
  try {
    // The size depends on the grid alone, so later frames reuse the memory and merely reset each
    // entry to unknown.
    if (fWindowPointCache.size() != entries) fWindowPointCache.assign(entries, QDPoint(0, 0));
    else std::fill(fWindowPointCache.begin(), fWindowPointCache.end(), QDPoint(0, 0));
  } catch (std::bad_alloc const&) {
    fWindowPointCache.clear();
    Throw_(err_NilPointer);
  }
}

void TBitMapChunker::TearDownWindowPointCache() {
  // Clearing alone would keep the capacity, hence the request to release it.
  fWindowPointCache.clear();
  fWindowPointCache.shrink_to_fit();
}
