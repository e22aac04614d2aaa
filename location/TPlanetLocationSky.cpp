// What the observer on a body sees around the stars: the daylight sky colour, how low the
// gaze may look while the horizon is shown, the air, the observer's feet and the scenery.

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TLocationServices.h"
#include "location/TPlanetLocation.h"
#include "location/TPlanetLocationBodies.h"

namespace {

// Besides Earth, this is the one body HasAtmosphere accepts by number, without asking for its
// TStaticPlanet.
constexpr PlanetID kMarsID = 6;
// Earth's sky: fully lit below 5 km, black above 40 km (metres).
constexpr double kEarthAirLow = 5000.0;
constexpr double kEarthAirHigh = 40000.0;
constexpr double kTwilightAltitude = -18.0;  // degrees: astronomical twilight ends
constexpr double kFullDaylightAltitude = 15.0;
constexpr double kBodySuitElevation = 30000.0;  // metres
constexpr double kSmallestHorizonBodyAU = 3.342293562027895e-08;  // 5 km

// The level is the largest SInt16, far above the computed levels in GetSky, which stay below 700.
void SetDark(RGBColor& sky, RGBColor& halo, SInt16& level) {
  sky = RGBColor{0, 0, 0};
  halo = kHaloColourInDarkness;
  level = 32767;
}

// The range is enforced before the cast because converting a double outside the UInt16 range is
// undefined.
UInt16 ClampComponent(double value) {
  ConstrainDouble_tToRange(value, 0.0, 65535.0);
  return static_cast<UInt16>(value);
}

}  // namespace

bool TPlanetLocation::HasAtmosphere() {
  if (fPlanetID == kEarthID || fPlanetID == kMarsID) return true;
  TStaticPlanet* body = GetStaticPlanet();
  return body != nullptr && body->fAtmosphere != nullptr;
}

// Both optional outputs are set before the first exit, so a caller gets depth 0 and air 1 when
// there is no situation or air, or the observer is inside the planet. The later dark exit leaves
// the computed values in them. fInEclipse is cleared first, so an earlier eclipse cannot linger.
void TPlanetLocation::GetSky(RGBColor& sky, RGBColor& halo, SInt16& level, double* eclipseDepth, double* airFactor) {
  fInEclipse = false;
  if (eclipseDepth) *eclipseDepth = 0.0;
  if (airFactor) *airFactor = 1.0;
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr || !HasAtmosphere() || InsidePlanet()) {
    SetDark(sky, halo, level);
    return;
  }

  const bool earth = IsEarth();
  double low = kEarthAirLow;
  double high = kEarthAirHigh;
  if (earth) {
    sky = kEarthHighNoon;
  } else {
    sky = kMarsHighNoon;
    TStaticPlanet* body = GetStaticPlanet();
    // The radius goes from AU to kilometres and the limits come out in metres: a radius of 3000 km
    // gives 2700 m and 30000 m.
    const double k = (body ? body->GetRealRadius() : 0.0) * kMetresPerAU / 1000.0;
    low = 0.9 * k;
    high = 10.0 * k;
  }
  const double air = 1.0 - Normalize(low, high, fElevation);
  if (airFactor) *airFactor = air;

  bool daylightOn = true;
  double daylight = 1.0;
  if (!situation->GetDaylight(daylightOn, daylight)) daylight = 1.0;

  // Without a Sun in the situation this value stands and the sky is that of deep night.
  double sunAltitude = -90.0;
  if (TDynamicPlanet* sun = situation->FindPlanet(kSunID)) {
    TCartesian direction;
    sun->GetLastComputedCelestial(direction);
    situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, direction);
    sunAltitude = TPolar(direction).theta * kDegreesPerRadian;
  }

  if (earth) {
    double depth = 0.0;
    if (TDynamicPlanet* moon = situation->FindPlanet(kMoonID)) {
      TCartesian viewer;
      GetLocationXYZ(kJNowCoordinates, viewer);
      if (IsViewerInBodyUmbra(moon, depth, viewer)) fInEclipse = true;
    }
    // Capping at 15 degrees first makes an eclipse dim a high Sun as much as a low one. With depth
    // 1 the altitude becomes 15 - 0.85 * 33 = -13.05, above the twilight limit, so a little light
    // remains in totality.
    const double a = std::min(sunAltitude, kFullDaylightAltitude);
    sunAltitude = a - 0.85 * depth * (a - kTwilightAltitude);
    if (eclipseDepth) *eclipseDepth = depth;
  }

  const double lit = Normalize(kTwilightAltitude, kFullDaylightAltitude, sunAltitude) * daylight;
  if (lit * air <= 0.0) {
    SetDark(sky, halo, level);
    return;
  }
  // With lit 1 and air 0.5, k is 0.5 and the level 200; a fully lit sky gives -300.
  const double k = 1.0 - lit * air;
  level = static_cast<SInt16>(k * 1000.0 - 300.0);
  // The same amount is taken from each component, so the weaker ones reach 0 first and the hue
  // deepens. With k 0.5, (20000, 40000, 60000) loses 30000 and becomes (0, 10000, 30000). The
  // comparison keeps the unsigned result from going below 0.
  const double darkening = k * Max(sky.red, sky.green, sky.blue);
  for (UInt16* c : {&sky.red, &sky.green, &sky.blue}) {
    *c = darkening <= *c ? static_cast<UInt16>(*c - darkening) : 0;
  }

  halo = sky;
  // Where the air is thick but the light weak the halo reddens: air 1 and lit 0.5 add 50000 to
  // red. The blend below then draws it toward the darkness colour as lit falls.
  const double red = std::clamp(sky.red + (air - lit) * 100000.0, 0.0, 65535.0);
  halo.red = ClampComponent(lit * red + (1.0 - lit) * kHaloColourInDarkness.red);
  halo.green = ClampComponent(lit * halo.green + (1.0 - lit) * kHaloColourInDarkness.green);
  halo.blue = ClampComponent(lit * halo.blue + (1.0 - lit) * kHaloColourInDarkness.blue);
}

