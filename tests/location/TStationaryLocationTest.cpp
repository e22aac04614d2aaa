// The observer at a fixed point in space: elevation about the rotation centre, turning
// toward a goal orientation, the daily turn far from the centre, and the stored forms.

#include <gtest/gtest.h>

#include <cmath>

#include "LocationTestFixture.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/UStrings.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocationMessage.h"
#include "location/TStationaryLocation.h"
#include "tests/support/Checks.h"

namespace {

using testsupport::ExpectDirectionNear;
using testsupport::Radians;
using testsupport::SeparationAngle;

// The rotation angle between two orientations (radians).
double TurnBetween(const TMatrix& a, const TMatrix& b) {
  // The transpose of a rotation is its inverse, so a times b transposed is the single rotation
  // that leads from b to a.
  TMatrix bt;
  bt.AssignTranspose(b);
  const TMatrix r = a * bt;
  // The trace of a rotation by an angle t is 1 + 2 cos t. Equal orientations give a trace of 3, so
  // c = 1 and the angle is 0; a quarter turn gives a trace of 1, so c = 0.
  double c = (r.m00 + r.m11 + r.m22 - 1.0) / 2.0;
  // Rounding can push c slightly past 1 for nearly equal matrices, and acos would then return NaN,
  // which fails every comparison made with it.
  c = std::max(-1.0, std::min(1.0, c));
  return std::acos(c);
}

}  // namespace

TEST(TStationaryLocation, ANewPointLiesOneAUFromTheSunAlongThePole) {
  TStationaryLocation location;
  EXPECT_EQ(location.GetLocationKind(), kStationaryLocationKind);
  EXPECT_EQ(location.GetClassID(), OSType('StLo'));
  EXPECT_DOUBLE_EQ(location.GetElevation(), kMetresPerAU);
  // This floor of 1 m holds for the default centre. The next test puts the centre 1 AU from the
  // origin and meets a higher one.
  EXPECT_EQ(location.GetMinElevation(), 1.0);
  EXPECT_EQ(location.GetEditingID(), 2030);
}

TEST(TStationaryLocation, ElevationsAreClampedToTheMinimumAndToTheUniverse) {
  TStationaryLocation location;
  location.SetRotationCentre(kJ2000Coordinates, TCartesian(1.0, 0.0, 0.0));
  // The point stands 1 AU from its centre along +z, so the direction that the elevation changes
  // must keep is known exactly.
  location.SetHelio(kJ2000Coordinates, TCartesian(1.0, 0.0, 1.0));
  struct Case {
    double requested, expected;
  };
  // Both columns are in metres. A request below the floor, negative ones included, ends at the
  // floor; one inside the range is taken as it is; one beyond the universe ends at the upper
  // limit.
  const Case cases[] = {
      {0.5, 2e-10 * kMetresPerAU},  // about 29.9 m, the minimum near 1 AU
      {-100.0, 2e-10 * kMetresPerAU},
      {5000.0, 5000.0},
      {1e30, 1.3244741554361888e26 - kMetresPerAU},
  };
  MessageRecorder recorder;
  location.AddListener(&recorder);
  for (const Case& c : cases) {
    location.SetElevation(c.requested, 0);
    // The tolerance is a fraction of the expected value because the cases run from about 30 m to
    // 1e26 m, where one absolute tolerance could not serve.
    EXPECT_NEAR(location.GetElevation(), c.expected, c.expected * 1e-9) << c.requested;
  }
  // The first two requests both end at the same floor, yet there are four messages for four calls:
  // a call announces itself even when the elevation comes out unchanged.
  EXPECT_EQ(recorder.Count(msg_LocationElevationChanged), 4);
  // The direction from the centre is kept.
  TCartesian direction;
  location.GetSurfaceLocation(direction);
  EXPECT_NEAR(direction.z, 1.0, 1e-12);
}

