// The observer on a body: the place and its limits, binding to a body of a situation,
// hovering, the heliocentric position and local frame for the light-retarded time, the
// messages, comparisons and the orbit editor's locations.
//
// The bodies are the fixture's: fixed positions and a known turning, so that the expected
// position of an observer follows from the geometry alone.

#include <gtest/gtest.h>

#include <cmath>

#include "LocationTestFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "tests/support/Checks.h"
#include "time/orbits/TSimpleSingleStageElements.h"

namespace {

using testsupport::ExpectDirectionNear;
using testsupport::Radians;

// Fraction of a body's radius that sets the lowest hovering elevation. For an equatorial radius of
// 6378140 m it gives about 8000 m.
constexpr double kMinHoverFactor = 0.001254284164348854;
// Delay per astronomical unit: 1.58125e-07 centuries x 36525 days x 86400 s is about 499 s.
constexpr double kLightCenturiesPerAU = 1.581250732e-07;  // light time, Julian centuries

// Builds an observer that is not yet bound to a situation. Angles are in radians and the elevation
// in metres. The callers hand the result to TakeLocation and do not release it themselves.
TPlanetLocation* OnEarth(double longitude, double latitude, double elevation) {
  auto location = new TPlanetLocation(kEarthID);
  location->SetLongitude(longitude, false, true, true);
  location->SetLatitude(latitude, true, true);
  location->SetElevation(elevation, 0);
  return location;
}

}  // namespace

// Longitudes are folded into the half-open range from -pi up to but not including pi, while
// latitudes pass through without folding or clamping.
TEST(TPlanetLocationPlace, LongitudesWrapAndLatitudesAreKeptAsGiven) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation location(kEarthID);
  MessageRecorder recorder;
  location.AddListener(&recorder);
  location.SetLongitude(3.0 * kPi / 2.0, false, true, true);
  EXPECT_NEAR(location.GetLongitude(), -kPi / 2.0, 1e-15);
  // The same unfolded value is set again. It folds to the stored -pi/2, so this is no change and
  // no second message goes out.
  location.SetLongitude(3.0 * kPi / 2.0, false, true, true);
  EXPECT_EQ(recorder.Count(msg_LocationLatLongChanged), 1);
  // 2.0 rad lies beyond the pole (pi/2 is about 1.57) and is still stored as it is.
  location.SetLatitude(2.0, true, true);
  EXPECT_EQ(location.GetLatitude(), 2.0);
  location.SetLatitude(2.0, true, true);
  // The count is shared by both coordinates: one message for the longitude, one for the latitude,
  // none for the repeated latitude.
  EXPECT_EQ(recorder.Count(msg_LocationLatLongChanged), 2);
  // The upper end of the range maps to the lower one, so the two names of the 180 degree meridian
  // are stored as one value.
  location.SetLongitude(kPi, false, true, true);
  EXPECT_EQ(location.GetLongitude(), -kPi);
}

TEST(TPlanetLocationPlace, ASurfaceDirectionSetsLongitudeAndLatitude) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation location(kEarthID);
  location.SetCustomLocationName(LStr255("home"));
  // The vector need not have unit length, only its direction counts. Here x = 0 and y > 0 give a
  // longitude of 90 degrees, and z equal to the horizontal part gives a latitude of 45 degrees.
  location.SetSurfaceLocation(TCartesian(0.0, 2.0, 2.0));
  EXPECT_NEAR(location.GetLongitude(), kPi / 2.0, 1e-15);
  EXPECT_NEAR(location.GetLatitude(), kPi / 4.0, 1e-15);
  // A place set from a direction is no longer the place that was named, so the custom name is
  // cleared.
  EXPECT_EQ(location.GetCustomLocationName().Length(), 0);
  // 90 degrees east at 15 degrees per hour is 6 hours, or 21600 s.
  EXPECT_EQ(location.GetTimeZoneSeconds(), 6 * 3600);  // derived from the longitude on the Earth
  // The way back yields a unit vector, not the (0, 2, 2) that went in: y = cos 45 x sin 90 =
  // sqrt(0.5).
  TCartesian back;
  location.GetSurfaceLocation(back);
  EXPECT_NEAR(back.y, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(back.GetLength(), 1.0, 1e-15);
}

