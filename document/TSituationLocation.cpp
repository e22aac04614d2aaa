// The situation's location: the switch of location, the recent locations and the
// correction of altitudes for atmospheric refraction.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TApplicationBase.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"

namespace {

// Refraction is corrected for directions above 35 arc minutes below the horizon, for
// observers between sea level and 43 km.
constexpr double kLowestCorrectedAltitude = -0.5833333333333334;  // degrees
constexpr double kHighestCorrectedElevation = 43000.0;            // metres

}  // namespace

void TSituation::SetLocation(TLocation* location, bool addToRecentList, bool animate) {
  if (location == nullptr) return;
  if (addToRecentList) AddLocationToRecentList(location);
  // An animated change only records its goal; the frames carry it out.
  if (StartAnimatedChange(location, animate)) return;
  SetLocationInternal(location);
}

void TSituation::SetLocationInternal(TLocation* location) {
  if (location == nullptr) return;
  SetModified(true);
  if (TLocation* old = fLocation) {
    old->RemoveListener(this);
    fLocation = nullptr;
    old->SetSituation(nullptr);
    old->Release();
  }
  fLocation = location;
  // Spaceship mode is being in a spaceship, also when a document or an undo step brings one
  // back or takes it away.
  fSpaceShipMode = location->GetLocationKind() == kSpaceShipLocationKind;
  location->SetSituation(this);
  location->AddListener(this);
  location->MarkInvalid();

  ++fChangeCount;
  if (fPlanets != nullptr) fPlanets->ResetAllPaths();
  // No trail of the body the observer stands on: it would follow the observer.
  if (TDynamicPlanet* body = location->GetPlanet()) {
    body->SetCelestialPathImmediate(false, false, kAnyPlanetType);
    body->SetLocalPathImmediate(false, false, kAnyPlanetType);
  }
  BroadcastMessage(TLocationMessage(msg_LocationMoved, location));
  BroadcastMessage(TLocationMessage(msg_SituationLocationChanged, location));
}

void TSituation::DropLocation() {
  TLocation* old = fLocation;
  fLocation = nullptr;
  if (old == nullptr) return;
  old->RemoveListener(this);
  old->Release();
}

void TSituation::AddLocationToRecentList(TLocation* location) {
  if (location == nullptr) return;
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  if (home != nullptr && location->CompareLocationTo(home)) return;
  auto& recent = TLocation::sRecentLocations;
  for (TLocation* known : recent) {
    if (location->CompareLocationTo(known)) return;
  }
  recent.insert(recent.begin(), location->Clone());
  const auto limit = static_cast<std::size_t>(std::max<SInt32>(gXApplication->fRecentLocationsLimit, 0));
  while (recent.size() > limit) {
    recent.back()->Release();
    recent.pop_back();
  }
}

void TSituation::DoAtmosphericRefractionCorrection(CoordinateSystemEnum system, const TPolar& in, TPolar& out) {
  out = in;
  auto* location = dynamic_cast<TPlanetLocation*>(fLocation);
  if (location == nullptr || !location->IsEarth() || fLocalizer == nullptr) return;
  const double elevation = location->GetElevation();
  if (!(elevation >= 0.0 && elevation <= kHighestCorrectedElevation)) return;

  TCartesian local(in);
  if (system != kLocalCoordinates) fLocalizer->CoordSystem2CoordSystemFloat(system, kLocalCoordinates, local, local);
  TPolar horizontal(local);
  const double h = horizontal.theta;
  const double hd = h * kDegreesPerRadian;
  if (!(hd > kLowestCorrectedAltitude)) return;

  // Saemundsson's formula, arc minutes, with 0.0019279204 degrees added inside the tangent.
  const double minutes = 1.02 / std::tan(kRadiansPerDegree * (hd + 10.3 / (hd + 5.11) + 0.0019279204));
  const double r = minutes / 60.0 * kRadiansPerDegree;
  if (!(h + r >= 0.0)) return;
  // The standard atmosphere at the observer's elevation: temperature (deg C) and pressure
  // (kPa).
  const double temperature = 15.04 - 0.00649 * elevation;
  if (!(temperature > -273.1)) return;
  const double pressure = 101.29 * std::pow((temperature + 273.1) / 288.08, 5.256);
  horizontal.theta = h + r * (pressure * 10.0 / 1010.0) * (283.0 / (273.0 + temperature));

  TCartesian corrected(horizontal);
  if (system != kLocalCoordinates)
    fLocalizer->CoordSystem2CoordSystemFloat(kLocalCoordinates, system, corrected, corrected);
  out = TPolar(corrected);
  out.radius = in.radius;
}
