/*
 * Projects the sky as a fisheye disc: a direction at angle a from the gaze lands at a radius of
 * pixels per radian times a radial law times sin(a). Forward mapping evaluates the law directly,
 * while the inverse mapping and the field for a given scale are found by bisection.
 * SetFishScaleEffect sets the law's shape and PostRecalculateMatrices its edge circle, so both
 * must have run before points are mapped. Conversions between field and scale use the plain law,
 * without the extra magnification inside the edge circle.
 */
#include "projection/TAngularFisheyeProjector.h"

#include <algorithm>
#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "projection/ProjectionMessages.h"
#include "projection/TFlatProjector.h"
#include "projection/TProjectionPreferences.h"

namespace {

// Both inverses bisect on the angle from the gaze, in [0, pi], rather than on its cosine:
// near the centre of the narrowest fields (a few microradians) halvings of z cannot tell
// the angles apart, and the window points would come back pixels away.
constexpr int kInverseHalvings = 60;
// Sixty halvings shrink the interval from pi to about 3e-18.
constexpr int kFieldHalvings = 60;

// 1 - z of a unit vector, without cancellation near z = 1.
inline double Versine(double x, double y, double z) { return z > 0.0 ? (x * x + y * y) / (1.0 + z) : 1.0 - z; }

// 1 - cos(a) = 2 sin^2(a / 2).
inline double VersineOfAngle(double a) {
  double const s = std::sin(0.5 * a);
  return 2.0 * s * s;
}

}  // namespace

TAngularFisheyeProjector::TAngularFisheyeProjector(FPoint size, double theta, double phi, TLocalizer* localizer)
    : TProjector(size, theta, phi, localizer) {
  fUseMinPPR = 1;
}

TAngularFisheyeProjector::~TAngularFisheyeProjector() = default;

SInt32 TAngularFisheyeProjector::GetProjection() const { return cmd_ProjectionFisheye; }

double TAngularFisheyeProjector::PlainLaw(double z) const {
  // Keeps the quotient finite straight behind the gaze, where z is -1.
  double const d = std::max(z + 1.0, 1e-12);
  return (fFishCentreTerm / d + 1.05 - 0.3 * z) * fFishNormaliser;
}

// The versine comes in beside z because a rounded z loses small angles: at 1e-9 radians the cosine
// is exactly 1, while the versine is still 5e-19.
double TAngularFisheyeProjector::RadialLaw(double z, double versine) const {
  // s(z) = 1 + A C (1 - B (1 - z)) inside the edge circle z >= A.
  double s = 1.0;
  // Applies to half-fields below 90 degrees. At 60 degrees the edge cosine is 0.5 and the slope 2,
  // so a strength of 0.3 magnifies by 1.15 at the centre and by 1 at the edge, where the law
  // continues without a jump.
  if (fFishEdgeCos > 0.0 && versine <= fFishEdgeVersine)
    s = 1.0 + fFishEdgeCos * fFishScaleStrength * (1.0 - fFishEdgeSlope * versine);
  return PlainLaw(z) * s;
}

void TAngularFisheyeProjector::GetFieldOfView(double& width, double& height, bool clip) {
  width = PPR2FOV(fViewSize.h, fPixelsPerRadian, clip);
  height = PPR2FOV(fViewSize.v, fPixelsPerRadian, clip);
  // Both results are the field across the shorter side.
  double const smaller = fViewSize.h <= fViewSize.v ? width : height;
  width = height = smaller;
}

double TAngularFisheyeProjector::GetTheoreticalMaxFOV() { return kFlatField; }

bool TAngularFisheyeProjector::GetStandardFOV(double& width, double& height) {
  double const ppr = FOV2PPR(std::min(fViewSize.v, fViewSize.h), gProjectionPreferences.fStandardFieldOfView);
  PPR2FOV(ppr, width, height);
  // True when the current scale is already the standard one, to about 2 parts in 1e8, as the sum
  // in the divisor is about twice the scale.
  return std::fabs(ppr - fPixelsPerRadian) / std::fabs(ppr + fPixelsPerRadian) < 1e-8;
}

// Returns true when it changed the request. Width alone is tested, and height is overwritten with
// it.
bool TAngularFisheyeProjector::ConstrainFOV(double& width, double& height) {
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  GetLargestFOV(largestWidth, largestHeight, false);
  double smallestWidth = 0.0;
  double smallestHeight = 0.0;
  // The minimum field applies to the longer side; its scale is then read back as a field across
  // the shorter side, the one the limits are compared in.
  PPR2FOV(FOV2PPR(std::max(fViewSize.v, fViewSize.h), kMinimumFieldOfView), smallestWidth, smallestHeight);
  if (smallestWidth <= width && width <= largestWidth) return false;
  double const smaller = std::min(fViewSize.v, fViewSize.h);
  double const ppr = width > largestWidth ? FOV2PPR(smaller, largestWidth) : FOV2PPR(smaller, smallestWidth);
  PPR2FOV(ppr, width, height);
  return true;
}

