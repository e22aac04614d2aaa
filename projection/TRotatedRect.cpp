#include "projection/TRotatedRect.h"

#include <algorithm>
#include <cmath>

TRotatedRect::TRotatedRect(float angle, float width, float height, FPoint const& centre)
    : fAngle(angle), fWidth(width), fHeight(height), fCentre(centre) {}

void TRotatedRect::SetUprightBox(FRect const& box) {
  fAngle = 0.0f;
  fWidth = box.right - box.left;
  fHeight = box.bottom - box.top;
  fCentre = box.GetCentrePoint();
  fBoundingBox = box;
  fCorners[kTopLeft] = FPoint(box.top, box.left);
  fCorners[kTopRight] = FPoint(box.top, box.right);
  fCorners[kBottomLeft] = FPoint(box.bottom, box.left);
  fCorners[kBottomRight] = FPoint(box.bottom, box.right);
  fBoundingBoxValid = true;
}

void TRotatedRect::CalculateBoundingBox() {
  const double c = std::cos(double(fAngle));
  const double s = std::sin(double(fAngle));
  const double w = fWidth / 2.0;
  const double h = fHeight / 2.0;
  // (x horizontal, y vertical downwards) offsets in the corner order.
  const double offsets[4][2] = {{-w, -h}, {w, -h}, {-w, h}, {w, h}};
  double top = 0, bottom = 0, left = 0, right = 0;
  for (int i = 0; i < 4; ++i) {
    const double x = offsets[i][0] * c - offsets[i][1] * s;
    const double y = offsets[i][0] * s + offsets[i][1] * c;
    fCorners[i] = FPoint(float(fCentre.v + y), float(fCentre.h + x));
    if (i == 0) {
      top = bottom = y;
      left = right = x;
    } else {
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  fBoundingBox = FRect(float(fCentre.v + top), float(fCentre.h + left), float(fCentre.v + bottom),
                       float(fCentre.h + right));
  fBoundingBoxValid = true;
}

void TRotatedRect::GetTextPoint(float ascent, FPoint& point) {
  if (!fBoundingBoxValid) CalculateBoundingBox();
  if (fAngle == 0.0f) {
    point = FPoint(fBoundingBox.top + ascent, fBoundingBox.left);
    return;
  }
  const FPoint& a = fCorners[kTopLeft];
  const FPoint& b = fCorners[kBottomLeft];
  const float t = fHeight != 0.0f ? ascent / fHeight : 0.0f;
  point = FPoint(a.v + (b.v - a.v) * t, a.h + (b.h - a.h) * t);
}

namespace {

// Whether segment p1-p2 crosses segment p3-p4, ends included. Parallel segments count as
// crossing only when they lie on one line.
bool SegmentsCross(FPoint const& p1, FPoint const& p2, FPoint const& p3, FPoint const& p4) {
  const double d1h = double(p2.h) - p1.h, d1v = double(p2.v) - p1.v;
  const double d2h = double(p4.h) - p3.h, d2v = double(p4.v) - p3.v;
  const double eh = double(p3.h) - p1.h, ev = double(p3.v) - p1.v;
  const double denominator = d1h * d2v - d1v * d2h;
  const double numeratorA = eh * d2v - ev * d2h;
  const double numeratorB = eh * d1v - ev * d1h;
  if (denominator == 0.0) return numeratorA == 0.0 && numeratorB == 0.0;
  const double ta = numeratorA / denominator;
  const double tb = numeratorB / denominator;
  return ta >= 0.0 && ta <= 1.0 && tb >= 0.0 && tb <= 1.0;
}

// Separating-axis test of two rotated rectangles (corners valid): false when the corners
// of the two fall apart along one of the four edge directions.
bool ConvexOverlap(TRotatedRect const& a, TRotatedRect const& b) {
  const TRotatedRect* rects[2] = {&a, &b};
  for (const TRotatedRect* r : rects) {
    const double c = std::cos(double(r->fAngle));
    const double s = std::sin(double(r->fAngle));
    // The width and the height directions as (h, v).
    const double axes[2][2] = {{c, s}, {-s, c}};
    for (const auto& axis : axes) {
      double minA = 0, maxA = 0, minB = 0, maxB = 0;
      for (int i = 0; i < 4; ++i) {
        const double pa = a.fCorners[i].h * axis[0] + a.fCorners[i].v * axis[1];
        const double pb = b.fCorners[i].h * axis[0] + b.fCorners[i].v * axis[1];
        minA = i == 0 ? pa : std::min(minA, pa);
        maxA = i == 0 ? pa : std::max(maxA, pa);
        minB = i == 0 ? pb : std::min(minB, pb);
        maxB = i == 0 ? pb : std::max(maxB, pb);
      }
      // A small allowance for the rounding of the float corners, so that rectangles
      // that touch still count as overlapping.
      const double slack = 1e-4 * (1.0 + std::fabs(minA) + std::fabs(maxB));
      if (maxA < minB - slack || maxB < minA - slack) return false;
    }
  }
  return true;
}

}  // namespace

bool TRotatedRect::DoesIntersect(TRotatedRect* other) {
  if (!fBoundingBoxValid) CalculateBoundingBox();
  if (!other->fBoundingBoxValid) other->CalculateBoundingBox();
  const FRect& a = fBoundingBox;
  const FRect& b = other->fBoundingBox;
  const float top = std::max(a.top, b.top);
  const float bottom = std::min(a.bottom, b.bottom);
  const float left = std::max(a.left, b.left);
  const float right = std::min(a.right, b.right);
  if (!(bottom >= top) || !(right >= left)) return false;
  if (fAngle == 0.0f && other->fAngle == 0.0f) return true;

  const FPoint* m = fCorners;
  const FPoint* o = other->fCorners;
  if (SegmentsCross(m[kTopLeft], m[kBottomRight], o[kTopRight], o[kBottomLeft])) return true;
  if (SegmentsCross(o[kBottomRight], o[kTopLeft], m[kBottomLeft], m[kTopRight])) return true;
  if (SegmentsCross(m[kBottomLeft], m[kBottomRight], o[kBottomLeft], o[kBottomRight])) return true;
  if (SegmentsCross(m[kTopLeft], m[kTopRight], o[kTopLeft], o[kTopRight])) return true;
  // The four segment pairs miss a rectangle that lies inside another or that overlaps
  // only across a corner: settle those exactly, since placed labels must never overlap.
  return ConvexOverlap(*this, *other);
}