TEST(TStationaryLocation, TheViewTurnsTowardItsGoalAtHalfARadianPerSecond) {
  ScopedServices services;
  FakeSituation situation;
  // The situation takes over the reference made by new, so the test does not release the location
  // itself.
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  location->ValidateLocation();
  const TMatrix goal(1.5707963267948966, TMatrix::kZAxis);
  location->SetGoalRotationMatrix(goal);
  int steps = 0;
  TMatrix previous;
  location->GetRotationMatrixJ2000ToAltAz(previous);
  // The limit of 1000 keeps the test from hanging should the view never reach its goal; the step
  // count checked below would then fail.
  while (!location->GetGoalRotationMatrix().IsTheSameOrAlmostTheSameMatrix(previous) && steps < 1000) {
    services->fNow += 0.1;  // more than the longest step of 0.05 s
    // The view moves on when the location is validated. Marking it invalid makes the next read of
    // the matrix do that, and so take one step.
    location->MarkInvalid();
    TMatrix current;
    location->GetRotationMatrixJ2000ToAltAz(current);
    // The clock advances 0.1 s, but a step counts at most 0.05 s of it: 0.5 radian per second
    // times 0.05 s is 0.025 radian.
    EXPECT_LE(TurnBetween(previous, current), 0.025 + 1e-9);
    previous = current;
    ++steps;
  }
  // A quarter turn is 1.5708 / 0.025 = 62.8 steps. After 62 full steps the view has turned 1.55
  // radians, and the 63rd covers the remaining 0.0208 and stops at the goal.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(1.5707963267948966 / 0.025)));
  EXPECT_TRUE(previous.IsTheSameOrAlmostTheSameMatrix(goal));
}

TEST(TStationaryLocation, APointFarFromItsCentreCirclesItOncePerDayAtMostFifteenDegreesAStep) {
  ScopedServices services;
  struct Case {
    double distanceAU;
    double days;
    double expectedDegrees;
  };
  // One turn a day is 15 degrees an hour, so 1/24 day just reaches the limit and 1/48 day gives
  // 7.5. The expected angle has no sign: a backward change of date is listed with the same 7.5 as
  // a forward one.
  const Case cases[] = {
      {2000.0, 0.25, 15.0},      // 90 degrees asked, 15 given
      {2000.0, 1.0 / 24.0, 15.0},
      {2000.0, 1.0 / 48.0, 7.5},
      {2000.0, -1.0 / 48.0, 7.5},
      {500.0, 0.25, 0.0},        // near its centre a point does not turn
      {2000.0, 1e-8, 0.0},       // too small a change only records the date
  };
  for (const Case& c : cases) {
    // Each case gets its own situation and location, so the date recorded in one case cannot
    // affect the turn measured in the next.
    FakeSituation situation;
    auto location = new TStationaryLocation;
    situation.TakeLocation(location);
    location->SetHelio(kJ2000Coordinates, TCartesian(c.distanceAU, 0.0, 0.0));
    location->ValidateLocation();  // the first pass only records the date
    TCartesian before;
    location->GetLocationXYZ(kJ2000Coordinates, before);
    EXPECT_DOUBLE_EQ(before.x, c.distanceAU);

    // The recorder joins after SetHelio, whose own move message would otherwise be counted against
    // the silent turn.
    MessageRecorder recorder;
    location->AddListener(&recorder);
    situation.fTime.SetJulianDate(situation.fTime.GetJulianDate() + c.days);
    TCartesian after;
    location->GetLocationXYZ(kJ2000Coordinates, after);
    EXPECT_NEAR(SeparationAngle(before, after) * 57.29577951308232, c.expectedDegrees, 1e-6)
        << c.distanceAU << " " << c.days;
    // The turn is a pure rotation about the centre, so the distance must survive it; the tolerance
    // scales with that distance.
    EXPECT_NEAR(after.GetLength(), c.distanceAU, 1e-9 * c.distanceAU);
    EXPECT_EQ(recorder.Count(msg_LocationMoved), 0);  // the turn is silent
    // The recorder is destroyed at the end of this pass before the situation, which still holds
    // the location; the location must not keep a pointer to it.
    location->RemoveListener(&recorder);
  }
}

