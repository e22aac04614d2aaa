/*
 * Joins a place on the Earth, a localizer and a flat projector to the simulated solar system, so
 * that tests can ask where a body or direction appears in a window. A direction is converted by
 * the localizer and projected to a pixel. The bodies are given the same location and localizer, so
 * their positions and the drawn view agree. The usual order is to construct, set the date with
 * AtUT, turn the view with Aim, and then query. Without the ephemeris data only the registration
 * is done, and the queries must not be used.
 */
#include "SkyWindow.h"

#include <cmath>
#include <map>

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TPlanetLocation.h"
#include "projection/TFlatProjector.h"
#include "projection/TLocalizer.h"
#include "tests/support/Tolerance.h"
#include "tests/support/sky/GeocentricSky.h"
#include "time/TTime.h"

namespace testsupport {

namespace {

constexpr SInt32 kOrientLocal = 4805;

// The windows alive, as the location finds its situation's interface.
std::map<TSituation*, TLocationSituation*>& Windows() {
  static std::map<TSituation*, TLocationSituation*> windows;
  return windows;
}

// Uses find rather than the index operator, so asking about an unknown token adds no entry.
TLocationSituation* ResolveWindow(TSituation* token) {
  auto found = Windows().find(token);
  return found != Windows().end() ? found->second : nullptr;
}

}  // namespace

// The east horizon (altitude 0, azimuth 90 degrees) gives (0, -1, 0), and the zenith gives (0, 0,
// 1).
TCartesian LocalDirection(double altitude, double azimuth) {
  // x north, y west, z up: the azimuth (north through east) turns from +x towards -y.
  return TCartesian(std::cos(altitude) * std::cos(azimuth), -std::cos(altitude) * std::sin(azimuth),
                    std::sin(altitude));
}

SkyWindow::SkyWindow(const Place& place, int widthPixels, int heightPixels, double fieldOfViewDegrees)
    : fWidth(widthPixels), fHeight(heightPixels) {
  // Registered before the location receives the token below, so that the token can already be
  // resolved then.
  Windows()[AsSituation()] = this;
  TLocationSituation::SetResolver(&ResolveWindow);
  if (!Available()) return;

  fLocation = new TPlanetLocation(kEarthID);
  fLocation->SetLongitude(place.longitudeDegrees * kRadiansPerDegree, false, true, false);
  fLocation->SetLatitude(place.latitudeDegrees * kRadiansPerDegree, true, false);
  fLocation->SetElevationQuiet(place.elevationMetres, false);
  fLocation->SetSituation(AsSituation());

  fViewLocalizer = std::make_unique<TLocalizer>(this);
  fViewLocalizer->SetOrientation(kOrientLocal);
  fProjector =
      std::make_unique<TFlatProjector>(FPoint(float(heightPixels), float(widthPixels)), 0.0, 0.0, fViewLocalizer.get());
  fProjector->Init(-1, -1);
  const double width = fieldOfViewDegrees * kRadiansPerDegree;
  // The vertical field follows from the window's shape: 60 degrees across 800 by 600 pixels gives
  // 45 degrees in height.
  fProjector->SetFieldOfView(width, width * heightPixels / widthPixels, false);

  // The bodies see the observer and the frames of the window.
  fObserver = fLocation->GetPlanetObserver();
  // Together with the observer above, this replaces the body-centre defaults of SkySituation.
  SkySituation::fLocalizer = &fViewFrames;  // the bodies see the window's frames
  // The bodies were built before this constructor's body ran, when the defaults were still in
  // place, so the cached fields are refreshed now.
  fBodies.Get(kSunID).CacheSituationFields();
}

SkyWindow::~SkyWindow() {
  // The projector holds a raw pointer to the localizer and therefore goes first.
  fProjector.reset();
  fViewLocalizer.reset();
  if (fLocation != nullptr) {
    TPlanetLocation* location = fLocation;
    // Cleared before the location is detached, so GetLocation answers null from here on.
    fLocation = nullptr;
    location->SetSituation(nullptr);
    location->Release();
  }
  // Erased only after the location has let go, so the token still resolves while it is being
  // detached.
  Windows().erase(AsSituation());
  if (Windows().empty()) TLocationSituation::SetResolver(nullptr);
}

// Both messages go out after the date is set, so a listener that reads the time gets the new one.
// Returning the window allows calls to be chained.
SkyWindow& SkyWindow::AtUT(double julianDate) {
  SetUniversalDate(julianDate);
  BroadcastMessage(TMessage(msg_DateWillBeAnnounced));
  BroadcastMessage(TMessage(msg_DateWasSet));
  return *this;
}

SkyWindow& SkyWindow::Aim(double altitude, double azimuth) {
  fProjector->SetGazeVector(kLocalCoordinates, LocalDirection(altitude, azimuth), false);
  return *this;
}

// The three pixel queries differ in the frame they name: equator of date here, then J2000 and the
// local horizon. Each depends on the current aim.
FPoint SkyWindow::PixelOf(PlanetID id) {
  FPoint out;
  fProjector->CoordSphere2Window(kJNowCoordinates, Viewed(id), out);
  return out;
}

FPoint SkyWindow::PixelOfJ2000(const TCartesian& direction) {
  FPoint out;
  fProjector->CoordSphere2Window(kJ2000Coordinates, direction, out);
  return out;
}

FPoint SkyWindow::PixelOfLocal(double altitude, double azimuth) {
  FPoint out;
  fProjector->CoordSphere2Window(kLocalCoordinates, LocalDirection(altitude, azimuth), out);
  return out;
}

// Vertical first, as FPoint takes it: 800 by 600 pixels gives v = 300, h = 400.
FPoint SkyWindow::Centre() const { return FPoint(float(fHeight) / 2.0f, float(fWidth) / 2.0f); }

// Normalizing drops the distance, leaving the direction from the situation's observer, which is
// the window's location.
TCartesian SkyWindow::Viewed(PlanetID id) {
  TCartesian v = ViewedFromTheSituationsObserver(fBodies.Get(id));
  v.Normalize();
  return v;
}

TCartesian SkyWindow::LocalOf(PlanetID id) { return LocalOfDate(Viewed(id)); }

TCartesian SkyWindow::LocalOfDate(const TCartesian& direction) {
  TCartesian v;
  fViewLocalizer->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates, direction, v);
  return v;
}

