#pragma once
// The software resampler of the drawing paths without OpenGL: a rectangle of a source pixel
// map copied onto a parallelogram (or a triangle) of a destination pixel map, under the
// affine map fixed by three corresponding corners, one destination row at a time, in 8, 16
// or 32-bit pixels. Points are (v, h) in each map's own coordinates (its bounds).
//
// Modes: 100 copy, 200 keyed copy (the key colour is transparent), 300 recolour (a
// destination pixel of the tint colour under a source pixel that is not the key becomes the
// replacement), 400 add (saturating; the factor, 16.16, scales the source and counts as 1.0
// above it; at 8 bits as 200), 500 dim (the pixel dimmers with the factor, or with a tint
// colour the tint rule), 600 shade (as 500 with a factor from the brightness plane through
// d1, d2, d3, whose vertex brightnesses are the top three bytes of the factor argument).
// 500 and 600 are refused at 8 bits; other modes draw nothing. With interpolated blits
// preferred, 400 and 600 (without a tint) sample the source bilinearly. Per pixel the
// arithmetic is integer: 16.16 source coordinates stepped by constant increments, 14-bit
// bilinear weights. Source pixels outside the source are never read and destination pixels
// outside the destination's bounds are never written.
//
// The program's own drawing blasts in copy mode only: rotated labels drawn without OpenGL
// (TAngledStringDrawer). The other modes are the software forms of the drawer's state sets
// (TOpenGLDrawer::OpenGLToTransferMode) for a picture drawn without OpenGL; every picture
// here is drawn through OpenGL, so they are kept for that path and held by their tests.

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

enum : short {
  kBlastCopy = 100,
  kBlastKeyed = 200,
  kBlastRecolour = 300,
  kBlastAdd = 400,
  kBlastDim = 500,
  kBlastShade = 600
};

// replacement: the pixel mode 300 writes; tint: the colour mode 300 replaces, and the tint of
// modes 500 and 600 (0: none). Pixel values in the destination's format.
void AffineBlastFromRect(PixMapHandle source, PixMapHandle destination, FPoint const& s1, FPoint const& s2,
                         FPoint const& s3, FPoint const& d1, FPoint const& d2, FPoint const& d3, unsigned long key,
                         short mode, long factor, unsigned long replacement, unsigned long tint, bool triangleOnly);

// The application's preference for interpolated blits (false: nearest pixel), read once at
// the start of each blast.
void SetInterpolatedBlits(bool on);
bool GetInterpolatedBlits();
