#include "selection/TSpotSelection.h"

#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"

TSpotSelection::TSpotSelection(const TPolar& direction, CoordinateSystemEnum system, double widthDegrees,
                               double heightDegrees)
    : fDirection(direction), fSystem(system), fWidth(widthDegrees), fHeight(heightDegrees) {
  fDirection.Normalize();
}

bool TSpotSelection::AreEqual(const TSelection* other) const {
  const auto* spot = dynamic_cast<const TSpotSelection*>(other);
  return spot != nullptr && spot->fSystem == fSystem && spot->fDirection.phi == fDirection.phi &&
         spot->fDirection.theta == fDirection.theta && spot->fWidth == fWidth && spot->fHeight == fHeight;
}

bool TSpotSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  if (system == fSystem) {
    out = fDirection;
    return true;
  }
  TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
  TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
  if (localizer == nullptr) return false;
  TCartesian v(fDirection);
  localizer->CoordSystem2CoordSystemFloat(fSystem, system, v, v);
  out = TPolar(v);
  out.Normalize();
  return true;
}