TEST(TStationaryLocation, SettersConvertMoveAndAnnounce) {
  ScopedServices services;
  FakeSituation situation;
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  MessageRecorder recorder;
  location->AddListener(&recorder);

  // An ecliptic position of date is kept in J2000 equatorial coordinates.
  location->SetHelio(kEclipticCoordinates, TCartesian(0.0, 3.0, 0.0));
  TCartesian j2000;
  location->GetLocationXYZ(kJ2000Coordinates, j2000);
  TCartesian ecliptic;
  location->GetLocationXYZ(kEclipticCoordinates, ecliptic);
  EXPECT_NEAR(ecliptic.y, 3.0, 1e-12);
  // A point 3 AU along the ecliptic y axis has an equatorial z of 3 sin 23.44 degrees, about 1.19.
  // Stored without conversion it would have z = 0.
  EXPECT_GT(std::fabs(j2000.z), 1.0);  // the ecliptic's pole is tilted from the equator's
  EXPECT_EQ(recorder.Count(msg_LocationMoved), 1);

  // The surface location moves along a new direction at the same distance from the centre.
  location->SetRotationCentre(kJ2000Coordinates, TCartesian(1.0, 0.0, 0.0));
  // Read after the centre has moved, since elevation is measured from the centre: here about the
  // square root of 1 + 9, or 3.16 AU.
  const double elevation = location->GetElevation();
  location->SetSurfaceLocation(TCartesian(0.0, 0.0, 5.0));
  location->GetLocationXYZ(kJ2000Coordinates, j2000);
  EXPECT_NEAR(j2000.x, 1.0, 1e-12);
  // The vector passed in has length 5, but only its direction counts: z comes out near 3.16, not
  // 5.
  EXPECT_NEAR(j2000.z, elevation / kMetresPerAU, 1e-9);
  // Moving the centre and setting the surface location add one message between them.
  EXPECT_EQ(recorder.Count(msg_LocationMoved), 2);

  // Rolling turns about the view direction and leaves the goal alone.
  const TMatrix goal = location->GetGoalRotationMatrix();
  location->RollLocationMatrix(0.3);
  EXPECT_EQ(recorder.Count(msg_LocationMoved), 3);
  EXPECT_TRUE(location->GetGoalRotationMatrix().IsTheSameOrAlmostTheSameMatrix(goal));
  TMatrix rolled;
  location->GetRotationMatrixJ2000ToAltAz(rolled);
  TCartesian view = kStationaryViewDirection;
  TCartesian viewInJ2000;
  // The matrix leads from J2000 to the local axes, so its inverse carries the local view direction
  // back to J2000, where the two orientations can be compared.
  viewInJ2000.InverseMatrixTimesVector(rolled, view);
  TCartesian viewBefore;
  // The goal serves as the orientation before the roll, as no separate goal has been set. The fake
  // clock stands still here, so no time passes for turning back toward it.
  viewBefore.InverseMatrixTimesVector(goal, view);
  ExpectDirectionNear(viewInJ2000, viewBefore, Radians(1e-9));  // the view direction stays
  location->RemoveListener(&recorder);
}

TEST(TStationaryLocation, ComparisonsAndCopies) {
  TStationaryLocation a;
  a.SetHelio(kJ2000Coordinates, TCartesian(3.0, 4.0, 0.0));
  a.SetRotationMatrix(TMatrix(0.4, TMatrix::kYAxis));
  TStationaryLocation b(a);
  EXPECT_TRUE(a.CompareLocationTo(&b));
  EXPECT_TRUE(b.GetGoalRotationMatrix().IsTheSameOrAlmostTheSameMatrix(TMatrix(0.4, TMatrix::kYAxis)));
  // Only the goal differs from here on. The full comparison notices it, while the location-only
  // one ignores orientation but does count the rotation centre, as the next change shows.
  b.SetGoalRotationMatrix(TMatrix(1.0, TMatrix::kYAxis));
  EXPECT_FALSE(a.CompareLocationTo(&b));
  EXPECT_TRUE(a.CompareLocationOnly(&b));
  b.SetRotationCentre(kJ2000Coordinates, TCartesian(1.0, 0.0, 0.0));
  EXPECT_FALSE(a.CompareLocationOnly(&b));
  EXPECT_FALSE(a.CompareLocationTo(nullptr));
  EXPECT_FALSE(a.CompareLocationOnly(nullptr));

  TLocation* clone = a.Clone();
  EXPECT_EQ(clone->GetClassID(), OSType('StLo'));
  EXPECT_TRUE(a.CompareLocationTo(clone));
  EXPECT_EQ(clone->GetSituation(), nullptr);
  // Clone hands its caller a reference of its own, which has to be released.
  clone->Release();
}

