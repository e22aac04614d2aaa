/*
 * Fits a plane through three vertices, so that the brightness at a point costs two multiplications
 * and two additions.
 */
#include "render/TPixelInterpolatorFloat.h"

#include <algorithm>

double TPixelInterpolatorFloat::sDarkSideBrightness = 0.0;

void TPixelInterpolatorFloat::SetupForInterpolationFloat(unsigned long packed, FPoint const& p1, FPoint const& p2,
                                                         FPoint const& p3) {
  // The low byte of the packed value is not a vertex's.
  const auto level = [packed](int shift) {
    // With a dark side of 0, packed 0xFF804000 gives 1.0, 0.502 and 0.251; with 1/31 the first
    // would reach 1.032 and is capped.
    return std::min(1.0, double((packed >> shift) & 0xFFul) / 255.0 + sDarkSideBrightness);
  };
  const double b1 = level(24), b2 = level(16), b3 = level(8);
  fMinimum = std::min({b1, b2, b3});
  fMaximum = std::max({b1, b2, b3});
  fVertex[0] = {p1.h, p1.v, b1};
  fVertex[1] = {p2.h, p2.v, b2};
  fVertex[2] = {p3.h, p3.v, b3};
  fPacked = packed;
  const double x1 = p1.h, y1 = p1.v, x2 = p2.h, y2 = p2.v, x3 = p3.h, y3 = p3.v;
  // Cramer's rule: det is twice the triangle's signed area, and the sign that comes from the
  // vertex order cancels in the quotients.
  const double det = x1 * (y2 - y3) - y1 * (x2 - x3) + (x2 * y3 - x3 * y2);
  fA = (b1 * (y2 - y3) - y1 * (b2 - b3) + (b2 * y3 - b3 * y2)) / det;
  fB = (x1 * (b2 - b3) - b1 * (x2 - x3) + (x2 * b3 - x3 * b2)) / det;
  fC = (x1 * (y2 * b3 - b2 * y3) - y1 * (x2 * b3 - b2 * x3) + b1 * (x2 * y3 - y2 * x3)) / det;
}
