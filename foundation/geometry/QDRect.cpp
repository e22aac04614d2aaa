/*
 * Edge-by-edge arithmetic on 16-bit points and rectangles, where only the overlap tests the order
 * of its resulting edges; after other operations a caller can use Valid or Validate.
 */
#include "foundation/geometry/QDRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

SInt16 ClampToSInt16(double value) {
  // NaN fails both range tests below, and casting it or an out-of-range double to an integer is
  // undefined, so these cases return before the cast.
  if (std::isnan(value)) return -32768;
  double const t = std::trunc(value);
  if (t <= -32768.0) return -32768;
  if (t >= 32767.0) return 32767;
  return static_cast<SInt16>(t);
}

QDPoint operator+(QDPoint const& a, QDPoint const& b) { return QDPoint(a.v + b.v, a.h + b.h); }

QDPoint operator-(QDPoint const& a, QDPoint const& b) { return QDPoint(a.v - b.v, a.h - b.h); }

QDRect& QDRect::operator+=(QDPoint const& p) {
  top += p.v;
  bottom += p.v;
  left += p.h;
  right += p.h;
  return *this;
}

// More than half the height inverts the rectangle: top 0 and bottom 10 with v = 6 give 6 and 4.
// Negative values enlarge it.
void QDRect::Inset(QDPoint const& p) {
  top += p.v;
  left += p.h;
  bottom -= p.v;
  right -= p.h;
}

QDRect QDRect::operator&(QDRect const& other) const {
  QDRect const r(std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                 std::min(right, other.right));
  // Disjoint spans 0 to 10 and 20 to 30 give top 20 and bottom 10, which Valid rejects.
  return r.Valid() ? r : QDRect();
}

// A zero rectangle is not skipped: joined with (5, 5, 10, 10) it gives (0, 0, 10, 10).
QDRect QDRect::operator|(QDRect const& other) const {
  return QDRect(std::min(top, other.top), std::min(left, other.left), std::max(bottom, other.bottom),
                std::max(right, other.right));
}

void QDRect::Validate() {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
}

bool QDRect::Contains(QDRect const& other) const {
  return other.top >= top && other.left >= left && other.bottom <= bottom && other.right <= right;
}

QDPoint QDRect::operator[](PointSelector corner) const {
  switch (corner) {
    case kBottomRight:
      return QDPoint(bottom, right);
    case kTopRight:
      return QDPoint(top, right);
    case kBottomLeft:
      return QDPoint(bottom, left);
    case kTopLeft:
    default:
      return QDPoint(top, left);
  }
}

Rect QDRect::ToRect() const {
  Rect r;
  r.top = top;
  r.left = left;
  r.bottom = bottom;
  r.right = right;
  return r;
}
