// Travelling to a body: going there puts the observer above the body (over the point that
// faces the present observer, or over the chosen surface point) and locks the view on the
// body; the best field of view frames the body; the launch-date command sets the time to
// the start of a mission's trajectory; the elongation graph charts a planet and its moons.

#include <algorithm>
#include <memory>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "selection/TSelectionSceneHost.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"

namespace {

// Going there from afar raises the observer's latitude at least to 20 degrees, so that the
// arrival shows the body's limb and not just its equator edge-on.
constexpr double kLowestArrivalLatitude = 0.3490658503988659;
// Elevations, in body radii: 5 above a natural body, 1.1 above a spacecraft; 3 m on the
// surface for a one-shot surface trip.
constexpr double kArrivalRadii = 5.0;
constexpr double kSpacecraftArrivalRadii = 1.1;
constexpr double kSurfaceTripMetres = 3.0;
// The lock target: 0.1 rad nearer the equator than the observer, 3 m above the surface.
constexpr double kLockLatitudeOffset = 0.1;
constexpr double kLockAltitudeMetres = 3.0;
// Fields (width plus height) narrower than 150 degrees widen to the standard field.
constexpr double kNarrowFieldSum = 2.6179938779914944;
// The best field spans 6 drawn radii at the body's distance.
constexpr double kBestFieldRadii = 6.0;
constexpr double kOneSecondDays = 1.1574074074074073e-05;
// More moons than this make the elongation chart unreadable.
constexpr size_t kMostChartedMoons = 5;
// Undo texts of going there: string lists 11000 and 11001.
constexpr SInt16 kSunItem = 16;
constexpr SInt16 kPlanetItem = 17;
constexpr SInt16 kOtherBodyItem = 18;
constexpr SInt16 kSameBodyItem = 27;
constexpr SInt16 kHomeItem = 46;
constexpr SInt16 kFieldItem = 6;

// The settings of the place that a fresh arrival would derive (the zone from the longitude,
// the body's default scenery) or leave empty: they come from the place the user edited.
void KeepSettings(TPlanetLocation& arrival, TPlanetLocation& settings) {
  arrival.SetCustomLocationName(settings.GetCustomLocationName());
  LStr255 scenery;
  if (settings.GetSceneryFile() != nullptr)
    TLocationServices::Get().GetSceneryPrettyName(settings.GetSceneryFile(), scenery);
  arrival.SetSceneryName(scenery);
  arrival.SetDST(settings.GetDST() ? 1 : 0);
  arrival.SetTimeZoneSeconds(settings.GetTimeZoneSeconds());
  if (settings.GetHoverType() == kHoverOrbital && arrival.GetHoverType() == kHoverOrbital) {
    TCartesian side;
    settings.GetHoverVectorOrbitRelative(side);
    arrival.SetHover(kHoverOrbital, &side);
  }
}

}  // namespace

void TPlanetSelection::DoGoThere(TScene* scene) { GoThere(scene, nullptr); }

void TPlanetSelection::GoThereKeepingSettings(TScene* scene, TPlanetLocation& settings) { GoThere(scene, &settings); }

