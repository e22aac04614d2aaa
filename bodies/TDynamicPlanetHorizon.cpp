// Whether the observer is close enough to the body they stand on to see its horizon.

#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"

namespace {

constexpr double kTenMetresAU = 10.0 / kMetresPerAU;
constexpr double kFiveKilometresAU = 5000.0 / kMetresPerAU;

}  // namespace

bool TDynamicPlanet::CanDrawHorizon(double horizonThreshold) {
  if (!IsHomePlanet()) return false;
  TPlanetObserver* observer = fPlanetSituation != nullptr ? fPlanetSituation->GetObserver() : nullptr;
  const double r = GetRadius();
  if (observer == nullptr || !(r > kFiveKilometresAU)) return false;
  // The location's elevation whatever kind of location it is (AU).
  const double e = observer->GetElevation() / kMetresPerAU;
  const double q = e / r;
  return !(q > horizonThreshold && e >= kTenMetresAU) && q > -0.01 * horizonThreshold;
}
