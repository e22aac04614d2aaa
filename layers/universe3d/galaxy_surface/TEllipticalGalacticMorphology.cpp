#include "layers/universe3d/galaxy_surface/TEllipticalGalacticMorphology.h"

#include <cmath>

#include "foundation/geometry/TCartesian.h"

TEllipticalGalacticMorphology::TEllipticalGalacticMorphology(double size, double thicknessRatio, signed char type,
                                                             TGalacticParameterSet const* set, double scale)
    : TGalacticMorphology(size, thicknessRatio, type, set, scale) {
  fC = std::cos(fBulgeFraction * M_PI / 2);
  fK = 1 / std::sin(fBulgeFraction * M_PI / 2);
}

void TEllipticalGalacticMorphology::TextureToXYZ(FPoint const& t, WhichHalf half, TCartesian& out) const {
  double u = 2 * (t.h - 0.5), w = 2 * (t.v - 0.5);
  const double r = std::sqrt(u * u + w * w);
  double zf = 0, f = r;
  if (r < 1) {
    const double angle = r * M_PI / 2 * fBulgeFraction;
    zf = (std::cos(angle) - fC) / (1 - fC);
    f = std::sin(angle) * fK;
  }
  if (r > 0) {
    u *= f / r;
    w *= f / r;
  }
  if (half == kLowerHalf) zf = -zf;
  const double s = fOverallSize / 2;
  out = TCartesian(u * s, w * s, zf * fOverallSize * fDiscHeightFraction / 2);
}

// Inside the two caps that TextureToXYZ draws. (For a bulge fraction of 1 the caps are the
// flattened ellipsoid (2x/S)^2 + (2y/S)^2 + (2z/Sh)^2 < 1; for any other they lie inside it,
// and the ellipsoid would count points between the drawn surface and it as inside.)
bool TEllipticalGalacticMorphology::PointInsideMorpholgy(TCartesian const& p) const {
  if (!(fOverallSize > 0) || !(fDiscHeightFraction > 0)) return false;
  const double q = 2 / fOverallSize;
  const double rho = std::sqrt(p.x * p.x + p.y * p.y) * q;  // 1 at the rim
  if (rho >= 1) return false;
  const double angle = std::asin(rho / fK);
  const double height = (std::cos(angle) - fC) / (1 - fC) * fOverallSize * fDiscHeightFraction / 2;
  return std::fabs(p.z) < height;
}
