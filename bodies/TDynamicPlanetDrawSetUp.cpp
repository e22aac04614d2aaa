// The three-dimensional part of a body's frame set-up, the flattening of body-fixed points,
// and the viewer's place in the body's umbra.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TPolar.h"

namespace {
constexpr double kHundredMetresAU = 100.0 / kMetresPerAU;
constexpr double kFarPixels = 1000000.0;
// The reciprocal of the Moon's mean distance (1 / AU).
constexpr double kInverseMoonDistance = 388.5654513246002;
}  // namespace

void TDynamicPlanet::SetUp3DDraw(TPlanetScene* scene, bool lightFromViewer) {
  SetUpDraw(scene);
  const SInt32 frame = scene->GetFrameStamp();
  if (frame == f3DDrawFrame && !scene->IsPrinting()) return;

  const double D = fViewerDistance;
  const double r = GetRadius();
  const double e = GetElevationOfViewerMetres();
  if (e >= 5.0) {
    const double d = e / kMetresPerAU + r;
    const double t = std::sqrt(std::max(0.0, d * d - r * r));
    const double f = fStaticPlanet != nullptr ? fStaticPlanet->fOblateness : 0.0;
    fHorizonDistance = t + t * (r * f / d);
  } else {
    fHorizonDistance = kHundredMetresAU;
  }

  TCartesian towardsBody = fViewerPlanetVector;
  towardsBody.Normalize();
  if (fPlanetID == 1) {
    fPhaseCosine = 1.0;
    fLightDirection = towardsBody;
  } else {
    fLightDirection = lightFromViewer ? towardsBody : fSunPlanetVector;
    fLightDirection.Normalize();
    const double denominator = D * fSunDistance;
    fPhaseCosine = denominator > 0.0 ? (fSunPlanetVector * fViewerPlanetVector) / denominator : 1.0;
  }

  // Off-window centres are pushed a million pixels out along their direction, so that a
  // limb point that cannot be projected lands far beyond the window on the right side.
  const QDRect view = scene->GetViewRect();
  float dx = fWindowCentre.h - 0.5f * (view.left + view.right);
  float dy = fWindowCentre.v - 0.5f * (view.top + view.bottom);
  const float m = std::max(std::fabs(dx), std::fabs(dy));
  if (m > 0.0f && m < kFarPixels) {
    const float k = static_cast<float>(kFarPixels / m + 1.0);
    dx *= k;
    dy *= k;
  }
  fFarScreenDirection = FPoint(dy, dx);

  ConfirmPlanetMatrix(fComputedTime);
  f3DDrawFrame = frame;
}

void TDynamicPlanet::AdjustVectorForOblateness(TCartesian& point) const {
  const double f = fStaticPlanet != nullptr ? fStaticPlanet->fOblateness : 0.0;
  if (!(f > 0.0)) return;
  const TPolar p(point);
  const double sinPhi = std::sin(p.theta);
  const double cosPhi = std::cos(p.theta);
  const double s = std::sqrt(1.0 + (f - 2.0) * f * sinPhi * sinPhi);
  point = TCartesian(p.radius * cosPhi * std::cos(p.phi) / s, p.radius * cosPhi * std::sin(p.phi) / s,
                     p.radius * (1.0 - f) * (1.0 - f) * sinPhi / s);
}

bool TDynamicPlanet::IsViewerInUmbraShadow(double& depth, TCartesian const& viewerHelio) {
  depth = 0.0;
  ValidatePlanetLocation(0.0);
  TCartesian v;  // viewer to body
  GetViewerPlanetVector(0.0, viewerHelio, v);
  TCartesian h;  // Sun to body
  GetHelioEquatorial(h, 0.0, nullptr);
  const double D = v.GetLength();
  const double hLength = h.GetLength();
  if (!(D > 0.0) || !(hLength > 0.0)) return false;

  // The cosine of the angle at the body between the Sun's direction and the viewer's; for
  // the Moon a cheap first estimate from its mean distance rejects most cases.
  const bool moon = fPlanetID == kMoonID;
  const double quick = moon ? (h * v) * kInverseMoonDistance : (h * v) / (hLength * D);
  if (quick > -0.87) return false;
  const double c = moon ? quick / (hLength * D * kInverseMoonDistance) : quick;

  const double a = c >= -0.95 ? std::acos(std::clamp(-c, -1.0, 1.0)) : std::sqrt(std::fabs(2.0 * c + 2.0));
  const double t = a * D;  // the viewer's distance from the shadow's axis, AU
  const double R = GetRealRadius();
  const double u = R - D * (kSunRadiusAU - R) / hLength;  // the umbra's radius there, AU
  if (!(u > 0.0)) return false;
  if (t <= u)
    depth = 1.0;
  else if (t < 5.0 * u)
    depth = 1.0 - (t - u) / (4.0 * u);
  return t < u;
}
