#pragma once
// The software resampler of the drawing paths without OpenGL: a rectangle of a source pixel
// map copied onto a parallelogram (or a triangle) of a destination pixel map, under the
// affine map fixed by three corresponding corners, one destination row at a time, in 8, 16
// or 32-bit pixels. Points are (v, h) in each map's own coordinates (its bounds).
//
// Modes: 100 copy, 200 keyed copy (the key colour is transparent), 400 add (saturating; the
// factor, 16.16, scales the source and counts as 1.0 above it; at 8 bits as 200), 500 dim
// (the pixel dimmers with the factor; 16 and 32 bits only). Other modes and depths draw
// nothing. Per pixel the arithmetic is integer: 16.16 source coordinates stepped by
// constant increments. Source pixels outside the source are never read and destination
// pixels outside the destination's bounds are never written.

#include "foundation/geometry/FRect.h"
#include "platform/QuickDraw.h"

// The affine map taking a to A, b to B and c to C, as m0..m5 of
//   h' = m0 h + m1 v + m2,   v' = m3 h + m4 v + m5.
// Not usable (coefficients unset) when a, b, c are collinear (|determinant| < 1e-12) or a
// coefficient lies outside -32000..32000.
struct TMatrixFloat3By3For2DGraphics {
  TMatrixFloat3By3For2DGraphics(FPoint const& a, FPoint const& b, FPoint const& c, FPoint const& A, FPoint const& B,
                                FPoint const& C);
  bool fUsable = false;
  double m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
};

enum : short { kBlastCopy = 100, kBlastKeyed = 200, kBlastRecolour = 300, kBlastAdd = 400, kBlastDim = 500 };

void AffineBlastFromRect(PixMapHandle source, PixMapHandle destination, FPoint const& s1, FPoint const& s2,
                         FPoint const& s3, FPoint const& d1, FPoint const& d2, FPoint const& d3, unsigned long key,
                         short mode, long factor, bool triangleOnly);
