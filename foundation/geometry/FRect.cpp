#include "foundation/geometry/FRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/SegmentClipping.h"
#include "foundation/geometry/VRect.h"

void FPoint::Assign(VPoint const& p) {
  v = static_cast<float>(p.v);
  h = static_cast<float>(p.h);
}

void FPoint::Normalize() {
  double len = std::sqrt(static_cast<double>(v) * v + static_cast<double>(h) * h);
  if (len == 0.0) len = 1.0;
  v = static_cast<float>(v / len);
  h = static_cast<float>(h / len);
}

Point FPoint::ToPoint() const {
  Point p;
  p.v = ClampToSInt16(v);
  p.h = ClampToSInt16(h);
  return p;
}

double FPoint::GetDistance(FPoint const& a, FPoint const& b) {
  double const dv = static_cast<double>(b.v) - a.v;
  double const dh = static_cast<double>(b.h) - a.h;
  return std::sqrt(dv * dv + dh * dh);
}

double DistanceBetweenFPoints(FPoint const& a, FPoint const& b) { return FPoint::GetDistance(a, b); }

FRect::FRect(VRect const& r) { Assign(r); }

FRect::FRect(Rect const& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}

FRect::FRect(QDRect const& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}

void FRect::Assign(VRect const& r) {
  top = static_cast<float>(r.top);
  left = static_cast<float>(r.left);
  bottom = static_cast<float>(r.bottom);
  right = static_cast<float>(r.right);
}

FRect& FRect::operator+=(FPoint const& p) {
  top += p.v;
  bottom += p.v;
  left += p.h;
  right += p.h;
  return *this;
}

FRect& FRect::operator-=(FPoint const& p) {
  top -= p.v;
  bottom -= p.v;
  left -= p.h;
  right -= p.h;
  return *this;
}

FRect FRect::operator-(FPoint const& p) const {
  FRect r = *this;
  r -= p;
  return r;
}

void FRect::Inset(FPoint const& p) {
  top += p.v;
  left += p.h;
  bottom -= p.v;
  right -= p.h;
}

FRect FRect::operator&(FRect const& other) const {
  FRect const r(std::max(top, other.top), std::max(left, other.left), std::min(bottom, other.bottom),
                std::min(right, other.right));
  bool const anyNaN = std::isnan(top) || std::isnan(left) || std::isnan(bottom) || std::isnan(right) ||
                      std::isnan(other.top) || std::isnan(other.left) || std::isnan(other.bottom) ||
                      std::isnan(other.right);
  if (anyNaN || !(r.left <= r.right && r.top <= r.bottom)) return FRect();
  return r;
}

FRect FRect::operator|(FRect const& other) const {
  return FRect(std::min(top, other.top), std::min(left, other.left), std::max(bottom, other.bottom),
               std::max(right, other.right));
}

void FRect::Validate() {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
}

bool FRect::Contains(FRect const& other) const {
  return other.top >= top && other.left >= left && other.bottom <= bottom && other.right <= right;
}

Rect FRect::ToRect() const {
  Rect r;
  r.top = ClampToSInt16(top);
  r.left = ClampToSInt16(left);
  r.bottom = ClampToSInt16(bottom);
  r.right = ClampToSInt16(right);
  return r;
}

FPoint FRect::GetCentrePoint() const {
  double const cv = top + (static_cast<double>(bottom) - top) / 2.0;
  double const ch = left + (static_cast<double>(right) - left) / 2.0;
  return FPoint(static_cast<float>(cv), static_cast<float>(ch));
}

void FRect::MatchCentrePoint(FRect const& other) {
  FPoint const c = other.GetCentrePoint();
  double const height = static_cast<double>(bottom) - top;
  double const width = static_cast<double>(right) - left;
  top = static_cast<float>(c.v - height / 2.0);
  bottom = static_cast<float>(c.v + height / 2.0);
  left = static_cast<float>(c.h - width / 2.0);
  right = static_cast<float>(c.h + width / 2.0);
}

short FRect::GetTicTacRegion(FPoint const& p) const {
  return geometry_detail::TicTacRegion(p.v, p.h, top, left, bottom, right);
}

short FRect::FindIntersections(FPoint const& a, FPoint const& b, FPoint& p1, FPoint& p2,
                               unsigned char countInside) const {
  return geometry_detail::ClipSegment(top, left, bottom, right, a.v, a.h, b.v, b.h, GetTicTacRegion(a),
                                      GetTicTacRegion(b), p1, p2, countInside != 0, [](double v, double h) {
                                        return FPoint(static_cast<float>(v), static_cast<float>(h));
                                      });
}

FRect& FRect::ScaleToFit(FRect const& target, unsigned char centre, unsigned char always) {
  double const w = static_cast<double>(right) - left;
  double const h = static_cast<double>(bottom) - top;
  double const targetW = static_cast<double>(target.right) - target.left;
  double const targetH = static_cast<double>(target.bottom) - target.top;
  // A point-sized rectangle has no proportions to keep (the factor would be 0/0); it is
  // only moved.
  bool const hasExtent = w != 0.0 || h != 0.0;
  if (hasExtent && (always || h > targetH || w > targetW)) {
    double const factor = (w / h < targetW / targetH) ? targetH / h : targetW / w;
    bottom = static_cast<float>(top + factor * h);
    right = static_cast<float>(left + factor * w);
  }
  if (centre) MatchCentrePoint(target);
  return *this;
}

FRect& FRect::ConstrainWithin(FRect const& target, unsigned char centre) {
  ScaleToFit(target, centre, false);
  if (target.Contains(*this)) return *this;
  if (left < target.left) {
    float const d = target.left - left;
    left += d;
    right += d;
  }
  if (top < target.top) {
    float const d = target.top - top;
    top += d;
    bottom += d;
  }
  if (bottom > target.bottom) {
    float const d = bottom - target.bottom;
    top -= d;
    bottom -= d;
  }
  if (right > target.right) {
    float const d = right - target.right;
    left -= d;
    right -= d;
  }
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  return *this;
}
