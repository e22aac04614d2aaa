#include "location/TLocationServices.h"

#include <cmath>
#include <numbers>

#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"

namespace {

std::unique_ptr<TLocationServices>& Installed() {
  static std::unique_ptr<TLocationServices> services;
  return services;
}

TLocationSituation::Resolver gSituationResolver = nullptr;

struct Fallback {
  short list;
  short index;
  const char* text;
};

// The location texts. Value-list keys share the "Location_" prefix so that a written list
// groups them together.
constexpr Fallback kFallbacks[] = {
    {10089, 1, "Location_Kind"},
    {10089, 2, "Stationary"},
    {10089, 3, "SpaceShip"},
    {10089, 4, "PlanetSurface"},
    {10089, 5, "Location_Name"},
    {10089, 6, "Location_EclipticPosition"},
    {10089, 7, "Location_Obsolete"},
    {10089, 8, "Location_Orientation"},
    {10089, 9, "Location_Planet"},
    {10089, 10, "Location_Elevation"},
    {10089, 11, "Location_Latitude"},
    {10089, 12, "Location_Longitude"},
    {10089, 13, "Location_TimeZone"},
    {10089, 14, "Location_DaylightSaving"},
    {10089, 15, "Location_Hovering"},
    {10089, 17, "Location_Scenery"},
    {10089, 18, "Location_HoverType"},
    {10089, 20, "Location_Country"},
    {10089, 21, "Location_City"},
    {10089, 22, "Location_PostalCode"},
    {10089, 23, "United States"},
    {10089, 24, "Location_RotationCentre"},
    {10089, 25, "Location_Position"},
    {10089, 26, "Location_DisplayName"},
    {10089, 27, "Location_New"},
    {10089, 29, "Location_Panorama"},
    {10089, 30, "Location_PlanetType"},

    {10172, 1, "Location"},
    {10172, 2, "Date and Time"},
    {10172, 3, "Local Sidereal Time"},
    {10172, 4, "Heliocentric X"},
    {10172, 5, "Heliocentric Y"},
    {10172, 6, "Heliocentric Z"},
    {10172, 7, "Distance from the Sun"},
    {10172, 8, "Heliocentric Latitude"},
    {10172, 9, "Heliocentric Longitude"},
    {10172, 10, "Latitude"},
    {10172, 11, "Longitude"},

    {10143, 1, "Distance from the Sun: @1"},
    {10143, 2, "Beyond the observable universe"},
    {10143, 7, "Speed: @1"},
    {10143, 9, "Spaceship"},
    {10143, 10, "<distance> from the Sun, ecliptic latitude <theta>, longitude <phi>"},
    {10143, 11, "Keypad 8 / Up: nose down"},
    {10143, 12, "Keypad 2 / Down: nose up"},
    {10143, 13, "Keypad 4 / Left: turn left"},
    {10143, 14, "Keypad 6 / Right: turn right"},
    {10143, 15, "Keypad 7 / Q: roll left"},
    {10143, 16, "Keypad 9 / W: roll right"},
    {10143, 17, "A: faster"},
    {10143, 18, "Z: slower"},
    {10143, 19, "Joystick"},
    {10143, 20, "found"},
    {10143, 21, "none"},
    {10143, 22, "<distance> from the Sun"},
    {10143, 23, "H: dashboard, S: this legend"},

    {10142, 1, "SpeedFill.png"},
    {10142, 2, "Gauge.png"},
    {10142, 3, "Slower.png"},
    {10142, 4, "Faster.png"},
    {10142, 5, "SpaceshipKeys.txt"},
    {10142, 7, "RollLeftKey"},
    {10142, 8, "RollRightKey"},
    {10142, 9, "StickForwardKey"},
    {10142, 10, "StickBackKey"},
    {10142, 11, "StickLeftKey"},
    {10142, 12, "StickRightKey"},
    {10142, 13, "SlowerKey"},
    {10142, 14, "FasterKey"},
    {10142, 15, "JoystickYawAxis"},
    {10142, 16, "JoystickPitchAxis"},
    {10142, 17, "JoystickRollAxis"},
    {10142, 18, "JoystickThrottleAxis"},
    {10142, 19, "JoystickYawSense"},
    {10142, 20, "JoystickPitchSense"},
    {10142, 21, "JoystickRollSense"},
    {10142, 22, "JoystickThrottleSense"},
    {10142, 23, "JoystickNeutralPercent"},
    {10142, 24, "YawIncrement"},
    {10142, 25, "PitchIncrement"},
    {10142, 26, "RollIncrement"},
    {10174, 1, "Spaceship"},

    {10260, 1, "<city>"},
    {10260, 2, "<distance> km <directionShort> of <city>"},
    {10260, 3, "<distance> km <directionShort> of <city>, <country>"},
    {10260, 4, "<city>, <country>"},
    {10260, 5, "<distance> km <direction> of <city>, <country>"},
    {10260, 6, "<distance> km <direction> of <city>, <country>"},
    {10260, 7, "@1, @2"},
    {10260, 8, "<planet>"},
    {10260, 9, "Inside <planet>"},
    {10260, 10, "<planet>, <latitude> <longitude>"},
    {10260, 11, "<elevation> above <location>"},
    {10260, 12, "<elevation> above <location>"},
    {10260, 14, "<planet> (<altitude> up), <elevation> above <location>"},
    {10260, 15, "<planet> (<altitude> up) over <location>"},
    {10260, 16, "<elevation> above <planet>"},
    {10260, 17, "Hovering <elevation> above <planet> at <latitude> <longitude>"},

    {10068, 3, "Default"},
    {10005, 1, "BodySuit.png"},
    {10005, 2, "SpaceSuit.png"},
    {5001, 1, "Locations"},
    {5001, 31, "PanoramaLocations"},
    {10063, 5, ".txt"},
    {10176, 4, "PanoLocation"},
    {10176, 5, "_Body"},
    {10176, 6, "_Item"},
    {10036, 40, "Observer"},
    {10036, 41, "On the surface"},
};

}  // namespace

