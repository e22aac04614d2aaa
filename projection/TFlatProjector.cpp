/*
 * Maps unit vectors on the gaze sphere to window pixels and back. The forward path multiplies x
 * and y by fPixelsPerRadian and StereographicFactor(z) and offsets them from fGeometryCentre; the
 * inverse recovers z from the squared distance to that centre. FOV2PPR and PPR2FOV relate field
 * width to scale through the same geometry. The centre and scale are inherited state and have to
 * be set before a mapping is called.
 */
#include "projection/TFlatProjector.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"

namespace {

// The stereographic scale factor 2 / (1 + z), held finite at the antipode of the gaze.
inline double StereographicFactor(double z) {
  // At z = -1 the division would be by zero; the fixed value is 2 / 1e-9, so the factor does not
  // jump at the threshold.
  double const d = z + 1.0;
  return d <= 1e-9 ? 1999999999.9999998 : 2.0 / d;
}

// The sky circle's radius over the pixels per radian: 2 / (1 - 0.1).
constexpr double kSkyRadiusFactor = 2.2222222222222223;

}  // namespace

TFlatProjector::TFlatProjector(FPoint size, double theta, double phi, TLocalizer* localizer)
    : TProjector(size, theta, phi, localizer) {}

TFlatProjector::~TFlatProjector() = default;

SInt32 TFlatProjector::GetProjection() const { return cmd_ProjectionFlat; }

double TFlatProjector::GetTheoreticalMaxFOV() { return kFlatField; }

double TFlatProjector::GetSkyRadiusPixels() { return fPixelsPerRadian * kSkyRadiusFactor; }

double TFlatProjector::AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle) {
  // 0, -999 and -499.5 mark objects of unknown size.
  if (angle == 0.0 || angle == -999.0 || angle == -499.5) return 0.0;
  double z = std::cos(angle);
  double positionZ = 1.0;
  if (position != nullptr) {
    TCartesian g = *position;
    CoordSphere2GazeSphereFloat(system, g);
    positionZ = g.z;
  }
  // The smaller z gives the larger factor: the object's own place or its angular size decides,
  // whichever is farther from the gaze. At z = 0 an angle of 0.1 gives 0.2 * fPixelsPerRadian.
  z = std::min(z, positionZ);
  // The cap equals 2 / (1 - 0.5), so the factor stops growing without a step.
  double const k = z < -0.5 ? 4.0 : StereographicFactor(z);
  return k * fPixelsPerRadian * angle;
}

double TFlatProjector::FOV2PPR(double pixels, double fov) {
  ConstrainDouble_tToRange(fov, 1e-12, kFlatField);
  if (fov > 3e-5) {
    // (pixels / 2) / (2 tan(fov / 4)), written through the projection's own factor.
    double const k = StereographicFactor(std::cos(fov / 2.0));
    return (pixels / 2.0) / (std::sin(fov / 2.0) * k);
  }
  return pixels / fov;
}

// Undoes FOV2PPR: 1000 pixels over a field of pi give 500 / (1 * 2) = 250, and 4 atan(1000 / 1000)
// is pi again.
double TFlatProjector::PPR2FOV(double pixels, double ppr, bool clip) {
  ppr = std::max(ppr, 0.01);
  double fov = pixels / ppr;
  if (fov > 3e-5) {
    // 2 acos((1 - q) / (1 + q)) with q = tan^2(fov / 4), written as 4 atan(sqrt q), which
    // keeps its precision for narrow fields.
    fov = 4.0 * std::atan(pixels / (4.0 * ppr));
  }
  if (clip && fov > GetTheoreticalMaxFOV()) return GetTheoreticalMaxFOV();
  return fov;
}

void TFlatProjector::PostRecalculateMatrices() {}

bool TFlatProjector::IsMappingOneToOne() { return true; }

bool TFlatProjector::IsZComponentVisible(double z) { return z >= -0.1; }

bool TFlatProjector::GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) {
  double const scale = fPixelsPerRadian * StereographicFactor(g.z);
  out.v = static_cast<float>(fGeometryCentre.v + scale * g.x);
  // +y points left while h grows to the right, hence the minus. The point is written even when the
  // result is false.
  out.h = static_cast<float>(fGeometryCentre.h - scale * g.y);
  return g.z >= -0.1;
}

void TFlatProjector::Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) {
  double const a = (double(fGeometryCentre.h) - where.h) / (2.0 * fPixelsPerRadian);
  double const b = (double(where.v) - fGeometryCentre.v) / (2.0 * fPixelsPerRadian);
  // This is tan^2 of half the angle from the gaze, which makes z that angle's cosine. With a = 1
  // and b = 0, z is 0 and the result (0, 1, 0).
  double const r2 = a * a + b * b;
  double const z = (1.0 - r2) / (1.0 + r2);
  out = TCartesian((1.0 + z) * b, (1.0 + z) * a, z);
}

bool TFlatProjector::Window2GazeSphereInternal(FPoint const& where, TCartesian& out) {
  if (!WindowOnSphereInternal(where)) return false;
  Window2GazeSphereGuaranteedInternal(where, out);
  return true;
}

bool TFlatProjector::WindowOnSphereInternal(FPoint const& where) {
  double const dv = double(where.v) - fGeometryCentre.v;
  double const dh = double(where.h) - fGeometryCentre.h;
  double const radius = GetSkyRadiusPixels();
  return dv * dv + dh * dh <= radius * radius;
}

bool TFlatProjector::CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system, TCartesian const& v,
                                                            FRect const& r, FPoint& p) {
  ValidateMatrix(system);
  TMatrix const& m = fCoord2GazeMatrix;
  double const x = m.m00 * v.x + m.m01 * v.y + m.m02 * v.z;
  double const y = m.m10 * v.x + m.m11 * v.y + m.m12 * v.z;
  double const z = m.m20 * v.x + m.m21 * v.y + m.m22 * v.z;
  double const scale = fPixelsPerRadian * StereographicFactor(z);
  p.v = static_cast<float>(fGeometryCentre.v + scale * x);
  p.h = static_cast<float>(fGeometryCentre.h - scale * y);
  // Top and left edges count as inside, bottom and right do not, so rectangles sharing an edge do
  // not both claim a point.
  return z >= -0.1 && r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}
