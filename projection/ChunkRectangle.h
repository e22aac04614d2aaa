#pragma once
// The chunk grid cells covered by a declination band and a longitude range, shared by the
// bitmap and the sparse chunkers' rectangle selection (internal to the projection library).

#include "foundation/geometry/VRect.h"

// Cells in rows top..bottom and columns first..last of an nRA x nDec grid. Columns may run
// past nRA - 1 when the range crosses longitude 0 eastwards (last < first before the
// wrap); rows are clamped to the grid.
struct ChunkRectangle {
  long top;
  long bottom;
  long first;
  long last;

  // The bounds as a rectangle with exclusive bottom and right.
  VRect Bounds() const;
};

// Declinations and longitudes in radians; row 0 is the north edge.
ChunkRectangle GetChunkRectangle(long nRA, long nDec, double topDec, double bottomDec, double firstLon,
                                 double lastLon);
