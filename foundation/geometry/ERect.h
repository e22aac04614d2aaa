#pragma once
// Double-precision plane point and rectangle. EPoint holds horizontal before vertical,
// unlike every other plane point; ERect is (top, left, bottom, right).

struct EPoint {
  constexpr EPoint() : h(0.0), v(0.0) {}
  constexpr EPoint(double inH, double inV) : h(inH), v(inV) {}

  double h;
  double v;
};

struct ERect {
  constexpr ERect() : top(0.0), left(0.0), bottom(0.0), right(0.0) {}
  constexpr ERect(double inTop, double inLeft, double inBottom, double inRight)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}

  // Half-open: top <= v < bottom and left <= h < right.
  bool Contains(EPoint const& p) const { return top <= p.v && p.v < bottom && left <= p.h && p.h < right; }
  // The overlap has positive area.
  bool Intersects(ERect const& other) const;

  double top;
  double left;
  double bottom;
  double right;
};