TEST(TPlanetLocationElevation, ElevationsAreConstrainedToTheBody) {
  ScopedServices services;
  StaticTree tree;
  // Elevations are in metres but the body's radius is in astronomical units, hence the conversion.
  const double radius = tree.Find(kEarthID)->GetRealRadius() * kMetresPerAU;
  struct Case {
    double requested, expected;
  };
  // An elevation below 1 m becomes 1 m, unless it lies within the innermost thousandth of the
  // radius or deeper; then the observer is put 1 m from the centre, at 1 - radius. For a radius of
  // 6378140 m that zone is about 6378 m deep, so -0.9995 radius (some 3189 m from the centre)
  // falls in it and -0.5 radius does not. Huge values stop at a fixed ceiling, and a NaN ends as 1
  // m instead of spreading into later positions.
  const Case cases[] = {
      {0.5, 1.0},
      {-1000.0, 1.0},
      {-1e25, 1.0 - radius},
      {-0.9995 * radius, 1.0 - radius},  // the innermost thousandth: the centre
      {-0.5 * radius, 1.0},
      {1e30, 1.3244741554361888e26},
      {12345.0, 12345.0},
      {std::nan(""), 1.0},
  };
  for (const Case& c : cases) {
    TPlanetLocation location(kEarthID);
    location.SetElevation(c.requested, 0);
    // The tolerance is relative because the expected values run from 1 m to 1e26 m, where no
    // single absolute one would fit.
    EXPECT_NEAR(location.GetElevation(), c.expected, std::fabs(c.expected) * 1e-12) << c.requested;
  }
  TPlanetLocation inside(kEarthID);
  inside.SetElevation(kElevationAtCentre, 0);
  EXPECT_TRUE(inside.InsidePlanet());
  // The editing identifier follows the observer's state: 2021 inside the body, 2020 on the
  // surface, 2022 for equatorial and 2023 for orbital hovering.
  EXPECT_EQ(inside.GetEditingID(), 2021);
}

TEST(TPlanetLocationElevation, AHoveringObserverBelowTheMinimumLands) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation location(kEarthID);
  location.SetHoverType(kHoverEquatorial);
  const double minimum = kEarthRadiusMetres * kMinHoverFactor;
  EXPECT_NEAR(location.GetMinHoverElevation(), minimum, 1e-6);
  EXPECT_NEAR(location.GetMinElevation(), minimum, 1e-6);
  EXPECT_EQ(location.GetEditingID(), 2022);
  // 5000 m is below the minimum of about 8000 m. Two things follow: the observer stops hovering,
  // and the elevation becomes the minimum instead of the 5000 m asked for.
  location.SetElevation(5000.0, 0);
  EXPECT_EQ(location.GetHoverType(), kOnSurface);
  EXPECT_NEAR(location.GetElevation(), minimum, 1e-6);
  EXPECT_EQ(location.GetEditingID(), 2020);
}

TEST(TPlanetLocationElevation, TheWayPointLiesFiveRadiiUpButAtLeastFiveHundredKilometres) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation earth(kEarthID);
  EXPECT_NEAR(earth.GetWayPointElevation(), 5.0 * kEarthRadiusMetres, 1e-3);
  // Five radii of so small a body fall far short of 500 km, so the lower bound decides.
  TPlanetLocation rock(60);  // 10 km across
  EXPECT_EQ(rock.GetWayPointElevation(), 500000.0);
  // With an identifier that matches no body there is no radius to multiply, and the lower bound is
  // the answer again.
  TPlanetLocation nowhere(999);
  EXPECT_EQ(nowhere.GetWayPointElevation(), 500000.0);
  // The observer was never bound to a situation, so there is no body position to start from; the
  // call still fills the vector, with fixed components.
  TCartesian detached;
  earth.GetWayPointLocation(kJ2000Coordinates, detached);
  EXPECT_EQ(detached.x, 1.0);
  EXPECT_EQ(detached.z, 1.0);
}

