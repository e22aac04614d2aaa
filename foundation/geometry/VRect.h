#pragma once
// 32-bit integer plane points and rectangles, vertical before horizontal (QuickDraw order).
// Containment of a point is half-open: top <= v < bottom and left <= h < right.

#include <cstdint>

#include "foundation/geometry/QDRect.h"
#include "platform/MacTypes.h"

struct FPoint;
struct FRect;

struct VPoint {
  constexpr VPoint() : v(0), h(0) {}
  constexpr VPoint(SInt32 inV, SInt32 inH) : v(inV), h(inH) {}

  // Each field truncated toward zero (saturating; NaN gives the most negative value).
  void Assign(FPoint const& p);
  // Clamped to 16 bits.
  Point ToPoint() const;

  SInt32 v;
  SInt32 h;
};

inline bool operator==(VPoint const& a, VPoint const& b) { return a.v == b.v && a.h == b.h; }
inline bool operator!=(VPoint const& a, VPoint const& b) { return !(a == b); }

struct VRect {
  constexpr VRect() : top(0), left(0), bottom(0), right(0) {}
  constexpr VRect(SInt32 inTop, SInt32 inLeft, SInt32 inBottom, SInt32 inRight)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}
  VRect(Rect const& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}
  VRect(QDRect const& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}

  // Each field truncated toward zero.
  void Assign(FRect const& r);

  VRect& operator+=(VPoint const& p);
  void Inset(VPoint const& p);
  // The overlap; the zero rectangle when there is none (a zero-width or zero-height
  // overlap is kept).
  VRect operator&(VRect const& other) const;
  bool Empty() const { return right <= left || bottom <= top; }
  bool Valid() const { return left <= right && top <= bottom; }
  // The height for selector 0, the width otherwise.
  SInt32 GetLength(signed char selector) const { return selector == 0 ? bottom - top : right - left; }
  bool Contains(VPoint const& p) const { return top <= p.v && p.v < bottom && left <= p.h && p.h < right; }
  VPoint operator[](PointSelector corner) const;
  // Clamped to 16 bits.
  Rect ToRect() const;

  // Clips the segment from a to b to this rectangle: the number of crossings written to
  // p1 (the first) and p2 (any later one). Both ends in the same one of the nine regions
  // give 0, or 2 (outputs untouched) with countInside when that region is the inside.
  short FindIntersections(VPoint const& a, VPoint const& b, VPoint& p1, VPoint& p2, unsigned char countInside) const;

  SInt32 top;
  SInt32 left;
  SInt32 bottom;
  SInt32 right;
};

inline bool operator==(VRect const& a, VRect const& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator!=(VRect const& a, VRect const& b) { return !(a == b); }

// Region code of p against r: 8 below, 4 above, plus 2 right, 1 left; 0 inside or on an edge.
short GetTicTacRegion(VPoint const& p, VRect const& r);
