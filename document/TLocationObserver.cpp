/*
 * Passes every question on to the location that the situation has at the moment of the call and
 * keeps no copy, so the answers follow a change of location at once. Without a location the
 * callers still get usable values: the identity matrix, a default point, false or 0.
 */
#include "document/TLocationObserver.h"

#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "location/TPlanetLocation.h"

TLocationObserver::~TLocationObserver() = default;

void TLocationObserver::GetRotationMatrixJ2000ToAltAz(TMatrix& out) {
  if (TLocation* location = fSituation->GetLocation())
    location->GetRotationMatrixJ2000ToAltAz(out);
  else
    out = kIdentityMatrixFloat;
}

void TLocationObserver::GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) {
  if (TLocation* location = fSituation->GetLocation())
    location->GetLocationXYZ(system, out);
  else
    out = TCartesian();
}

bool TLocationObserver::IsPlanetLocation() const {
  const TLocation* location = fSituation->GetLocation();
  return location != nullptr && location->GetLocationKind() == kPlanetLocationKind;
}

double TLocationObserver::GetElevation() const {
  const TLocation* location = fSituation->GetLocation();
  return location != nullptr ? location->GetElevation() : 0.0;
}

// The radius needs a planet location that also has a body; no location, another kind of location
// or a missing body each give 0.
double TLocationObserver::GetStaticPlanetRealRadius() const {
  const auto* location = dynamic_cast<const TPlanetLocation*>(fSituation->GetLocation());
  const TStaticPlanet* body = location != nullptr ? location->GetStaticPlanet() : nullptr;
  return body != nullptr ? body->GetRealRadius() : 0.0;
}
