/*
 * Converts points and rectangles between floating-point, 32-bit and 16-bit fields, and moves,
 * intersects and clips them. Narrowing saturates, through TruncToSInt32 from floating point and
 * ClampToSInt16 down to 16 bits. Region codes and segment clipping are left to the geometry_detail
 * helpers, which get the fields and a function that builds a VPoint.
 */
#include "foundation/geometry/VRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/SegmentClipping.h"

namespace {

// Truncates toward zero into 32 bits, saturating; NaN gives the most negative value.
SInt32 TruncToSInt32(double value) {
  if (std::isnan(value)) return INT32_MIN;
  double const t = std::trunc(value);
  // The limits are tested before the cast because converting an out-of-range double to an integer
  // is undefined.
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<SInt32>(t);
}

}  // namespace

void VPoint::Assign(FPoint const& p) {
  v = TruncToSInt32(p.v);
  h = TruncToSInt32(p.h);
}

Point VPoint::ToPoint() const {
  Point p;
  p.v = ClampToSInt16(v);
  p.h = ClampToSInt16(h);
  return p;
}

void VRect::Assign(FRect const& r) {
  top = TruncToSInt32(r.top);
  left = TruncToSInt32(r.left);
  bottom = TruncToSInt32(r.bottom);
  right = TruncToSInt32(r.right);
}

VRect& VRect::operator+=(VPoint const& p) {
  top += p.v;
  bottom += p.v;
  left += p.h;
  right += p.h;
  return *this;
}

// A positive p shrinks the rectangle and can turn it inside out: top 0 and bottom 10 inset by 6
// give 6 and 4, which Empty() reports.
void VRect::Inset(VPoint const& p) {
  top += p.v;
  left += p.h;
  bottom -= p.v;
  right -= p.h;
}

VRect VRect::operator&(VRect const& other) const {
  VRect const r(std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                std::min(right, other.right));
  // Left and right 0 to 10 against 10 to 20 give 10 to 10, which is kept; against 12 to 20 they
  // give left 12 and right 10, so the zero rectangle is returned.
  return r.Valid() ? r : VRect();
}

VPoint VRect::operator[](PointSelector corner) const {
  switch (corner) {
    case kBottomRight:
      return VPoint(bottom, right);
    case kTopRight:
      return VPoint(top, right);
    case kBottomLeft:
      return VPoint(bottom, left);
    case kTopLeft:
    default:
      return VPoint(top, left);
  }
}

Rect VRect::ToRect() const {
  Rect r;
  r.top = ClampToSInt16(top);
  r.left = ClampToSInt16(left);
  r.bottom = ClampToSInt16(bottom);
  r.right = ClampToSInt16(right);
  return r;
}

short GetTicTacRegion(VPoint const& p, VRect const& r) {
  return geometry_detail::TicTacRegion(p.v, p.h, r.top, r.left, r.bottom, r.right);
}

short VRect::FindIntersections(VPoint const& a, VPoint const& b, VPoint& p1, VPoint& p2,
                               unsigned char countInside) const {
  return geometry_detail::ClipSegment(top, left, bottom, right, a.v, a.h, b.v, b.h, GetTicTacRegion(a, *this),
                                      GetTicTacRegion(b, *this), p1, p2, countInside != 0,
                                      [](double v, double h) { return VPoint(TruncToSInt32(v), TruncToSInt32(h)); });
}