TEST(TPlanetLocationKinds, HoverKindsAboveTwoAreSurfaceAndKeepTheName) {
  TPlanetLocation location(kEarthID);
  location.SetCustomLocationName(LStr255("kept"));
  // 7 is not a known hover kind and is taken as kOnSurface. The observer already stood on the
  // surface, so nothing changed and the name stays.
  location.SetHoverType(7);
  EXPECT_EQ(location.GetHoverType(), kOnSurface);
  EXPECT_EQ(Text(location.GetCustomLocationName()), "kept");
  // A real change of hover kind makes it another place, which drops the name.
  location.SetHoverType(kHoverOrbital);
  EXPECT_EQ(location.GetHoverType(), kHoverOrbital);
  EXPECT_EQ(location.GetCustomLocationName().Length(), 0);
  EXPECT_EQ(location.GetEditingID(), 2023);
}

TEST(TPlanetLocationKinds, ComparisonsAndCopies) {
  ScopedServices services;
  StaticTree tree;
  TPlanetLocation a(kEarthID);
  a.SetLongitude(0.3, false, true, true);
  a.SetLatitude(0.4, true, true);
  a.SetElevation(100.0, 0);
  TLocation* copy = a.Clone();
  // Clone returns the base type; the cast also proves that the copy has kept its concrete class.
  auto b = dynamic_cast<TPlanetLocation*>(copy);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetSituation(), nullptr);
  EXPECT_EQ(b->GetPlanet(), nullptr);
  EXPECT_TRUE(a.CompareLocationTo(b));
  // Daylight saving time is part of the full comparison but not of the one that looks at the place
  // alone.
  b->SetDST(!a.GetDST());
  EXPECT_FALSE(a.CompareLocationTo(b));
  EXPECT_TRUE(a.CompareLocationOnly(b));
  // The difference is 0.00001 in 100, a relative 1e-7 and so under the limit of 1e-6. The 101 m
  // further down differ by a hundredth and count as another place.
  b->SetElevation(100.00001, 0);
  EXPECT_TRUE(a.CompareLocationOnly(b));  // within a millionth
  b->SetElevation(101.0, 0);
  EXPECT_FALSE(a.CompareLocationOnly(b));
  // A location of another class is unequal, as is a null pointer; neither may be read as a planet
  // location.
  TStationaryLocation point;
  EXPECT_FALSE(a.CompareLocationTo(&point));
  EXPECT_FALSE(a.CompareLocationOnly(nullptr));
  // The clone was never given to a situation, so the test has to release it.
  copy->Release();

  // Two observers sent to the centre of the same body count as being in the same place.
  TPlanetLocation zero1(kMoonID), zero2(kMoonID);
  zero1.SetElevation(kElevationAtCentre, 0);
  zero2.SetElevation(kElevationAtCentre, 0);
  EXPECT_TRUE(zero1.CompareLocationOnly(&zero2));
}

// ---------------------------------------------------------------- bound to a situation

