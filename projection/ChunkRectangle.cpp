/*
 * Scales longitudes and declinations to grid units and truncates them to cell indices.
 */
#include "projection/ChunkRectangle.h"

#include "foundation/geometry/MathUtilities.h"

VRect ChunkRectangle::Bounds() const {
  return VRect(static_cast<SInt32>(top), static_cast<SInt32>(first), static_cast<SInt32>(bottom + 1),
               static_cast<SInt32>(last + 1));
}

ChunkRectangle GetChunkRectangle(long nRA, long nDec, double topDec, double bottomDec, double firstLon,
                                 double lastLon) {
  auto toColumn = [nRA](double longitude) {
    long c = static_cast<long>(longitude * nRA / k2Pi);
    return c < 0 ? c + nRA : c;
  };
  auto toRow = [nDec](double declination) {
    // The south pole gives nDec, one past the last row, and the clamp brings it back.
    long const r = static_cast<long>(nDec * (0.5 - declination / kPi));
    return ConstrainInt32ToRange(r, 0, nDec - 1);
  };
  ChunkRectangle cells;
  cells.first = toColumn(firstLon);
  cells.last = toColumn(lastLon);
  // With 360 columns, 350 and 10 become 350 and 370, so first never exceeds last.
  if (cells.last < cells.first) cells.last += nRA;  // the range crosses longitude 0 eastwards
  cells.top = toRow(topDec);
  cells.bottom = toRow(bottomDec);
  return cells;
}
