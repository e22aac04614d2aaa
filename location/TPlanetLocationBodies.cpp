/*
 * Passes a location's questions about its body on to the body objects and keeps no state: shape
 * and shadow go to the situation's body, place lookups to the city list of the static one, and a
 * null body or missing list counts as no answer.
 */
#include "location/TPlanetLocationBodies.h"

#include "bodies/TCityList.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"

void AdjustBodyVectorForOblateness(TDynamicPlanet* body, TCartesian& v) {
  // With no body the vector stays as passed in.
  if (body) body->AdjustVectorForOblateness(v);
}

bool IsViewerInBodyUmbra(TDynamicPlanet* body, double& depth, const TCartesian& viewer) {
  // Cleared first so that a null body reports depth 0 along with false.
  depth = 0.0;
  return body ? body->IsViewerInUmbraShadow(depth, viewer) : false;
}

bool GetBodyNearestCity(TStaticPlanet* body, const TPolar& where, LStr255& name, LStr255& country,
                        double& distanceKm, double& direction, double& timeZoneSeconds, TCartesian& cityVector,
                        LStr255& panorama) {
  TCityList* list = body ? body->GetCityList() : nullptr;
  // Leaves all seven outputs untouched, so read them only after a true result.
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
  // Without a list the && stops before the lookup, and the coordinates and name keep the caller's
  // values.
  return list != nullptr && list->PostalCodeLookUp(code, country, latitude, longitude, name);
}
