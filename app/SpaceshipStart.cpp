/*
 * Replaces a situation's location with a new spaceship, carrying over a start position only when
 * the old location is low on a large enough body. That position is worked out on the old location
 * before it is replaced, and given to the ship afterwards.
 */
#include "app/SpaceshipStart.h"

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "location/TSpaceShipLocation.h"

namespace {

constexpr double kSmallestBodyRadius = 3.342293562027895e-07;  // AU, 50 km
constexpr double kHighestGround = 100.0;                        // metres
constexpr double kDefaultLiftOff = 250.0;                       // kilometres
constexpr double kLiftOffFactor = 10.0;

}  // namespace

void PlaceNewSpaceship(TSituation* situation) {
  if (situation == nullptr) return;
  TPlanetLH* planets = TPlanetLH::sSingleInstance;
  TCartesian position;
  bool placed = false;
  if (auto* ground = dynamic_cast<TPlanetLocation*>(situation->GetLocation()); ground != nullptr) {
    TDynamicPlanet* body = situation->FindPlanet(ground->GetPlanetID());
    const double elevation = ground->GetElevation();
    if (body != nullptr && body->GetRealRadius() > kSmallestBodyRadius && elevation < kHighestGround) {
      const double liftOff = planets != nullptr ? planets->fLiftOffHeight : kDefaultLiftOff;
      // The height is raised only to read the position: at 20 m with a 250 km lift-off it is 20 +
      // 250 * 10 * 1000 = 2,500,020 m. The old value goes back straight after.
      ground->SetElevationQuiet(elevation + liftOff * kLiftOffFactor * 1000.0, false);
      ground->GetLocationXYZ(kJNowCoordinates, position);
      ground->SetElevationQuiet(elevation, false);
      placed = true;
    }
  }
  auto* ship = new TSpaceShipLocation;
  situation->SetLocation(ship, false, false);
  if (placed) ship->SetHelio(kJNowCoordinates, position);
  if (planets != nullptr) planets->fEnlargeMoon = false;
}