TEST(TPlanetLocationBinding, ABodyIsFoundByIdentifierByNameOrTheEarth) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);

  auto onMars = new TPlanetLocation(6);
  MessageRecorder recorder;
  // The listener has to be added before TakeLocation, because binding to the body is what sends
  // the message.
  onMars->AddListener(&recorder);
  situation.TakeLocation(onMars);
  EXPECT_EQ(onMars->GetPlanet(), bodies.fMars);
  EXPECT_EQ(recorder.Count(msg_LocationPlanetChanged), 1);
  onMars->RemoveListener(&recorder);

  // No body has the identifier 12345, so the custom name is tried as a body's name. When it
  // matches, the stored identifier is replaced by that of the body found.
  auto byName = new TPlanetLocation(12345);
  byName->SetCustomLocationName(LStr255("Rock"));
  situation.TakeLocation(byName);
  EXPECT_EQ(byName->GetPlanet(), bodies.fRock);
  EXPECT_EQ(byName->GetPlanetID(), 60);
  EXPECT_EQ(byName->GetCustomLocationName().Length(), 0);  // found on another body: the name goes

  // Neither the identifier nor a name leads to a body, which leaves the Earth as the last resort.
  auto lost = new TPlanetLocation(12345);
  situation.TakeLocation(lost);
  EXPECT_EQ(lost->GetPlanet(), bodies.fEarth);
  EXPECT_TRUE(lost->IsEarth());

  lost->SetPlanetFromID(777);  // no such body: the previous stays bound
  EXPECT_EQ(lost->GetPlanet(), bodies.fEarth);
  lost->SetPlanetFromID(kMoonID);
  EXPECT_EQ(lost->GetPlanet(), bodies.fMoon);
  TCartesian centre;
  // The system is an output as well: the caller must read the centre in the coordinates reported
  // here, which are those of date.
  CoordinateSystemEnum system;
  lost->GetRotationCentre(centre, system);
  EXPECT_EQ(system, kJNowCoordinates);
}

TEST(TPlanetLocationBinding, APlaceKeepsItsNameAndSceneryOnItsOwnBodyButNotOnAnother) {
  ScopedServices services;
  services->fSceneryFiles = {"Default", "Alps"};
  FakeSituation situation;
  TestBodies bodies(situation);
  // Scenery files are told apart by their one-based position in fSceneryFiles, carried as a
  // pointer value. These pointers may be compared but not dereferenced.
  auto* const kDefaultScenery = reinterpret_cast<TSceneryFile*>(1);
  auto* const kAlps = reinterpret_cast<TSceneryFile*>(2);

  auto* camp = new TPlanetLocation(6);
  camp->SetCustomLocationName(LStr255("Camp"));
  camp->SetSceneryName(LStr255("Alps"));
  situation.TakeLocation(camp);  // joins the situation on its own body
  EXPECT_EQ(camp->GetPlanet(), bodies.fMars);
  EXPECT_EQ(Text(camp->GetCustomLocationName()), "Camp");
  EXPECT_EQ(camp->GetSceneryFile(), kAlps);
  // Hovering the same way again is the same place.
  camp->SetHover(kOnSurface, nullptr);
  EXPECT_EQ(Text(camp->GetCustomLocationName()), "Camp");

  // Moved by hand, the place is no longer the named one.
  camp->SetLatitude(0.25, true, true);
  EXPECT_EQ(camp->GetCustomLocationName().Length(), 0);

  // The name is set again because the latitude change has just cleared it; otherwise the move to
  // the Moon would have nothing to remove.
  camp->SetCustomLocationName(LStr255("Camp"));
  camp->SetPlanetFromID(kMoonID);
  EXPECT_EQ(camp->GetPlanet(), bodies.fMoon);
  EXPECT_EQ(camp->GetCustomLocationName().Length(), 0);
  // The scenery name goes along with the custom name. Had it been kept, "Alps" would still be
  // found in the list.
  EXPECT_EQ(camp->GetSceneryFile(), kDefaultScenery);
}