TCartesian SkyWindow::LocalOfJ2000(const TCartesian& direction) {
  TCartesian v;
  fViewLocalizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kLocalCoordinates, direction, v);
  return v;
}

TCartesian SkyWindow::OfDateFromJ2000(const TCartesian& direction) {
  TCartesian v;
  fViewLocalizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, kJNowCoordinates, direction, v);
  return v;
}

double SkyWindow::PixelsPerRadian() const { return fProjector->GetPixelsPerRadian(); }

TLocation* SkyWindow::GetLocation() { return fLocation; }

void SkyWindow::InvalLocalizer() {
  // The localizer is absent without data, early in construction and late in destruction, hence the
  // check.
  if (fViewLocalizer) fViewLocalizer->InvalLocalizer();
}

void SkyWindow::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, const TCartesian& in,
                                             TCartesian& out) {
  fViewLocalizer->CoordSystem2CoordSystemFloat(from, to, in, out);
}

TDynamicPlanet* SkyWindow::FindPlanet(PlanetID id) {
  TDynamicPlanet* root = GetRootPlanet();
  // The root is null when no bodies were built.
  return root != nullptr ? root->FindPlanet(id) : nullptr;
}

TDynamicPlanet* SkyWindow::FindPlanetByNameAndType(const LStr255&, PlanetType) { return nullptr; }

// Takes ownership of the list: it is deleted without being carried out, and the caller's pointer
// is cleared so that it cannot be used again.
void SkyWindow::ExecuteValueListWithUndo(TValueList*& list, short, short, bool, bool, TValueList*) {
  delete list;
  list = nullptr;
}

// This and the next two methods read the window's location at each call, so they need it to exist.
void SkyWindow::ObserverLocation::GetRotationMatrixJ2000ToAltAz(TMatrix& out) {
  fWindow.fLocation->GetRotationMatrixJ2000ToAltAz(out);
}

void SkyWindow::ObserverLocation::GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) {
  fWindow.fLocation->GetLocationXYZ(system, out);
}

double SkyWindow::ObserverLocation::GetElevation() const { return fWindow.fLocation->GetElevation(); }

double SkyWindow::ObserverLocation::GetStaticPlanetRealRadius() const {
  return fWindow.fBodies.Get(kEarthID).GetRealRadius();
}

// Passes through to the localizer the projector uses, so the bodies orient themselves in the
// view's own frames.
void SkyWindow::Frames::CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in,
                                                     TCartesian& out) {
  fWindow.fViewLocalizer->CoordSystem2OrientationFloat(system, in, out);
}

void SkyWindow::Frames::CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to,
                                                     TCartesian const& in, TCartesian& out) {
  fWindow.fViewLocalizer->CoordSystem2CoordSystemFloat(from, to, in, out);
}

}  // namespace testsupport
