#pragma once
// 16-bit plane points and rectangles with the layout of QuickDraw's Point and Rect:
// vertical before horizontal, v growing downward and h to the right. Containment of a
// point is half-open: top <= v < bottom and left <= h < right.

#include <cstdint>

#include "platform/MacTypes.h"

// Which corner of a rectangle.
enum PointSelector : std::int32_t { kTopLeft = 0, kBottomRight = 1, kTopRight = 2, kBottomLeft = 3 };

struct QDPoint {
  constexpr QDPoint() : v(0), h(0) {}
  constexpr QDPoint(SInt16 inV, SInt16 inH) : v(inV), h(inH) {}

  SInt16 v;
  SInt16 h;
};

QDPoint operator+(QDPoint const& a, QDPoint const& b);
QDPoint operator-(QDPoint const& a, QDPoint const& b);
inline bool operator==(QDPoint const& a, QDPoint const& b) { return a.v == b.v && a.h == b.h; }
inline bool operator!=(QDPoint const& a, QDPoint const& b) { return !(a == b); }

struct QDRect {
  constexpr QDRect() : top(0), left(0), bottom(0), right(0) {}
  constexpr QDRect(SInt16 inTop, SInt16 inLeft, SInt16 inBottom, SInt16 inRight)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}

  // Offsets top and bottom by p.v, left and right by p.h.
  QDRect& operator+=(QDPoint const& p);
  // top += v, left += h, bottom -= v, right -= h.
  void Inset(QDPoint const& p);
  // The overlap; the zero rectangle when there is none (a zero-width or zero-height
  // overlap is kept).
  QDRect operator&(QDRect const& other) const;
  // The smaller top and left, the larger bottom and right.
  QDRect operator|(QDRect const& other) const;
  bool Empty() const { return right <= left || bottom <= top; }
  bool Valid() const { return left <= right && top <= bottom; }
  // Swaps top and bottom, left and right, where they are the wrong way round.
  void Validate();
  // The height for selector 0, the width otherwise.
  SInt16 GetLength(signed char selector) const { return selector == 0 ? bottom - top : right - left; }
  bool Contains(QDPoint const& p) const { return top <= p.v && p.v < bottom && left <= p.h && p.h < right; }
  // The other rectangle lies inside this one, edges included.
  bool Contains(QDRect const& other) const;
  QDPoint operator[](PointSelector corner) const;
  Rect ToRect() const;

  SInt16 top;
  SInt16 left;
  SInt16 bottom;
  SInt16 right;
};

inline bool operator==(QDRect const& a, QDRect const& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline bool operator!=(QDRect const& a, QDRect const& b) { return !(a == b); }

inline constexpr QDRect kZeroSizeQDRect{0, 0, 0, 0};

// Conversions into 16 bits truncate toward zero and clamp to [-32768, 32767]; NaN gives -32768.
SInt16 ClampToSInt16(double value);
