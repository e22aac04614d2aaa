#include "location/TLocationServices.h"

#include <cmath>
#include <numbers>

#include "bodies/T3DSModelRegistry.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"

namespace {

// Built on first use, so Set() and Get() also work while the statics of other source files are
// still being initialised.
std::unique_ptr<TLocationServices>& Installed() {
  static std::unique_ptr<TLocationServices> services;
  return services;
}

TLocationSituation::Resolver gSituationResolver = nullptr;

// One substitute text, keyed by the pair of list and index.
struct Fallback {
  short list;
  short index;
  const char* text;
};

// Texts shown to the user, for lists that the resources may lack. The value-list keys
// (lists 10089, 10142 and 10176) are shipped in the resources only: a key must be the same
// in every list that is written and read.
constexpr Fallback kFallbacks[] = {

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

    {10174, 1, "Spaceship"},

    {10179, 1, "BodySuit.png"},
    {10179, 2, "SpaceSuit.png"},

    {10068, 3, "Default"},
    {10005, 1, "BodySuit.png"},
    {10005, 2, "SpaceSuit.png"},
    {5001, 1, "Locations"},
    {5001, 31, "PanoramaLocations"},
    {10063, 5, ".txt"},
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

// Overwrites the caller's text, so that an earlier value cannot be mistaken for detected axes.
void TLocationJoystick::GetDetectedAxes(LStr255& out) { out = ""; }

// Callers must expect null: it is the answer for a null situation and also until SetResolver has
// been called.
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

// The reset deletes the services installed before, so a reference obtained earlier from Get() must
// not be used after this call.
void TLocationServices::Set(TLocationServices* services) { Installed().reset(services); }

double TLocationServices::WallSeconds() { return TTimer::Seconds(); }

// The clock gives seconds and the timer counts microseconds, hence the factor 1e6. Start and
// elapsed time must come from the same clock: replacing the services between the two calls mixes
// two time bases.
void TLocationTimer::Reset() { fStartTime = TLocationServices::Get().WallSeconds() * 1e6; }

double TLocationTimer::ElapsedMicroseconds() { return TLocationServices::Get().WallSeconds() * 1e6 - fStartTime; }

// Find gives a position counted from 1, with 0 for absent. In "Near @1" the placeholder "@1" is
// found at 6, and the 2 characters there give way to the value. A placeholder that occurs twice
// needs two calls.
bool ReplaceFirstOccurrence(LStr255& text, const char* placeholder, const LStr255& value) {
  const UInt8 length = LString::CStringLength(placeholder);
  const UInt8 at = text.Find(placeholder, length);
  if (at == 0) return false;
  text.Replace(at, length, value.ConstTextPtr(), value.Length());
  return true;
}

// Without an application object this rate is 1.0 and the downward one 0.5.
double TLocationServices::GetUpwardElevationRate() { return gXApplication ? gXApplication->fElevationRaiseRate : 1.0; }

double TLocationServices::GetDownwardElevationRate() {
  return gXApplication ? gXApplication->fElevationLowerRate : 0.5;
}

double TLocationServices::GetTurningFactor() { return gXApplication ? gXApplication->fLocationAnimationRate : 1.0; }

bool TLocationServices::GetTimeZoneFromComputer() { return gXApplication && gXApplication->fAutomaticTimeZone; }

// Without an application object there is nowhere to keep the choice, and it is dropped silently.
void TLocationServices::SetTimeZoneFromComputer(bool on) {
  if (gXApplication != nullptr) gXApplication->fAutomaticTimeZone = on ? 1 : 0;
}

// A missing product profile counts as an edition without the feature; the other edition questions
// below treat null in the same way.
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

// Zero means that there is no model to measure, so callers must not divide by the result
// unchecked.
double TLocationServices::Get3DSModelBoundingRadius(TStaticPlanet* body) {
  if (body == nullptr || body->f3DSModel == nullptr) return 0.0;
  return T3DSModelRegistry::Get().GetBoundingRadius(body->f3DSModel);
}

TSelection* TLocationServices::NewSpotSelection3D(const TCartesian&, const TCartesian&) { return nullptr; }

TSelection* TLocationServices::NewPlanetSelection(TStaticPlanet*, const TPolar&, double, UInt8) { return nullptr; }

TOpenGLTexture* TLocationServices::LoadTexture(SInt16, SInt16, SInt16, SInt16) { return nullptr; }

TSceneryFile* TLocationServices::GetSceneryFile(const LStr255&) { return nullptr; }

void TLocationServices::GetSceneryPrettyName(TSceneryFile*, LStr255& out) { out = ""; }

T3DHorizonDrawer* TLocationServices::GetHorizonDrawer(TSceneryFile*) { return nullptr; }

// Without a panorama nothing lies below the geometric horizon but the ground itself.
double TLocationServices::GetPanoLowestAlt(TDynamicPlanet*) { return -std::numbers::pi / 2.0; }

// An empty resource item counts as missing. Item 10 of list 10172 then becomes "Latitude", while
// an item of list 10142, which has no row in the table, comes back empty.
LStr255 GetLocationListItem(short list, short index) {
  LStr255 text(list, index);
  if (text.Length() > 0) return text;
  for (const Fallback& fallback : kFallbacks) {
    if (fallback.list == list && fallback.index == index) return LStr255(fallback.text);
  }
  return text;
}