// The sine left out is 0.995, so this radius lies about half a percent outside the image of z =
// -0.1.
double TAngularFisheyeProjector::GetSkyRadiusPixels() {
  // The law at z = -0.1 without the sine factor; the fish-scale factor is 1 there.
  return fPixelsPerRadian * fFishNormaliser * (fFishCentreTerm / 0.9 + 1.05 + 0.03);
}

double TAngularFisheyeProjector::AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position,
                                                    double angle) {
  if (angle == 0.0 || angle == -999.0 || angle == -499.5) return 0.0;
  double z = std::cos(angle);
  double positionZ = 1.0;
  if (position != nullptr) {
    TCartesian g = *position;
    CoordSphere2GazeSphereFloat(system, g);
    positionZ = g.z;
  }
  double versine = VersineOfAngle(angle);
  // The law is taken at the smaller z: for a position 60 degrees from the gaze and an angle of 10
  // degrees, at 0.5 and not 0.985. A null position leaves the angle to decide.
  if (positionZ < z) {
    z = positionZ;
    versine = 1.0 - z;
  }
  // Stops at 120 degrees from the gaze, since the law grows steeply towards z = -1.
  if (z < -0.5) {
    z = -0.5;
    versine = 1.5;
  }
  return RadialLaw(z, versine) * fPixelsPerRadian * angle;
}

// A negative scale selects the standard field.
void TAngularFisheyeProjector::SetPixelsPerRadian(double ppr) {
  if (ppr < 0.0)
    ppr = FOV2PPR(std::min(fViewSize.v, fViewSize.h), gProjectionPreferences.fStandardFieldOfView);
  TProjector::SetPixelsPerRadian(ppr);
}

double TAngularFisheyeProjector::FOV2PPR(double pixels, double fov) {
  // The lower limit keeps the sine in the divisor above zero.
  ConstrainDouble_tToRange(fov, 1e-12, kFlatField);
  double const c = std::cos(fov / 2.0);
  double const f = fFishNormaliser * (fFishCentreTerm / std::max(c + 1.0, 1e-12) + 1.05 - 0.3 * c);
  return (pixels / 2.0) / (f * std::sin(fov / 2.0));
}

double TAngularFisheyeProjector::PPR2FOV(double pixels, double ppr, bool) {
  // Bisection on the half-field a = acos(z): the scale needed for `pixels` to span 2a falls
  // as a grows.
  ppr = std::max(ppr, 0.01);
  double low = 0.0;
  double high = kPi;
  double a = kHalfPi;
  for (int i = 0; i < kFieldHalvings; ++i) {
    double const z = std::cos(a);
    double const f = fFishNormaliser * (fFishCentreTerm / std::max(z + 1.0, 1e-12) + 1.05 - 0.3 * z);
    // With a centre term of 0.5, 1000 pixels and a = pi/2, f is 1.55 and about 323 is needed; a
    // scale of 400 exceeds that, so the field is narrower than pi and high moves down.
    double const needed = (pixels / 2.0) / (f * std::sin(a));
    if (ppr - needed < 0.0)
      low = a;  // the scale is too small for this field: the field is wider
    else
      high = a;
    a = 0.5 * (low + high);
  }
  return 2.0 * a;
}

void TAngularFisheyeProjector::PPR2FOV(double ppr, double& width, double& height) {
  width = height = PPR2FOV(std::min(fViewSize.v, fViewSize.h), ppr, false);
}

void TAngularFisheyeProjector::PostRecalculateMatrices() {
  // The plain law is exact at the edge, because the extra magnification is 1 there.
  double const field = PPR2FOV(std::min(fViewSize.v, fViewSize.h), fPixelsPerRadian, false);
  fFishEdgeCos = std::cos(field / 2.0);
  fFishEdgeVersine = VersineOfAngle(field / 2.0);
  fFishEdgeSlope = 1.0 / std::max(fFishEdgeVersine, 1e-300);
  SetFishScaleEffect(gProjectionPreferences.fFishScaleEffect);
}

