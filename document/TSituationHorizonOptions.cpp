// The horizon as the situation answers for it: the planets layer's horizon switches, and
// whether the ground of the body the observer stands on hides an object.

#include "bodies/BodyInfo.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLayer.h"
#include "layers/TPlanetLayerInterface.h"
#include "location/TLocation.h"
#include "projection/TLocalizer.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"

namespace {
// The horizon hides objects only with an opaque ground (0 outline only, 2 see-through).
constexpr SInt16 kOpaqueGround = 1;
// A body smaller than about 5 km (radius, AU) has no ground to hide anything.
constexpr double kSmallestHidingRadius = 3.342293562027895e-08;
}  // namespace

bool TSituation::GetHorizonOptions(bool& planetLayerOn, bool& horizonOn, bool& labelsOn, SInt16& translucency) {
  auto* planets = dynamic_cast<TPlanetLayerInterface*>(FindLayer(kPlanetLayerID));
  if (planets == nullptr) return false;
  short level = 0;
  if (!planets->GetHorizonSwitches(planetLayerOn, horizonOn, labelsOn, level)) return false;
  translucency = level;
  return true;
}

TOptions* TSituation::GetHorizonLayerOptions() const {
  auto* planets = dynamic_cast<TPlanetLayerInterface*>(FindLayer(kPlanetLayerID));
  return planets != nullptr ? dynamic_cast<TOptions*>(planets->GetHorizonLayerOptions()) : nullptr;
}

bool TSituation::IsSelectionObscured(const TSelection* selection) {
  if (selection == nullptr || fLocation == nullptr || fLocation->GetLocationKind() != kPlanetLocationKind) return false;
  TDynamicPlanet* body = fLocation->GetPlanet();
  if (body == nullptr) return false;
  if (selection->ObjectIsPlanet() && selection->GetSolarSystemBody(this) == body) return false;

  bool planetsOn = false, horizonOn = false, labelsOn = false;
  SInt16 translucency = 0;
  if (!GetHorizonOptions(planetsOn, horizonOn, labelsOn, translucency) || !planetsOn || !horizonOn ||
      translucency != kOpaqueGround)
    return false;
  auto* planets = dynamic_cast<TPlanetLayerInterface*>(FindLayer(kPlanetLayerID));
  if (fLocalizer == nullptr || !fLocalizer->CanShowHorizons() || !body->CanDrawHorizon(planets->GetHorizonThreshold()))
    return false;

  TCartesian centre;
  if (!selection->GetCentreFloat(this, centre)) return false;
  TCartesian local;
  CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, centre, local);
  return local.z < TSelectionSkyServices::Get().GetSinAltitudeOfHorizon(*body, fLocation) &&
         body->GetRadius() > kSmallestHidingRadius;
}
