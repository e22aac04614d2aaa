#pragma once
// Float plane points and rectangles (window, texture and chart geometry), vertical before
// horizontal (QuickDraw order): v grows downward, h to the right.

#include "platform/MacTypes.h"

struct VPoint;
struct VRect;
struct QDRect;

struct FPoint {
  constexpr FPoint() : v(0.0f), h(0.0f) {}
  constexpr FPoint(float inV, float inH) : v(inV), h(inH) {}

  FPoint& operator+=(FPoint const& p) {
    v += p.v;
    h += p.h;
    return *this;
  }
  FPoint& operator-=(FPoint const& p) {
    v -= p.v;
    h -= p.h;
    return *this;
  }
  FPoint Copy() const { return *this; }
  void Assign(VPoint const& p);
  // Divides both components by the length, or leaves the zero point alone.
  void Normalize();
  // Truncated toward zero and clamped to 16 bits; NaN gives -32768.
  Point ToPoint() const;

  static double GetDistance(FPoint const& a, FPoint const& b);

  float v;
  float h;
};

inline FPoint operator+(FPoint const& a, FPoint const& b) { return FPoint(a.v + b.v, a.h + b.h); }
inline FPoint operator-(FPoint const& a, FPoint const& b) { return FPoint(a.v - b.v, a.h - b.h); }
inline bool operator==(FPoint const& a, FPoint const& b) { return a.v == b.v && a.h == b.h; }
inline bool operator!=(FPoint const& a, FPoint const& b) { return !(a == b); }
// Both components no greater (false when either is not a number).
inline bool operator<=(FPoint const& a, FPoint const& b) { return a.v <= b.v && a.h <= b.h; }

double DistanceBetweenFPoints(FPoint const& a, FPoint const& b);

struct FRect {
  constexpr FRect() : top(0.0f), left(0.0f), bottom(0.0f), right(0.0f) {}
  constexpr FRect(float inTop, float inLeft, float inBottom, float inRight)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}
  FRect(VRect const& r);
  FRect(Rect const& r);
  FRect(QDRect const& r);

  void Assign(VRect const& r);

  FRect& operator+=(FPoint const& p);
  FRect& operator-=(FPoint const& p);
  FRect operator-(FPoint const& p) const;
  void Inset(FPoint const& p);
  // The overlap; the zero rectangle when there is none or a field is not a number (a
  // zero-width or zero-height overlap is kept).
  FRect operator&(FRect const& other) const;
  FRect operator|(FRect const& other) const;
  bool Empty() const { return right <= left || bottom <= top; }
  void Validate();
  // The height for selector 0, the width otherwise.
  float GetLength(signed char selector) const { return selector == 0 ? bottom - top : right - left; }
  // The other rectangle lies inside this one, edges included.
  bool Contains(FRect const& other) const;
  // Clamped to 16 bits.
  Rect ToRect() const;

  // (height, width).
  FPoint GetSize() const { return FPoint(bottom - top, right - left); }
  FPoint GetCentrePoint() const;
  // Moves this rectangle, keeping its size, so that its centre is other's centre.
  void MatchCentrePoint(FRect const& other);
  // 8 below, 4 above, plus 2 right, 1 left; 0 inside or on an edge.
  short GetTicTacRegion(FPoint const& p) const;
  // Clips the segment from a to b to this rectangle: the number of crossings written to
  // p1 (the first) and p2 (any later one). Both ends in the same one of the nine regions
  // give 0, or 2 (outputs untouched) with countInside when that region is the inside.
  short FindIntersections(FPoint const& a, FPoint const& b, FPoint& p1, FPoint& p2, unsigned char countInside) const;
  // Scales (keeping top, left and the proportions) to fit target when `always` is set or
  // this rectangle is taller or wider than target; then centres it in target when asked.
  FRect& ScaleToFit(FRect const& target, unsigned char centre, unsigned char always);
  // Shrinks to fit target, then moves the rectangle inside it.
  FRect& ConstrainWithin(FRect const& target, unsigned char centre);

  float top;
  float left;
  float bottom;
  float right;
};

inline bool operator==(FRect const& a, FRect const& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator!=(FRect const& a, FRect const& b) { return !(a == b); }