TEST(TStationaryLocation, TheDashboardFrameLiesInTheMiddleOfTheView) {
  FakeScene scene;
  scene.fExtent = QDRect(0, 0, 768, 1024);
  TStationaryLocation location;
  QDRect frame, view;
  // The frame is 200 rows by 240 columns about the centre: 384 - 100 = 284 and 512 - 120 = 392.
  const QDPoint centre = location.GetHUDRect(&scene, frame);
  EXPECT_EQ(frame.top, 284);
  EXPECT_EQ(frame.left, 392);
  EXPECT_EQ(frame.bottom, 484);
  EXPECT_EQ(frame.right, 632);
  EXPECT_EQ(centre.v, 384);
  EXPECT_EQ(centre.h, 512);
  // A fixed point asks for no nearest objects, unlike the spaceship, but still fills in the view
  // rectangle.
  EXPECT_FALSE(location.NeedClosestSelections(&scene, frame, view));
  EXPECT_EQ(view.bottom, 768);
}

TEST(TStationaryLocation, TheNameGivesTheDistanceFromTheSun) {
  ScopedServices services;
  TStationaryLocation location;  // 1 AU from the Sun
  LStr255 name, distance;
  location.GetLocationName(name, 0);
  UStrings::Distance2String(kMetresPerAU, 3, distance, kAutomaticDistanceUnit, 1);
  // Position 0 means that the name begins with the distance; more text may follow it.
  EXPECT_EQ(Text(name).find(Text(distance)), 0u) << Text(name);
  EXPECT_EQ(Text(name).find('<'), std::string::npos);
  LStr255 descriptor;
  location.GetDescriptor(descriptor);
  EXPECT_EQ(Text(descriptor), Text(name));
  location.SetCustomLocationName(LStr255("ignored"));
  location.GetLocationName(name, 0);
  EXPECT_EQ(Text(name).find("ignored"), std::string::npos);
}

TEST(TStationaryLocation, TheInfoLineAndRows) {
  ScopedServices services;
  TStationaryLocation location;
  RecordingInfoLayer layer;
  RecordingAtoms atoms;
  location.DisplayInfo(&layer, &atoms);
  // Without a position template the layer gets no line, but the atoms still receive their row.
  EXPECT_EQ(atoms.Types(), (std::vector<UInt32>{7000}));
  EXPECT_TRUE(layer.fLines.empty());

  layer.fPositionTemplate = "x=@x y=@y z=@z r=@r t=@t p=@p";
  location.DisplayInfo(&layer, nullptr);
  ASSERT_EQ(layer.fLines.size(), 1u);
  // This checks that every mark in the template was replaced, not which values took their places.
  EXPECT_EQ(layer.fLines[0].find('@'), std::string::npos) << layer.fLines[0];
  layer.fShowLocation = false;
  location.DisplayInfo(&layer, nullptr);
  // The template is still set, so the count staying at 1 comes from the switched-off location
  // display alone.
  EXPECT_EQ(layer.fLines.size(), 1u);
}

// ---------------------------------------------------------------- stored forms