TEST(TPlanetLocationGeometry, TheObserverStandsOnTheTurnedBodyAtTheLightRetardedTime) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  situation.fTime.SetJulianDate(2460310.5);
  const double longitude = 0.7, latitude = -0.6, elevation = 2500.0;
  auto location = OnEarth(longitude, latitude, elevation);
  situation.TakeLocation(location);

  // Everything here is in astronomical units, so the elevation is converted before it is added to
  // the radius.
  const double radius = bodies.fEarth->GetRadius();
  const double distance = radius + elevation / kMetresPerAU;
  const double T = situation.fTime.GetDynamicDecimalCenturies();
  // The observer sees the body as it was when the light left it. Over about 4.3e-5 AU the delay is
  // some 6.7e-12 centuries, or 0.02 s, well above the tolerance of 1e-15 centuries used below.
  const double Tp = T - distance * kLightCenturiesPerAU;
  EXPECT_NEAR(location->GetTimeAtPlanet(), Tp, 1e-15);
  // The body's rotation is taken at the retarded time Tp, not at T.
  const double turned = longitude + bodies.fEarth->RotationAngle(Tp);
  const TCartesian up(std::cos(latitude) * std::cos(turned), std::cos(latitude) * std::sin(turned), std::sin(latitude));
  // The sum is made in coordinates of date, where the Earth's centre is at (1, 0, 0). Precession
  // is applied afterwards to the whole vector, centre included.
  TCartesian jnow = TCartesian(1.0, 0.0, 0.0) + TCartesian(up.x * distance, up.y * distance, up.z * distance);
  TMatrix toJ2000;
  situation.fTime.GetPrecessMatrixFloat(toJ2000, 1);
  const TCartesian expected = toJ2000 * jnow;

  TCartesian position;
  location->GetLocationXYZ(kJ2000Coordinates, position);
  EXPECT_NEAR((position - expected).GetLength(), 0.0, 1e-14);
  EXPECT_NEAR(location->GetDistanceFromSun(), expected.GetLength(), 1e-14);

  // The local frame's third axis is the zenith: the direction from the centre, to the
  // rounding of the matrix products (2.4e-12 rad; an acos-based measure once read it as 0).
  TMatrix m;
  location->GetRotationMatrixJ2000ToAltAz(m);
  const TCartesian zenith(m.m20, m.m21, m.m22);
  ExpectDirectionNear(zenith, toJ2000 * up, Radians(1e-11));

  // This vector stays in coordinates of date, so it is compared without the precession matrix.
  TCartesian centreToObserver;
  location->GetCentreSurfaceVector(centreToObserver);
  EXPECT_NEAR((centreToObserver - TCartesian(up.x * distance, up.y * distance, up.z * distance)).GetLength(), 0.0, 1e-15);
}

TEST(TPlanetLocationGeometry, OnTheSurfaceTheLatitudeIsGeodeticOnTheFlattenedBody) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  // Without rotation longitude 0 stays on the x axis, and the expected point has no y component.
  bodies.fEarth->fRate = 0.0;
  bodies.fEarth->fAngle0 = 0.0;
  const double f = 1.0 / 298.257;
  bodies.fEarth->GetStaticPlanet()->fOblateness = f;
  const double latitude = kPi / 4.0;
  auto location = OnEarth(0.0, latitude, 1.0);
  situation.TakeLocation(location);
  // The point of geodetic latitude phi on the ellipsoid of equatorial radius rho:
  // (rho cos phi / s, 0, rho (1 - f)^2 sin phi / s), s = sqrt(1 - (2f - f^2) sin^2 phi).
  const double rho = bodies.fEarth->GetRadius() + 1.0 / kMetresPerAU;
  // (f - 2) f is the -(2f - f^2) of the formula above. At 45 degrees s is about 0.99833, which
  // puts the point near (0.7083, 0, 0.7036) rho.
  const double s = std::sqrt(1.0 + (f - 2.0) * f * std::sin(latitude) * std::sin(latitude));
  const TCartesian expected(rho * std::cos(latitude) / s, 0.0, rho * (1.0 - f) * (1.0 - f) * std::sin(latitude) / s);
  TCartesian surface;
  location->GetCentreSurfaceVector(surface);
  EXPECT_NEAR((surface - expected).GetLength(), 0.0, 1e-17);
  // With these numbers the length is about 0.9983 rho, so flattening brings the observer some 10
  // km closer to the centre.
  EXPECT_LT(surface.GetLength(), rho);
  // A hovering observer keeps its distance from the centre.
  location->SetHover(kHoverEquatorial, nullptr);
  location->GetCentreSurfaceVector(surface);
  // The elevation is read back because SetHover has raised it from 1 m to a hovering height.
  EXPECT_NEAR(surface.GetLength(), bodies.fEarth->GetRadius() + location->GetElevation() / kMetresPerAU, 1e-17);
}