TLocationSituation::~TLocationSituation() = default;
TLocationProjector::~TLocationProjector() = default;
TLocationScene::~TLocationScene() = default;
TLocationInfoLayer::~TLocationInfoLayer() = default;
TLocationInfoAtoms::~TLocationInfoAtoms() = default;
TLocationJoystick::~TLocationJoystick() = default;

void TLocationJoystick::GetDetectedAxes(LStr255& out) { out = ""; }

TLocationSituation* TLocationSituation::From(TSituation* situation) {
  if (situation == nullptr || gSituationResolver == nullptr) return nullptr;
  return gSituationResolver(situation);
}

void TLocationSituation::SetResolver(Resolver resolver) { gSituationResolver = resolver; }

TLocationServices::TLocationServices() = default;

TLocationServices::~TLocationServices() = default;

TLocationServices& TLocationServices::Get() {
  static TLocationServices standIn;
  TLocationServices* installed = Installed().get();
  return installed ? *installed : standIn;
}

void TLocationServices::Set(TLocationServices* services) { Installed().reset(services); }

double TLocationServices::WallSeconds() { return TTimer::Seconds(); }

void TLocationTimer::Reset() { fStartTime = TLocationServices::Get().WallSeconds() * 1e6; }

double TLocationTimer::ElapsedMicroseconds() { return TLocationServices::Get().WallSeconds() * 1e6 - fStartTime; }

bool ReplaceFirstOccurrence(LStr255& text, const char* placeholder, const LStr255& value) {
  const UInt8 length = LString::CStringLength(placeholder);
  const UInt8 at = text.Find(placeholder, length);
  if (at == 0) return false;
  text.Replace(at, length, value.ConstTextPtr(), value.Length());
  return true;
}

double TLocationServices::GetUpwardElevationRate() { return gXApplication ? gXApplication->fElevationRaiseRate : 1.0; }

double TLocationServices::GetDownwardElevationRate() {
  return gXApplication ? gXApplication->fElevationLowerRate : 0.5;
}

double TLocationServices::GetTurningFactor() { return gXApplication ? gXApplication->fLocationAnimationRate : 1.0; }

bool TLocationServices::GetTimeZoneFromComputer() { return gXApplication && gXApplication->fAutomaticTimeZone; }

bool TLocationServices::HasCobaltFeatures() {
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->HasCobaltFeatures();
}

char TLocationServices::GetProductChar() {
  const TProduct* product = TProduct::GetProduct(true);
  return product ? product->GetProductChar() : 0;
}

bool TLocationServices::AskForHomeLocationOnStartup() {
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->AskForHomeLocationOnStartup();
}

bool TLocationServices::IsADriftmarkProduct() {
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->GetIsADriftmarkProduct();
}

bool TLocationServices::HasSphericalScreen() {
  const TProduct* product = TProduct::GetProduct(true);
  return product && product->HasSphericalScreen();
}

std::unique_ptr<TLocationJoystick> TLocationServices::NewJoystick() { return std::make_unique<TLocationJoystick>(); }

TSelection* TLocationServices::NewSpotSelection3D(const TCartesian&, const TCartesian&) { return nullptr; }

TSelection* TLocationServices::NewPlanetSelection(TStaticPlanet*, const TPolar&, double, UInt8) { return nullptr; }

TOpenGLTexture* TLocationServices::LoadTexture(SInt16, SInt16, SInt16, SInt16) { return nullptr; }

TSceneryFile* TLocationServices::GetSceneryFile(const LStr255&) { return nullptr; }

void TLocationServices::GetSceneryPrettyName(TSceneryFile*, LStr255& out) { out = ""; }

T3DHorizonDrawer* TLocationServices::GetHorizonDrawer(TSceneryFile*) { return nullptr; }

// Without a panorama nothing lies below the geometric horizon but the ground itself.
double TLocationServices::GetPanoLowestAlt(TDynamicPlanet*) { return -std::numbers::pi / 2.0; }

LStr255 GetLocationListItem(short list, short index) {
  LStr255 text(list, index);
  if (text.Length() > 0) return text;
  for (const Fallback& fallback : kFallbacks) {
    if (fallback.list == list && fallback.index == index) return LStr255(fallback.text);
  }
  return text;
}