TEST(TStationaryLocationStream, EveryVersionReadsBackWhatItWrote) {
  ScopedServices services;
  const TCartesian position(0.3, -1.2, 0.8);
  const TMatrix orientation = TMatrix(0.3, TMatrix::kXAxis) * TMatrix(1.1, TMatrix::kZAxis);
  const TCartesian centre(0.25, 0.5, -0.125);
  // The versions lie on both sides of the format's changes: 20 and 21 for the orientation, 30 and
  // 31 for the rotation centre.
  for (long version : {2L, 20L, 21L, 25L, 30L, 31L, 33L}) {
    // The reading constructor is given no version and takes it from the services, so this must
    // match the version passed to WriteSelf.
    services->fVersion = version;
    TStationaryLocation original;
    original.SetHelio(kJ2000Coordinates, position);
    original.SetRotationMatrix(orientation);
    original.SetRotationCentre(kJ2000Coordinates, centre);
    LHandleStream stream;
    original.WriteSelf(&stream, version);
    // WriteSelf puts a four-byte class identifier first, and the constructor expects the stream to
    // stand just after it.
    stream.SetMarker(4, streamFrom_Start);
    TStationaryLocation copy(&stream);
    // Reading must use up exactly the bytes written; otherwise whatever followed in a longer
    // stream would be read from the wrong place.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << version;
    TCartesian read;
    copy.GetLocationXYZ(kJ2000Coordinates, read);
    EXPECT_NEAR((read - position).GetLength(), 0.0, 1e-14) << version;
    TMatrix m;
    copy.GetRotationMatrixJ2000ToAltAz(m);
    // Comparing with the condition tests both ways: older versions must not bring the orientation
    // back, newer ones must.
    EXPECT_EQ(m.IsTheSameOrAlmostTheSameMatrix(orientation), version >= 21) << version;
    EXPECT_EQ(copy.GetRotationCentreJ2000().IsEqualTo(centre), version >= 31) << version;
    EXPECT_TRUE(copy.IsInvalid());
  }
}

TEST(TStationaryLocationStream, VersionsTwentyOneToThirtyStoreEclipticPositions) {
  ScopedServices services;
  TStationaryLocation original;
  original.SetHelio(kJ2000Coordinates, TCartesian(0.0, 0.0, 1.0));  // the equator's pole
  LHandleStream stream;
  original.WriteSelf(&stream, 25);
  stream.SetMarker(4 + 1, streamFrom_Start);  // class identifier, empty name
  // Each read advances the marker, so the three stay separate statements; as arguments of one call
  // their order would not be fixed.
  const double x = stream.ReadDouble();
  const double y = stream.ReadDouble();
  const double z = stream.ReadDouble();
  // The equator's pole lies 23.44 degrees from the ecliptic's, toward ecliptic longitude 90
  // (the time's ecliptic matrix is that of the true equator: nutation moves it by arcseconds).
  EXPECT_NEAR(x, 0.0, 1e-4);
  // The angle is measured from the ecliptic pole (z) toward y. An unconverted position would still
  // be (0, 0, 1) and give 0.
  EXPECT_NEAR(std::atan2(y, z) * 57.29577951308232, 23.439, 0.01);
}

TEST(TStationaryLocationValueList, TheEclipticPositionServesWhenTheEquatorialIsMissing) {
  TStationaryLocation original;
  original.SetHelio(kJ2000Coordinates, TCartesian(0.5, -2.0, 1.25));
  original.SetRotationMatrix(TMatrix(0.7, TMatrix::kYAxis));
  original.SetRotationCentre(kJ2000Coordinates, TCartesian(0.5, -2.0, 1.0));
  TValueList list(1, 2);
  original.WriteToValueList(&list);
  LStr255 kind;
  ASSERT_TRUE(list.Get(LocationKey(kKeyLocationKind), kind));
  EXPECT_EQ(Text(kind), Text(LocationKey(kKindStationary)));

  TStationaryLocation full;
  ASSERT_TRUE(full.ReadFromValueList(&list));
  TCartesian a;
  full.GetLocationXYZ(kJ2000Coordinates, a);
  EXPECT_NEAR((a - TCartesian(0.5, -2.0, 1.25)).GetLength(), 0.0, 1e-12);
  TMatrix m;
  full.GetRotationMatrixJ2000ToAltAz(m);
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix(0.7, TMatrix::kYAxis)));
  EXPECT_NEAR((full.GetRotationCentreJ2000() - TCartesian(0.5, -2.0, 1.0)).GetLength(), 0.0, 1e-12);

  // The list holds the position in both forms. With the equatorial one gone, the reader has to
  // convert the ecliptic one back, and must arrive at the same point.
  list.DeleteEntry(LocationKey(kKeyEquatorialPosition));
  TStationaryLocation eclipticOnly;
  eclipticOnly.ReadFromValueList(&list);
  TCartesian b;
  eclipticOnly.GetLocationXYZ(kJ2000Coordinates, b);
  EXPECT_NEAR((a - b).GetLength(), 0.0, 1e-12);
}

