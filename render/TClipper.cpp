#include "render/TClipper.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/VRect.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

TClipper gClipper;

namespace {

// Enough for any segment: each pass puts the moved end on a border line. Floating-point
// rounding can leave an end a hair outside; after this many passes the clipping gives up.
constexpr int kMostPasses = 8;

struct Slope {
  double s;
  bool verticalPerHorizontal;  // s is dv/dh; otherwise dh/dv
};

Slope SlopeOf(FPoint const& a, FPoint const& b) {
  const double dv = double(b.v) - a.v, dh = double(b.h) - a.h;
  if (std::fabs(dh) > std::fabs(dv)) return {dv / dh, true};
  if (std::fabs(dh) < std::fabs(dv)) return {dh / dv, false};
  const bool sameSign = (dv >= 0 && dh >= 0) || (dv < 0 && dh < 0);
  return {sameSign ? 1.0 : -1.0, true};
}

void PenColourAndWidth(TOpenGLColour& colour, float& width) {
  colour.LoadForeGroundQDColour();
  PenState pen;
  gGDI.GetPenState(&pen);
  width = float(pen.pnSize.v + pen.pnSize.h) / 2.0f;
}

void DrawSegment(FPoint const& a, FPoint const& b) {
  TOpenGLColour colour;
  float width;
  PenColourAndWidth(colour, width);
  gGDI.LineTo(a, b, colour, width, 0);
}

}  // namespace

void TClipper::SetClipRect(VRect const& r) {
  fBottom = float(r.bottom);
  fTop = float(r.top);
  fRight = float(r.right);
  fLeft = float(r.left);
}

short TClipper::RegionCode(FPoint const& p) const {
  short code = 0;
  if (p.v > fBottom) code = 8;
  else if (p.v < fTop) code = 4;
  if (p.h > fRight) code += 2;
  else if (p.h < fLeft) code += 1;
  return code;
}

namespace {

// The point where the segment from a to b crosses the border of the first bit of code,
// testing 8, 4, 2, 1 in that order.
FPoint Intersection(TClipper const& clipper, FPoint const& a, FPoint const& b, short code) {
  const Slope slope = SlopeOf(a, b);
  const FRect bounds = clipper.GetClipRect();
  double v, h;
  if (code & (8 | 4)) {
    v = (code & 8) ? bounds.bottom : bounds.top;
    h = slope.verticalPerHorizontal ? a.h + (v - a.v) / slope.s : a.h + slope.s * (v - a.v);
  } else {
    h = (code & 2) ? bounds.right : bounds.left;
    v = slope.verticalPerHorizontal ? a.v + slope.s * (h - a.h) : a.v + (h - a.h) / slope.s;
  }
  return FPoint(float(v), float(h));
}

}  // namespace

void TClipper::LineTo(FPoint const& from, FPoint const& to, TOpenGLColour const& colour, float width,
                      unsigned short stipple) {
  FPoint a = from, b = to;  // copies first: from may be the current point itself
  fCurrentPoint = to;
  short ca = RegionCode(a), cb = RegionCode(b);
  for (int pass = 0; pass <= kMostPasses; ++pass) {
    if (ca == 0 && cb == 0) {
      gGDI.LineTo(a, b, colour, width, stipple);
      return;
    }
    if (ca != 0 && (ca & cb) != 0) return;
    const bool moveA = ca != 0;
    FPoint p = Intersection(*this, a, b, moveA ? ca : cb);
    // Clipped ends lie on whole pixels.
    p = FPoint(std::trunc(p.v), std::trunc(p.h));
    if (moveA) {
      a = p;
      ca = RegionCode(a);
    } else {
      b = p;
      cb = RegionCode(b);
    }
  }
}

void TClipper::LineTo(FPoint const& b) {
  TOpenGLColour colour;
  float width;
  PenColourAndWidth(colour, width);
  LineTo(fCurrentPoint, b, colour, width, 0);
}

void TClipper::RegionLineTo(FPoint const& to) {
  FPoint a = fCurrentPoint, b = to;
  const FPoint target = to;
  fCurrentPoint = to;
  short ca = RegionCode(a), cb = RegionCode(b);
  bool checkEnds = true;  // false when b was just moved and is still outside
  for (int pass = 0; pass <= kMostPasses; ++pass) {
    if (checkEnds) {
      if (ca == 0 && cb == 0) {
        DrawSegment(a, b);
        return;
      }
      if (ca != 0 && (ca & cb) != 0) {
        DrawCollapsed(a, b);
        return;
      }
    }
    checkEnds = true;
    if (ca != 0) {
      const FPoint moved = Intersection(*this, a, b, ca);
      DrawCollapsed(a, moved);
      a = moved;
      ca = RegionCode(a);
      continue;
    }
    b = Intersection(*this, a, b, cb);
    cb = RegionCode(b);
    if (cb != 0) {
      checkEnds = false;
      continue;
    }
    DrawSegment(a, b);
    DrawCollapsed(b, target);
    return;
  }
  // Rounding kept an end outside: what is left runs along the border.
  DrawCollapsed(a, target);
}

void TClipper::DrawCollapsed(FPoint const& a, FPoint const& b) {
  FPoint p = a, q = b;
  ConstrainFloatToRange(p.v, fTop, fBottom);
  ConstrainFloatToRange(p.h, fLeft, fRight);
  ConstrainFloatToRange(q.v, fTop, fBottom);
  ConstrainFloatToRange(q.h, fLeft, fRight);
  DrawSegment(p, q);
}