TEST(TPlanetLocationGeometry, KeepingTheTimeAtThePlanetMovesTheSituationsDate) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = OnEarth(0.0, 0.0, 10.0);
  situation.TakeLocation(location);
  const double before = location->GetTimeAtPlanet();
  const double date = situation.fTime.GetJulianDate();
  // The 1 asks for the time at the planet to be kept, so the situation's date has to move by the
  // added light time: 0.1 AU is about 49.9 s, or 5.78e-4 days.
  location->SetElevation(0.1 * kMetresPerAU, 1);  // light now takes longer to come from the body
  EXPECT_NEAR(location->GetTimeAtPlanet(), before, 1e-13);
  EXPECT_NEAR(situation.fTime.GetJulianDate() - date, 0.1 * kLightCenturiesPerAU * 36525.0, 1e-9);
  const double moved = situation.fTime.GetJulianDate();
  // With 0 the date must stay exactly as it is, and the time at the planet changes instead.
  location->SetElevation(10.0, 0);
  EXPECT_EQ(situation.fTime.GetJulianDate(), moved);
}

TEST(TPlanetLocationGeometry, AnEquatorialHovererStaysFixedAgainstTheStarsWhileTheBodyTurns) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = OnEarth(0.5, 0.2, 100.0);
  situation.TakeLocation(location);
  location->SetHover(kHoverEquatorial, nullptr);
  // Starting to hover from below the minimum lifts the observer to twice that minimum, about 16000
  // m, not just to the limit.
  EXPECT_NEAR(location->GetElevation(), 2.0 * kEarthRadiusMetres * kMinHoverFactor, 1e-3);

  TCartesian before;
  location->GetCentreSurfaceVector(before);
  const double longitudeBefore = location->GetLongitude();
  situation.fTime.SetJulianDate(situation.fTime.GetJulianDate() + 0.1);  // a tenth of a turn
  TCartesian after;
  location->GetCentreSurfaceVector(after);
  // In coordinates of date the direction from the centre is unchanged, although the body has
  // turned by about 36 degrees beneath the observer.
  ExpectDirectionNear(before, after, Radians(1e-9));
  EXPECT_NEAR(location->GetLatitude(), 0.2, 1e-9);
  double turned = location->GetLongitude() - longitudeBefore;
  // Longitudes are folded at pi, so the difference could be off by a full turn; the remainder
  // brings it back to the nearest equivalent angle.
  turned = std::remainder(turned, 2.0 * kPi);
  // The body turns eastwards under a fixed observer, so the longitude falls: -2 pi x 0.1 x 1.0027
  // is about -0.630 rad.
  EXPECT_NEAR(turned, -2.0 * kPi * 0.1 * 1.00273781191135448, 1e-6);
}