TEST(TStationaryLocationValueList, DamagedOrMissingValuesLeaveTheFieldsAlone) {
  TStationaryLocation location;
  location.SetHelio(kJ2000Coordinates, TCartesian(1.0, 2.0, 3.0));
  location.SetRotationMatrix(TMatrix(0.2, TMatrix::kZAxis));
  TValueList list(1, 2);
  // The first and third numbers equal those already set, so only y can show whether the damaged
  // entry changed anything.
  list.Set(LocationKey(kKeyEquatorialPosition), LStr255("1.0, nonsense, 3.0"), 0);
  list.Set(LocationKey(kKeyOrientation), LStr255("1, 0, 0, 0, 1"), 0);  // five of nine numbers
  location.ReadFromValueList(&list);
  TCartesian position;
  location.GetLocationXYZ(kJ2000Coordinates, position);
  EXPECT_EQ(position.y, 2.0);
  TMatrix m;
  location.GetRotationMatrixJ2000ToAltAz(m);
  EXPECT_TRUE(m.IsTheSameOrAlmostTheSameMatrix(TMatrix(0.2, TMatrix::kZAxis)));

  // A list that names no kind is accepted; once a kind is given, it has to be the stationary one.
  EXPECT_TRUE(location.CanUpdateFromValueList(&list));  // no kind
  list.Set(LocationKey(kKeyLocationKind), LocationKey(kKindStationary), 0);
  EXPECT_TRUE(location.CanUpdateFromValueList(&list));
  list.Set(LocationKey(kKeyLocationKind), LocationKey(kKindPlanet), 0);
  EXPECT_FALSE(location.CanUpdateFromValueList(&list));
}

// A point read from a list rests in the orientation read: it does not go on turning toward
// the orientation it had before.
TEST(TStationaryLocationValueList, TheOrientationReadIsWhereTheViewRests) {
  ScopedServices services;
  FakeSituation situation;
  TStationaryLocation original;
  original.SetRotationMatrix(TMatrix(0.7, TMatrix::kYAxis));
  TValueList list(1, 2);
  original.WriteToValueList(&list);
  auto location = new TStationaryLocation;
  situation.TakeLocation(location);
  location->ValidateLocation();
  ASSERT_TRUE(location->ReadFromValueList(&list));
  // Twenty steps of up to 0.025 radian would carry the view as far as 0.5 radian if an old goal
  // were still in force; even one such step far exceeds the bound.
  for (int step = 0; step < 20; ++step) {
    services->fNow += 0.1;
    location->MarkInvalid();
    TMatrix m;
    location->GetRotationMatrixJ2000ToAltAz(m);
    // Near 1, a rounding error of 1e-16 in the cosine already becomes an angle of about 1.5e-8, so
    // the bound cannot be as tight as for the matrices.
    EXPECT_LT(TurnBetween(m, TMatrix(0.7, TMatrix::kYAxis)), 1e-6) << step;  // acos near 1
  }
  EXPECT_TRUE(location->GetGoalRotationMatrix().IsTheSameOrAlmostTheSameMatrix(TMatrix(0.7, TMatrix::kYAxis)));
}