// The result is in radians, and -kHalfPi means the gaze is not limited. A limit applies when the
// horizon layer is on and visible, the projector can show it, and the observer is above ground
// within five radii of a large enough body.
double TPlanetLocation::GetHorizonAngle(TLocationScene* scene) const {
  constexpr double kNoLimit = -kHalfPi;
  TLocationSituation* situation = GetLocationSituation();
  if (situation == nullptr || fPlanet == nullptr || scene == nullptr) return kNoLimit;

  bool layerOn = false, horizonOn = false, labelsOn = false;
  SInt16 translucency = 0;
  if (!situation->GetHorizonOptions(layerOn, horizonOn, labelsOn, translucency) || !layerOn) return kNoLimit;
  const bool shown = horizonOn || (TLocationServices::Get().HasSphericalScreen() && labelsOn);
  if (!shown) return kNoLimit;

  TLocationProjector* projector = scene->GetProjector();
  if (fElevation < 0.0 || projector == nullptr || !projector->CanShowHorizons()) return kNoLimit;
  if (translucency != 1 && !scene->IsAnimating()) return kNoLimit;

  const PlanetType type = GetStaticPlanetType();
  const double radius = GetBodyRadius();
  if (type == kSatelliteType || type == kSpaceMissionType || radius < kSmallestHorizonBodyAU) return kNoLimit;

  const double height = fElevation * kAUPerMetre;
  const double ratio = height / radius;
  if (ratio >= 5.0) return kNoLimit;

  auto goal = dynamic_cast<TPlanetLocation*>(situation->GetGoalLocation());
  // On a trip to another body the limit is dropped from 0.15 radii up, so the horizon does not
  // hold back the gaze.
  if (goal && goal->GetPlanetID() != fPlanetID && scene->GetTripFlag() && ratio >= 0.15) return kNoLimit;

  // At height 0 the ratio is 1 and the angle below is 0, the level horizon. The factor 1 - ratio /
  // 5 shrinks a to 0 as the height nears five radii, so the angle runs into kNoLimit without a
  // jump.
  double dipRatio = radius / (radius + 6.0 * height);
  ConstrainDouble_tToRange(dipRatio, 0.0, 1.0);
  double a = std::asin(dipRatio);
  if (ratio > 0.0 && ratio < 5.0) a = std::clamp(a * (1.0 - ratio / 5.0), 0.0, a);
  const double angle = a - kHalfPi;

  TLocationServices& services = TLocationServices::Get();
  // The raise puts the lower edge of the view at the panorama's lowest altitude. With that at
  // -0.1, angle 0 and half the view 0.3 radians high, x is 0.2; at 1000 m f is 0.75 and leaves
  // 0.15. From 4000 m up nothing is added.
  double x = services.GetPanoLowestAlt(fPlanet) - angle +
             scene->GetExtentHeight() / (2.0 * projector->GetPixelsPerRadian());
  TLocation* current = situation->GetLocation();
  double f = (4000.0 - (current ? current->GetElevation() : fElevation)) / 4000.0;
  ConstrainDouble_tToRange(f, 0.0, 1.0);
  x *= f;
  ConstrainDouble_tToRange(x, 0.0, 0.5);
  double result = angle + x;
  ConstrainDouble_tToRange(result, -kHalfPi, 0.7853981633974483);
  return result;
}