TEST(TPlanetLocationGaze, RisingKeepsTheHorizonWhereItIsOnTheScreen) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = OnEarth(0.0, 0.0, 100.0);
  situation.TakeLocation(location);
  FakeScene scene;
  scene.fProjector.fThetaRaw = 0.2;
  const double radius = bodies.fEarth->GetRadius();
  // Angle of the geometric horizon, zero at the surface and negative above it: about -0.0056 rad
  // at 100 m and -0.056 rad at 10000 m.
  auto dip = [radius](double metres) { return std::asin(radius / (radius + metres / kMetresPerAU)) - kPi / 2.0; };
  location->SetElevationWithHorizonPinning(10000.0, &scene);
  EXPECT_EQ(location->GetElevation(), 10000.0);
  // The gaze is lowered by as much as the horizon sinks, from 0.2 to about 0.15 rad, which keeps
  // the horizon at the same spot in the view.
  EXPECT_NEAR(scene.fProjector.fThetaRaw, 0.2 + dip(10000.0) - dip(100.0), 1e-12);
  scene.fLocked = true;  // a view locked on a selection is left alone
  location->SetElevationWithHorizonPinning(20000.0, &scene);
  EXPECT_NEAR(scene.fProjector.fThetaRaw, 0.2 + dip(10000.0) - dip(100.0), 1e-12);
  EXPECT_EQ(location->GetElevation(), 20000.0);

  // The way point lies five radii up; the elevation comes back afterwards.
  TCartesian wayPoint, here;
  location->GetWayPointLocation(kJ2000Coordinates, wayPoint);
  // Read after the way point on purpose: the position, too, must belong to the restored elevation
  // and not to the one used for the way point.
  location->GetLocationXYZ(kJ2000Coordinates, here);
  EXPECT_EQ(location->GetElevation(), 20000.0);
  TCartesian earth(1.0, 0.0, 0.0);
  TMatrix toJ2000;
  situation.fTime.GetPrecessMatrixFloat(toJ2000, 1);
  // Both positions are in J2000 coordinates, so the Earth's centre is brought there before it is
  // subtracted.
  earth = toJ2000 * earth;
  EXPECT_NEAR((wayPoint - earth).GetLength(), radius + 5.0 * 6378140.0 / kMetresPerAU, 1e-12);
  EXPECT_NEAR((here - earth).GetLength(), radius + 20000.0 / kMetresPerAU, 1e-12);
}

TEST(TPlanetLocationMessages, DatesMoveObserversOnTinyBodiesAndDyingBodiesAreForgotten) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = new TPlanetLocation(50);  // the 10 m station
  situation.TakeLocation(location);
  ASSERT_EQ(location->GetPlanet(), bodies.fSatellite);
  MessageRecorder recorder;
  // This recorder listens to the situation, whereas the one for elevation changes further down
  // listens to the location itself.
  situation.AddListener(&recorder);
  situation.fTime.SetJulianDate(situation.fTime.GetJulianDate() + 1.0);
  EXPECT_EQ(recorder.Count(msg_LocationMovedWithDate), 1);

  // Elevation changes close to a satellite are not announced.
  MessageRecorder own;
  location->AddListener(&own);
  location->SetElevation(40.0, 0);
  EXPECT_EQ(own.Count(msg_LocationElevationChanged), 0);
  location->SetElevation(1000.0, 0);
  EXPECT_EQ(own.Count(msg_LocationElevationChanged), 1);

  // The location holds a plain pointer to its body and must let go of it when the body dies, or
  // the next use would reach freed memory.
  delete bodies.fSatellite;
  bodies.fSatellite = nullptr;
  EXPECT_EQ(location->GetPlanet(), nullptr);
  // The listener is a local that is destroyed before the situation, so it is detached while both
  // still exist.
  location->RemoveListener(&own);
}

TEST(TPlanetLocationMessages, OnlyTheDateAndChangeMessagesInvalidate) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = OnEarth(0.1, 0.1, 10.0);
  situation.TakeLocation(location);
  // Gives a known valid state to start from, so that the flag seen after the date change can only
  // come from that change.
  location->ValidateLocation();
  EXPECT_FALSE(location->IsInvalid());
  situation.fTime.SetJulianDate(situation.fTime.GetJulianDate() + 0.5);
  EXPECT_TRUE(location->IsInvalid());
}

