#pragma once
// The region codes and the segment-against-rectangle clipping shared by FRect and VRect
// (internal to the geometry library). The clipping is computed in double; `store` turns a
// candidate into the caller's point type (a float point, or a truncated integer point),
// and the acceptance tests read the stored point.

#include <algorithm>

namespace geometry_detail {

// Region code of the point (v, h) against the rectangle, as in Cohen-Sutherland clipping:
// 8 below, 4 above, plus 2 right of it, 1 left of it; 0 inside (edges included).
template <class T>
short TicTacRegion(T v, T h, T top, T left, T bottom, T right) {
  short code = 0;
  if (v > bottom)
    code = 8;
  else if (v < top)
    code = 4;
  if (h > right)
    code += 2;
  else if (h < left)
    code += 1;
  return code;
}

template <class Point, class Store>
short ClipSegment(double top, double left, double bottom, double right, double av, double ah, double bv,
                  double bh, short ca, short cb, Point& p1, Point& p2, bool countInside, Store store) {
  double const vMin = std::min(av, bv);
  double const vMax1 = std::max(av, bv) + 1.0;
  double const hMin = std::min(ah, bh);
  double const hMax1 = std::max(ah, bh) + 1.0;
  double const bottom1 = bottom + 1.0;
  double const right1 = right + 1.0;
  // The segment's box must meet the rectangle (both widened by one unit).
  if (!(std::max(top, vMin) < std::min(bottom1, vMax1) && std::max(left, hMin) < std::min(right1, hMax1))) return 0;
  // Both ends in one region: no crossing (the regions are convex).
  if (ca == cb) return (countInside && ca == 0) ? 2 : 0;

  short found = 0;
  auto consider = [&](double v, double h) {
    Point const p = store(v, h);
    double const sv = p.v;
    double const sh = p.h;
    if (vMin <= sv && sv < vMax1 && hMin <= sh && sh < hMax1 && top <= sv && sv < bottom1 && left <= sh &&
        sh < right1) {
      if (found == 0)
        p1 = p;
      else
        p2 = p;
      ++found;
    }
  };

  if (bh == ah) {
    if (bh < left || bh >= right) return 0;
    consider(top, bh);
    consider(bottom, bh);
    return found;
  }
  double const m = (bv - av) / (bh - ah);
  double const c = av - ah * m;
  consider(m * left + c, left);
  consider(m * right + c, right);
  if (m != 0.0) {
    consider(top, (top - c) / m);
    consider(bottom, (bottom - c) / m);
  }
  return found;
}

}  // namespace geometry_detail
