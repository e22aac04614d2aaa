/*
 * Turns a point of the unit texture square into a point on the upper or lower half of the galaxy's
 * surface, and tests whether a point lies between the two halves; both rest on the height from
 * EvaluateZ.
 */
#include "layers/universe3d/galaxy_surface/TSpiralGalacticMorphology.h"

#include <cmath>

#include "foundation/geometry/TCartesian.h"

namespace {

constexpr double kTwoOverPi = 0.6366197723675814;  // the sine arguments run from 0 to pi/2

double SineSquared(double x) {
  const double s = std::sin(x);
  return s * s;
}

}  // namespace

void TSpiralGalacticMorphology::TextureToXY(FPoint const& t, double& x, double& y) const {
  x = (t.h - 0.5) * fOverallSize;
  y = (t.v - 0.5) * fOverallSize;
}

double TSpiralGalacticMorphology::EvaluateZ(double x, double y, WhichHalf half) const {
  // Written as a negation so that a size that is not a number also gives height 0.
  if (!(fOverallSize > 0)) return 0;
  const double r = std::sqrt(x * x + y * y) / (fOverallSize * 0.5);
  if (r > 1) return 0;
  const double d = 1 - r;  // 0 at the rim, 1 at the centre
  const double a = 1 - fDiscBodyFraction;
  const double h = fDiscHeightFraction;
  const double disc = (d < a && a > 0) ? h * SineSquared(d / (a * kTwoOverPi)) : h;
  const double c = 1 - fBulgeFraction;
  // With h = 0.2 the centre gets 0.2 from the disc and 0.8 from the bulge, together half the
  // thickness.
  const double bulge = (d > c && c < 1) ? (1 - h) * SineSquared((d - c) / ((1 - c) * kTwoOverPi)) : 0;
  const double z = fOverallThickness * 0.5 * (disc + bulge);
  return half == kUpperHalf ? z : -z;
}

void TSpiralGalacticMorphology::TextureToXYZ(FPoint const& t, WhichHalf half, TCartesian& out) const {
  double x, y;
  TextureToXY(t, x, y);
  out = TCartesian(x, y, EvaluateZ(x, y, half));
}

bool TSpiralGalacticMorphology::PointInsideMorpholgy(TCartesian const& p) const {
  // Beyond the rim both heights are 0 and both strict tests fail, so nothing there counts as
  // inside.
  if (p.z > 0) return p.z < EvaluateZ(p.x, p.y, kUpperHalf);
  return p.z > EvaluateZ(p.x, p.y, kLowerHalf);
}