void TAngularFisheyeProjector::SetFishScaleEffect(double effect) {
  ConstrainDouble_tToRange(effect, 0.0, 1.0);
  // Effect 0 gives 20 and 0.5 gives 2.5; from about 0.71 upwards the lower limit of 0.5 holds.
  double centre = 20.0 * std::pow(1.0 - effect, 3.0);
  ConstrainDouble_tToRange(centre, 0.5, 20.0);
  if (centre == fFishCentreTerm) return;
  double width = 0.0;
  double height = 0.0;
  // The field is read under the old law and set again under the new one, so the view keeps its
  // field while its scale changes.
  GetFieldOfView(width, height, false);
  fFishCentreTerm = centre;
  // Makes the plain law 1 at the gaze: a centre term of 20 gives 10 + 1.05 - 0.3 = 10.75 before
  // scaling.
  fFishNormaliser = 1.0 / (centre * 0.5 + 0.75);
  fFishScaleStrength = effect * 0.27 + 0.03;
  SetFieldOfView(width, height, false);
}

bool TAngularFisheyeProjector::IsMappingOneToOne() { return true; }

// The limit lies about 95.7 degrees from the gaze.
bool TAngularFisheyeProjector::IsZComponentVisible(double z) { return z >= -0.1; }

// The offset (x, y) already has length sin(a), so the law is applied without a sine. The point is
// written even when the result is false.
bool TAngularFisheyeProjector::GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) {
  double const scale = RadialLaw(g.z, Versine(g.x, g.y, g.z)) * fPixelsPerRadian;
  out.v = static_cast<float>(fGeometryCentre.v + scale * g.x);
  out.h = static_cast<float>(fGeometryCentre.h - scale * g.y);
  return g.z >= -0.1;
}

// Also answers for points outside the disc: the image radius grows like tan(a/2) near pi, so a
// larger radius still finds an angle.
void TAngularFisheyeProjector::Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) {
  double const x = (double(where.v) - fGeometryCentre.v) * fRadiansPerPixel;
  double const y = (double(fGeometryCentre.h) - where.h) * fRadiansPerPixel;
  SolveInverseFishEye(x, y, out);
}

void TAngularFisheyeProjector::SolveInverseFishEye(double x, double y, TCartesian& out) {
  // The image radius r(z) sin(a) grows with the angle a from the gaze.
  double const rho2 = x * x + y * y;
  double low = 0.0;
  double high = kPi;
  double a = kHalfPi;
  for (int i = 0; i < kInverseHalvings; ++i) {
    double const sine = std::sin(a);
    double const r = RadialLaw(std::cos(a), VersineOfAngle(a));
    double const err = rho2 - r * r * sine * sine;
    if (err > 0.0)
      low = a;  // the point lies farther out, at a larger angle
    else
      high = a;
    a = 0.5 * (low + high);
  }
  double const r = RadialLaw(std::cos(a), VersineOfAngle(a));
  // Dividing by the law leaves the sine components; normalizing removes what error the bisection
  // left. The exact centre comes out as the gaze direction.
  out = TCartesian(x / r, y / r, std::cos(a));
  out.Normalize();
}

// Leaves out untouched when the point is off the disc.
bool TAngularFisheyeProjector::Window2GazeSphereInternal(FPoint const& where, TCartesian& out) {
  if (!WindowOnSphereInternal(where)) return false;
  Window2GazeSphereGuaranteedInternal(where, out);
  return true;
}

bool TAngularFisheyeProjector::WindowOnSphereInternal(FPoint const& where) {
  double const dv = double(where.v) - fGeometryCentre.v;
  double const dh = double(where.h) - fGeometryCentre.h;
  double const radius = GetSkyRadiusPixels();
  return dv * dv + dh * dh <= radius * radius;
}

bool TAngularFisheyeProjector::CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system,
                                                                      TCartesian const& v, FRect const& r,
                                                                      FPoint& p) {
  // Must come before the matrix is read, as it is given the system to convert from.
  ValidateMatrix(system);
  TMatrix const& m = fCoord2GazeMatrix;
  double const x = m.m00 * v.x + m.m01 * v.y + m.m02 * v.z;
  double const y = m.m10 * v.x + m.m11 * v.y + m.m12 * v.z;
  double const z = m.m20 * v.x + m.m21 * v.y + m.m22 * v.z;
  double const scale = RadialLaw(z, Versine(x, y, z)) * fPixelsPerRadian;
  p.v = static_cast<float>(fGeometryCentre.v + scale * x);
  p.h = static_cast<float>(fGeometryCentre.h - scale * y);
  // Top and left edges count as inside, bottom and right do not; p is written in either case.
  return z >= -0.1 && r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right;
}
