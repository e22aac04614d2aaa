#include "location/TPlanetLocationBodies.h"

#include <cmath>

#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"

namespace {

// The per-situation body places points on its own ellipsoid once it can; until then the
// same construction from the description's flattening f: with geodetic latitude phi,
// s = sqrt(1 + (f - 2) f sin^2 phi), the point is (rho cos phi cos lambda / s,
// rho cos phi sin lambda / s, rho (1 - f)^2 sin phi / s).
template <typename Body>
void Oblate(Body* body, TCartesian& v) {
  if constexpr (requires { body->AdjustVectorForOblateness(v); }) {
    body->AdjustVectorForOblateness(v);
  } else {
    TStaticPlanet* description = body->GetStaticPlanet();
    const double f = description ? description->fOblateness : 0.0;
    if (!(f > 0.0)) return;
    const TPolar p(v);
    const double sinPhi = std::sin(p.theta);
    const double s = std::sqrt(1.0 + (f - 2.0) * f * sinPhi * sinPhi);
    const double cosPhi = std::cos(p.theta);
    v = TCartesian(p.radius * cosPhi * std::cos(p.phi) / s, p.radius * cosPhi * std::sin(p.phi) / s,
                   p.radius * (1.0 - f) * (1.0 - f) * sinPhi / s);
  }
}

template <typename Body>
bool Umbra(Body* body, double& depth, const TCartesian& viewer) {
  if constexpr (requires { body->IsViewerInUmbraShadow(depth, viewer); }) {
    return body->IsViewerInUmbraShadow(depth, viewer);
  } else {
    depth = 0.0;
    return false;
  }
}

}  // namespace

void AdjustBodyVectorForOblateness(TDynamicPlanet* body, TCartesian& v) {
  if (body) Oblate(body, v);
}

bool IsViewerInBodyUmbra(TDynamicPlanet* body, double& depth, const TCartesian& viewer) {
  depth = 0.0;
  return body ? Umbra(body, depth, viewer) : false;
}

bool GetBodyNearestCity(TStaticPlanet* body, const TPolar& where, LStr255& name, LStr255& country,
                        double& distanceKm, double& direction, double& timeZoneSeconds, TCartesian& cityVector,
                        LStr255& panorama) {
  TCityList* list = body ? body->GetCityList() : nullptr;
  if (list == nullptr) return false;
  return list->GetNearestCity(where, name, country, distanceKm, direction, timeZoneSeconds, cityVector, panorama);
}

bool GetBodyCityLatLong(TStaticPlanet* body, const LStr255& name, const LStr255& country, double& latitude,
                        double& longitude) {
  TCityList* list = body ? body->GetCityList() : nullptr;
  return list != nullptr && list->GetCityLatLong(name, country, latitude, longitude);
}

bool BodyPostalCodeLookUp(TStaticPlanet* body, const LStr255& code, const LStr255& country, double& latitude,
                          double& longitude, LStr255& name) {
  TCityList* list = body ? body->GetCityList() : nullptr;
  return list != nullptr && list->PostalCodeLookUp(code, country, latitude, longitude, name);
}
