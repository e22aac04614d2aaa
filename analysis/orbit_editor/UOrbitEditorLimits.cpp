/*
 * Derives the editor's bounds from the body's parent, with fixed values where there is none, and
 * applies size and rotation changes to the body itself. The radius limit depends on the periapsis
 * at the time given, so ConstrainPlanetRadius works it out afresh on each call before it clamps
 * the radius and builds the slider range.
 */
#include "analysis/orbit_editor/UOrbitEditorLimits.h"

#include <algorithm>
#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

constexpr double kLeastPeriapsisAroundParent = 6.68458712405579e-8;  // AU, 10 km

double Reduced(double angle) {
  // fmod keeps the sign of the angle, so -1 stays -1 and needs a full turn added to give about
  // 5.28.
  angle = std::fmod(angle, k2Pi);
  return angle < 0.0 ? angle + k2Pi : angle;
}

}  // namespace

TStaticPlanet* UOrbitEditorLimits::GetParentBody(const TStaticPlanet& body) {
  return dynamic_cast<TStaticPlanet*>(body.GetParent());
}

UOrbitEditorLimits::PeriapsisLimits UOrbitEditorLimits::GetPeriapsisLimits(const TStaticPlanet& body) {
  // With a parent radius of 1e-8 AU, 1.01 radii are less than 10 km, so 10 km is the minimum and
  // 0.01 AU the maximum.
  if (const TStaticPlanet* parent = GetParentBody(body))
    return {std::max(kLeastPeriapsisAroundParent, 1.01 * parent->fRadius), 1.0e6 * parent->fRadius};
  return {1.0, 20.0};
}

double UOrbitEditorLimits::GetParentMass(const TStaticPlanet& body) {
  const TStaticPlanet* parent = GetParentBody(body);
  return parent != nullptr ? parent->fMass : 1.0;
}

double UOrbitEditorLimits::GetRadiusLimit(TStaticPlanet& body, double T) {
  const TStaticPlanet* parent = GetParentBody(body);
  if (parent == nullptr || !body.fElements) return kGreatestRadius;
  const double q = body.fElements->GetPerihelionDistance(T);
  // For q = 0.003 and a parent radius of 0.001 the limit is 0.0003 AU. A periapsis inside the
  // parent gives a negative product, which the clamp raises to kLeastRadius; the clamps in
  // ConstrainPlanetRadius need a limit no lower than that.
  return std::clamp((q - parent->fRadius) * 0.15, kLeastRadius, kGreatestRadius);
}

std::optional<UOrbitEditorLimits::DiameterRange> UOrbitEditorLimits::ConstrainPlanetRadius(TStaticPlanet& body,
                                                                                          double T) {
  if (!body.fElements) return std::nullopt;
  const double limit = GetRadiusLimit(body, T);
  if (body.GetPlanetID() != kSunID) body.SetRadius(std::clamp(body.fRadius, kLeastRadius, limit));
  const double r = body.fRadius;
  auto within = [limit](double radius) { return std::clamp(radius, kLeastRadius, limit); };
  return DiameterRange{2.0 * within(0.1 * r) * kKilometresPerAU, 2.0 * within(6.0 * r) * kKilometresPerAU,
                       2.0 * r * kKilometresPerAU};
}

void UOrbitEditorLimits::SetDiameter(TStaticPlanet& body, double kilometres) {
  body.SetRadius(std::clamp(kilometres * kAUPerDiameterKilometre, kLeastRadius, kGreatestRadius));
}

void UOrbitEditorLimits::SetRotationRateKeepingFace(TStaticPlanet& body, double revolutionsPerDay, double T) {
  const double newRate = revolutionsPerDay * kRadiansPerCenturyPerRevolutionPerDay;
  const double rate = body.GetPrimeMerdianRateWithCorrection(T);
  // Solves new meridian + T * newRate = old meridian + T * rate. With meridian 1, T 0.5, rate 4
  // and new rate 2 the result is 2, and both sides are 3. The old rate has to be read before
  // SetRotationRate replaces it.
  body.SetPrimeMeridian(Reduced(body.fPrimeMeridian + T * rate - T * newRate));
  body.SetRotationRate(newRate);
}
