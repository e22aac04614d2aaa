#include "bodies/SolarEclipseGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bodies/PlanetMagnitude.h"
#include "bodies/PlanetTypes.h"
#include "foundation/geometry/TCartesian.h"

namespace {

// The values of EclipseState.
constexpr int kNone = 0, kPartial = 2, kTotal = 3, kAnnular = 4;

}  // namespace

bool ShadowReachesPlanet(const TCartesian& bodyFromParent, const TCartesian& parentHelio, double parentRadius,
                         double bodyRadius) {
  const double d = bodyFromParent.GetLength();
  const double parentDistance = parentHelio.GetLength();
  if (!(d > 0.0) || !(parentDistance > 0.0)) return false;
  const double parentAngle = std::atan2(parentRadius, d);        // seen from the body
  const double bodyAngle = std::atan2(bodyRadius, d);            // seen from the parent
  const double sunAngle = std::atan2(kSunRadiusAU, parentDistance);  // seen from the parent
  const TCartesian towardSun(-parentHelio.x, -parentHelio.y, -parentHelio.z);
  const double theta = TCartesian::AngleBetweenPoints(bodyFromParent, towardSun, false);
  return theta - parentAngle - bodyAngle < sunAngle;
}

int SolarEclipseState(const TCartesian& e, const TCartesian& moon, bool reaches, double Re, double Rm, TCartesian* hitOut,
                      bool* axisMeetsEarth) {
  if (axisMeetsEarth != nullptr) *axisMeetsEarth = false;
  int state = reaches ? kPartial : kNone;
  // The shadow reaching the Earth now was cast by the Moon light-time earlier.
  TCartesian m = moon;
  const TCartesian lag = ShadowLightTimeLag(m, TCartesian(e.x - m.x, e.y - m.y, e.z - m.z).GetLength());
  m = TCartesian(m.x + lag.x, m.y + lag.y, m.z + lag.z);
  const double moonDistance = m.GetLength();
  const double earthDistance = e.GetLength();
  const double Rs = kSunRadiusAU;
  if (state != kNone && moonDistance > 0.0 && earthDistance > 0.0 && Rs > Rm) {
    TCartesian cross;
    cross.AssignCrossProduct(e, m);
    const double sine = cross.GetLength() / (moonDistance * earthDistance);
    const double gap = earthDistance * sine - Re;
    const double umbra = Rs - earthDistance * (Rs - Rm) / moonDistance;
    if (umbra > gap) {
      const TCartesian axis(m.x / moonDistance, m.y / moonDistance, m.z / moonDistance);
      TCartesian hit;  // relative to the Earth's centre
      if (!TCartesian::RaySphereIntersection(m, axis, Re, e, hit, kNearSide)) {
        state = kTotal;
      } else {
        if (hitOut != nullptr) *hitOut = hit;
        if (axisMeetsEarth != nullptr) *axisMeetsEarth = true;
        const TCartesian ground(e.x + hit.x - m.x, e.y + hit.y - m.y, e.z + hit.z - m.z);
        const double umbraLength = moonDistance * Rm / (Rs - Rm);
        state = ground.GetLength() > umbraLength ? kAnnular : kTotal;
      }
    }
  }
  return state;
}

double SolarEclipseMargin(const TCartesian& moonFromEarth, const TCartesian& e, const TCartesian& moon, double Re,
                          double Rm) {
  const double d = moonFromEarth.GetLength();
  const double earthDistance = e.GetLength();
  if (!(d > 0.0) || !(earthDistance > 0.0)) return 0.0;
  const TCartesian towardSun(-e.x, -e.y, -e.z);
  const double theta = TCartesian::AngleBetweenPoints(moonFromEarth, towardSun, false);
  const double reach = std::fabs(theta - std::atan2(Re, d) - std::atan2(Rm, d) - std::atan2(kSunRadiusAU, earthDistance));
  TCartesian m = moon;
  const TCartesian lag = ShadowLightTimeLag(m, TCartesian(e.x - m.x, e.y - m.y, e.z - m.z).GetLength());
  m = TCartesian(m.x + lag.x, m.y + lag.y, m.z + lag.z);
  const double moonDistance = m.GetLength();
  if (!(moonDistance > 0.0)) return 0.0;
  const double Rs = kSunRadiusAU;
  TCartesian cross;
  cross.AssignCrossProduct(e, m);
  const double axisDistance = cross.GetLength() / moonDistance;
  const double gap = axisDistance - Re;
  const double umbra = Rs - earthDistance * (Rs - Rm) / moonDistance;
  // Within half the way the axis needs to reach the Earth's limb, it stays on its side of it.
  // (The Earth and the Moon look smaller as they part, and the umbra narrows by some
  // thousandths of the Moon's motion toward the Sun.)
  double margin = std::min({reach * d / (1.0 + (Re + Rm) / d), std::fabs(umbra - gap) / (1.0 + Rs / moonDistance), std::fabs(gap) * 0.5});
  if (gap < 0.0) {
    // From the Moon along the axis to the Earth's centre's foot on it, back to the near
    // ground, which climbs toward the Moon fastest where the axis nears the limb.
    const TCartesian axis(m.x / moonDistance, m.y / moonDistance, m.z / moonDistance);
    const double foot = (e.x - m.x) * axis.x + (e.y - m.y) * axis.y + (e.z - m.z) * axis.z;
    const double ground = foot - std::sqrt(std::max(0.0, Re * Re - axisDistance * axisDistance));
    const double nearest = Re + gap * 0.5;
    const double climb = nearest / std::sqrt(Re * Re - nearest * nearest);
    margin = std::min(margin, std::fabs(ground - moonDistance * Rm / (Rs - Rm)) / (1.0 + climb + Rm / (Rs - Rm)));
  }
  return std::isnan(margin) ? 0.0 : margin;
}