TOpenGLTexture* TPlanetLocation::GetBodySuitInformation() {
  if (!IsEarth() || fElevation > kBodySuitElevation) return TLocation::GetBodySuitInformation();
  // The texture is kept after the first load; a load that gave null is tried again on the next
  // call.
  if (sBodySuitTexture == nullptr) {
    sBodySuitTexture = TLocationServices::Get().LoadTexture(kFolderStrings, 1, kTextureNameStrings, 1);
  }
  return sBodySuitTexture;
}

void TPlanetLocation::UseDefaultScenery() {
  TLocationServices& services = TLocationServices::Get();
  if (!services.HasSceneryList()) {
    fSceneryFile = nullptr;
    return;
  }
  TSceneryFile* file = nullptr;
  // The body's own scenery comes first, then the default named by item 3. If neither is found,
  // fSceneryFile becomes null.
  if (TStaticPlanet* body = GetStaticPlanet()) file = services.GetSceneryFile(body->GetEnglishName());
  if (file == nullptr) file = services.GetSceneryFile(GetLocationListItem(kSceneryStrings, 3));
  fSceneryFile = file;
}

void TPlanetLocation::SetSceneryName(const LStr255& name) {
  TLocationServices& services = TLocationServices::Get();
  if (!services.HasSceneryList()) {
    fSceneryFile = nullptr;
    return;
  }
  const LStr255 defaultName = GetLocationListItem(kSceneryStrings, 3);
  TSceneryFile* file = nullptr;
  // An empty name asks for the default directly, while an unknown name tries the body's scenery
  // before it.
  if (name.Length() == 0) {
    file = services.GetSceneryFile(defaultName);
  } else {
    file = services.GetSceneryFile(name);
    if (file == nullptr) {
      if (TStaticPlanet* body = GetStaticPlanet()) file = services.GetSceneryFile(body->GetEnglishName());
    }
    if (file == nullptr) file = services.GetSceneryFile(defaultName);
  }
  fSceneryFile = file;
}

T3DHorizonDrawer* TPlanetLocation::GetHorizonDrawer(bool& isDefault) {
  isDefault = false;
  TLocationServices& services = TLocationServices::Get();
  T3DHorizonDrawer* drawer = services.GetHorizonDrawer(fSceneryFile);
  if (drawer == nullptr) return nullptr;
  LStr255 prettyName;
  services.GetSceneryPrettyName(fSceneryFile, prettyName);
  // The test compares display names, so it also holds when the default was chosen by name or
  // reached as a fallback.
  isDefault = prettyName == GetLocationListItem(kSceneryStrings, 3);
  return drawer;
}