TEST(TPlanetLocationGaze, BodyFixedVectorsReachTheGazeThroughTheEquatorOfDate) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto location = OnEarth(0.0, 0.0, 10.0);
  situation.TakeLocation(location);
  FakeProjector projector;
  TMatrix m;
  location->GetCoordinateToGazeMatrix(&projector, m);
  ASSERT_EQ(projector.fMatrixRequests.size(), 1u);
  // The projector is asked once, and for the equator of date, because the body's own matrix leads
  // into that system and not into J2000.
  EXPECT_EQ(projector.fMatrixRequests[0], kJNowCoordinates);
  TMatrix bodyToJNow;
  // The body's orientation has to be that of the light-retarded time, the same as for the
  // observer's position.
  bodies.fEarth->GetPlanetCoordsToJNowMatrix(bodyToJNow, location->GetTimeAtPlanet());
  // Matrices act on the vector to their right, so the body's matrix is applied first and the
  // projector's rotation of 0.25 rad about the x axis second.
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix(0.25, TMatrix::kXAxis) * bodyToJNow));
}

// ---------------------------------------------------------------- orbit editor

TEST(TPlanetLocationOrbitEditor, TheOverviewOfACometStandsOnTheSunAtTwiceItsMeanDistance) {
  ScopedServices services;
  FakeSituation situation;
  TestBodies bodies(situation);
  auto cometStatic = new TStaticPlanet(70, kSunID);
  cometStatic->SetPlanetType(kCometType);
  cometStatic->SetRadius(5000.0 / kMetresPerAU);
  // An eccentricity of 0.5 and a perihelion of 1.5 AU give a mean distance of 1.5 / (1 - 0.5) = 3
  // AU, so the overview is expected at 6 AU.
  cometStatic->fElements = std::make_unique<TSimpleSingleStageElements>(0.5, 1.5, 0.0, 0.0, 0.0, 2451545.0, 1.0);
  cometStatic->SetParent(bodies.fSunStatic);
  auto comet = new FakeBody(cometStatic, situation, TCartesian(3.0, 0.0, 0.0));
  comet->SetParent(bodies.fSun);

  TPlanetLocation* overview = TPlanetLocation::GetOrbitEditorOverviewLocation(comet);
  EXPECT_EQ(overview->GetPlanetID(), kSunID);
  EXPECT_NEAR(overview->GetElevation(), 6.0 * kMetresPerAU, 1.0);
  EXPECT_EQ(overview->GetLongitude(), 0.0);
  EXPECT_NEAR(overview->GetLatitude(), 16.0 * kPi / 180.0, 1e-15);
  // The overview and close-up functions return a location that belongs to the caller, so each one
  // is released here.
  overview->Release();

  TPlanetLocation* moonOverview = TPlanetLocation::GetOrbitEditorOverviewLocation(bodies.fMoon);
  EXPECT_EQ(moonOverview->GetPlanetID(), kEarthID);  // no element set: four radii
  // Four radii of the Moon, not of the Earth on which the observer is placed: 4 x 1737400 m =
  // 6949600 m.
  EXPECT_NEAR(moonOverview->GetElevation(), 4.0 * 1737400.0, 1.0);
  moonOverview->Release();

  // The Sun has no parent to stand on, so its overview is placed on the Sun itself, at 2.5 m.
  TPlanetLocation* sunOverview = TPlanetLocation::GetOrbitEditorOverviewLocation(bodies.fSun);
  EXPECT_EQ(sunOverview->GetPlanetID(), kSunID);
  EXPECT_EQ(sunOverview->GetElevation(), 2.5);
  sunOverview->Release();

  // Unlike the overview, the close-up stands on the body itself, five of its radii up: 5 x 3396190
  // m = 16980950 m.
  TPlanetLocation* closeup = TPlanetLocation::GetOrbitEditorCloseupLocation(bodies.fMars);
  EXPECT_EQ(closeup->GetPlanetID(), 6);
  EXPECT_NEAR(closeup->GetElevation(), 5.0 * 3396190.0, 1.0);
  closeup->Release();
}