void TPlanetSelection::GoThere(TScene* scene, TPlanetLocation* settings) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TSituation* situation = scenes.GetSituationOfScene(scene);
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return;
  TStaticPlanet* description = GetStaticPlanet(situation);

  // Where on the body: the chosen point, or the point that faces the present observer.
  double longitude = fSurfaceLocation.phi;
  double latitude = fSurfaceLocation.theta;
  if (!fSurfaceLocationSet && !fGoToSurface) {
    TCartesian observer;
    if (TLocation* here = situation->GetLocation()) here->GetLocationXYZ(kJNowCoordinates, observer);
    TCartesian toBody;
    body->GetViewerPlanetVector(0.0, observer, toBody);
    TMatrix bodyToDate;
    body->GetPlanetCoordsToJNowMatrix(bodyToDate, situation->GetTime()->GetDynamicDecimalCenturies());
    TMatrix dateToBody;
    dateToBody.AssignTranspose(bodyToDate);
    const TPolar facing(-(dateToBody * toBody));
    longitude = facing.phi;
    latitude = std::max(facing.theta, kLowestArrivalLatitude);
  }

  auto* arrival = new TPlanetLocation(fPlanetID);
  arrival->SetHover(fHoverType, nullptr);
  arrival->SetLongitude(longitude, true, true, true);
  arrival->SetLatitude(latitude, true, true);
  double elevation = 0.0;
  if (fGoToSurface) {
    elevation = kSurfaceTripMetres;
  } else {
    elevation = fSurfaceLocationSet ? fSurfaceLocation.radius : kArrivalRadii * body->GetRealRadius() * kMetresPerAU;
    const PlanetType type = description != nullptr ? description->GetPlanetType() : kNoPlanetType;
    if (type == kSatelliteType || type == kSpaceMissionType)
      elevation = kSpacecraftArrivalRadii * body->GetRealRadius() * kMetresPerAU;
  }
  arrival->SetElevation(elevation, false);
  if (settings != nullptr && settings->GetPlanetID() == fPlanetID) KeepSettings(*arrival, *settings);
  if (fGoToSurface) {
    fGoToSurface = false;
    fSurfaceLocationSet = false;
  }

  // A narrow field widens to the standard one, so that the arrival shows the body whole.
  double width = 0.0, height = 0.0;
  if (TProjector* projector = scenes.GetProjectorOfScene(scene)) projector->GetFieldOfView(width, height, true);
  const bool widen = width > 0.0 && width + height < kNarrowFieldSum;

  // The view locks on a point of the body near the arrival point, so that the body stays
  // in view below the observer.
  std::unique_ptr<TPlanetSelection> target;
  if (elevation > 0.0) {
    target.reset(static_cast<TPlanetSelection*>(Clone()));
    const double lockLatitude = latitude > 0.0 ? latitude - kLockLatitudeOffset : latitude + kLockLatitudeOffset;
    target->SetSurfaceLocation(TPolar(longitude, lockLatitude, 0.0), kLockAltitudeMetres);
  }
  // The undo text names where the trip goes: the Sun, a planet, a moon or another body, a
  // move over the body the observer is on, or home.
  SInt16 item = kOtherBodyItem;
  TDynamicPlanet* parent = body->GetParentPlanet();
  TLocation* here = situation->GetLocation();
  if (fPlanetID == kSunID)
    item = kSunItem;
  else if (parent != nullptr && parent->GetPlanetID() == kSunID)
    item = kPlanetItem;
  else if (here != nullptr && here->GetPlanetID() == fPlanetID)
    item = kSameBodyItem;
  if (const TPlanetLocation* home = TPlanetLocation::GetHomeLocation())
    if (fPlanetID == kEarthID && elevation == home->GetElevation() && longitude == home->GetLongitude() &&
        latitude == home->GetLatitude())
      item = kHomeItem;

  // The widening is an undo step of its own, before the trip's.
  if (widen)
    TSelectionSceneHost::Get().SetFieldOfViewViaValueList(scene, -1.0, -1.0, width, height, kRedoStrings, kFieldItem);
  scenes.SetLocked(scene, nullptr);
  // From spaceship mode a trip to a height returns to the spaceship once it has arrived; a
  // trip to the ground leaves the spaceship for good.
  if (situation->IsSpaceShipMode() && elevation > kSurfaceTripMetres) situation->SetResumeSpaceShip(true);
  situation->SetSpaceShipMode(false, false);
  situation->SetLocationViaValueList(arrival, true, true, target.get(), target != nullptr, true, kRedoStrings, item);
  TSituation::SetAnimatedChangeEndedHook([] { sCurrentlyDoingGoThere = false; });
  sCurrentlyDoingGoThere = true;
}

void TPlanetSelection::GetBestFieldOfView(TScene* scene, double& width, double& height) const {
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return;
  body->ValidatePlanetLocation(0.0);
  double distance = 0.0;
  body->GetLastComputedViewerPlanetDistance(situation->GetComputationStamp(), distance);
  const double radius = body->GetRadius();
  // Within one radius of the surface the body fills any field: the field stays.
  if (2.0 * radius > distance) return;
  const double size = body->GetPlanetType() == kCometType ? body->GetExtentOfFamilyAu() : radius;
  width = height = size / distance * kBestFieldRadii;
}

bool TPlanetSelection::GetLaunchDate(TSituation* situation, double& julianDate) const {
  TDynamicPlanet* body = GetPlanet(situation);
  if (body == nullptr) return false;
  double start = 0.0, end = 0.0;
  bool infinite = false;
  if (!body->GetTrajectorySpan(start, end, infinite) || start == 0.0) return false;
  // The span is in dynamical centuries from J2000; the time converts it to a date of UT.
  TTime converter;
  converter.SetDynamicCenturies(start);
  julianDate = converter.GetJulianDate();
  return true;
}

void TPlanetSelection::DoSetTimeToLaunchDate(TScene* scene) {
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  double launch = 0.0;
  if (situation == nullptr || !GetLaunchDate(situation, launch)) return;
  TFlowingTime::SetJulianDateViaValueList(situation, launch + kOneSecondDays, true);
}

void TPlanetSelection::DoGraphElongations(TScene* scene, TDynamicPlanet* body) {
  if (body == nullptr || body->GetStaticPlanet() == nullptr) return;
  std::vector<std::unique_ptr<TPlanetSelection>> charted;
  charted.push_back(std::make_unique<TPlanetSelection>(body->GetStaticPlanet()));
  for (TFamilyObject* child : body->GetChildren()) {
    if (charted.size() > kMostChartedMoons) break;
    auto* moon = dynamic_cast<TDynamicPlanet*>(child);
    if (moon != nullptr && moon->GetStaticPlanet() != nullptr && moon->GetStaticPlanet()->IsPrimaryMoon())
      charted.push_back(std::make_unique<TPlanetSelection>(moon->GetStaticPlanet()));
  }
  std::vector<const TSelection*> bodies;
  for (const auto& selection : charted) bodies.push_back(selection.get());
  TSelectionSceneHost::Get().ChartElongations(scene, bodies);
}
