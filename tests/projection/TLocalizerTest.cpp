/*
 * Checks the conversions between sky coordinate systems against reference values computed
 * elsewhere and against each other, then the way a localizer reacts to changes. A test wires a
 * time, a place and a situation to a localizer, chooses an orientation and converts vectors. A
 * change of orientation, date or place only marks the matrices stale and announces it; the next
 * conversion rebuilds them. The orientation is the frame of the view, so it may alter the route of
 * a conversion but not its result.
 */
#include "projection/TLocalizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjectionPreferences.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

// The nested loops pair each of these systems with all six, itself included.
constexpr CoordinateSystemEnum kSystems[] = {kLocalCoordinates,  kGalacticCoordinates, kEclipticCoordinates,
                                             kJ2000Coordinates,  kJNowCoordinates,     kSuperGalacticCoordinates};
// J2000 has no orientation of its own here: the equatorial one uses the equator of date.
constexpr SInt32 kOrientations[] = {cmd_OrientLocal, cmd_OrientEquatorial, cmd_OrientEcliptic, cmd_OrientGalactic,
                                    cmd_OrientSuperGalactic};

// A situation at a date, with an observer, and its localizer.
struct Frames {
  // The time and place are attached before the localizer is built, so it finds a complete
  // situation; the situation gets its pointer back to the localizer last. These pointers lead to
  // members of this same object, so it must stay where it was built.
  explicit Frames(double julianDate = 2451545.0) {
    time.SetJulianDirect(julianDate, true);
    location.fAltAz = MakeAltAzMatrix(0.7, 1.9);
    situation.fTime = &time;
    situation.fLocation = &location;
    localizer = std::make_unique<TLocalizer>(&situation);
    situation.fLocalizer = localizer.get();
  }
  TTime time;
  FakeLocation location;
  FakeSituation situation;
  // Declared last and so destroyed first, while the situation it was built on still exists.
  std::unique_ptr<TLocalizer> localizer;
};

// Besides returning the converted vector, a call brings stale matrices up to date, and one test
// below calls it for that effect alone.
TCartesian Convert(TLocalizer& localizer, CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& v) {
  TCartesian out;
  localizer.CoordSystem2CoordSystemFloat(from, to, v, out);
  return out;
}

}  // namespace

// Directions in ICRS from IAU SOFA via python3-erfa: erfa.g2icrs(l, b) for the galactic
// centre, the north galactic pole and l = 90 degrees. The frame's constant is the classic
// FK5 rotation, within a quarter of an arcsecond of these.
TEST(CoordinateFrames, GalacticAxesMatchErfa) {
  struct Case {
    TCartesian galactic;
    double ra, dec;  // radians
  };
  Case const cases[] = {
      {{1, 0, 0}, 4.64964430303663, -0.5050315085342666},
      {{0, 0, 1}, 3.3660329196841534, 0.4734772828041517},
  };
  Frames frames;
  // Repeating the check under each orientation catches a matrix that is wrong in only one of the
  // view frames.
  for (SInt32 orientation : kOrientations) {
    frames.localizer->SetOrientation(orientation);
    for (auto const& c : cases) {
      TCartesian const j2000 = Convert(*frames.localizer, kGalacticCoordinates, kJ2000Coordinates, c.galactic);
      ExpectDirectionNear(j2000, DirectionFromRaDec(c.ra, c.dec), Radians(5e-6)) << orientation;  // 1 arcsecond
    }
  }
}

// The supergalactic north pole lies at galactic l = 47.37, b = +6.32 degrees and the
// supergalactic origin at l = 137.37, b = 0 (de Vaucouleurs et al., RC3). The frame is
// built from rounded J2000 directions, so agreement is to about a third of an arcsecond.
TEST(CoordinateFrames, SupergalacticPoleAndOriginInGalacticCoordinates) {
  Frames frames;
  frames.localizer->SetOrientation(cmd_OrientEcliptic);
  // The third axis of a system is its pole and the first its origin, so converting these two unit
  // vectors pins down the whole frame. In the polar form phi is the longitude and theta the
  // latitude, both in radians. The tolerance of 1e-3 degrees is 3.6 arcseconds, well above the
  // rounding of the frame.
  TPolar const pole(Convert(*frames.localizer, kSuperGalacticCoordinates, kGalacticCoordinates, {0, 0, 1}));
  EXPECT_NEAR(pole.phi * kDegreesPerRadian, 47.37, 1e-3);
  EXPECT_NEAR(pole.theta * kDegreesPerRadian, 6.32, 1e-3);
  TPolar const origin(Convert(*frames.localizer, kSuperGalacticCoordinates, kGalacticCoordinates, {1, 0, 0}));
  EXPECT_NEAR(origin.phi * kDegreesPerRadian, 137.37, 1e-3);
  EXPECT_NEAR(origin.theta * kDegreesPerRadian, 0.0, 1e-3);
  // And in ICRS, from erfa.g2icrs(47.37 deg, 6.32 deg).
  TCartesian const icrs = Convert(*frames.localizer, kSuperGalacticCoordinates, kJ2000Coordinates, {0, 0, 1});
  // The tolerance of 1e-5 radians is about 2 arcseconds.
  ExpectDirectionNear(icrs, DirectionFromRaDec(4.952443142493301, 0.27417264696587684), Radians(1e-5));
}

TEST(CoordinateFrames, SupergalacticMatrixIsAnExactRotation) {
  // A matrix times its transpose gives the identity when its rows are perpendicular and of unit
  // length. A mirror image passes that test too, so the determinant must also be +1 and not -1.
  TMatrix s;
  TLocalizer::GetSuperGalacticTo2000Matrix(s);
  TMatrix product;
  TMatrix transposed;
  transposed.AssignTranspose(s);
  product.AssignProduct(s, transposed);
  EXPECT_TRUE(product.IsTheSameOrAlmostTheSameMatrix(kIdentityMatrixFloat));
  double const determinant = s.m00 * (s.m11 * s.m22 - s.m12 * s.m21) - s.m01 * (s.m10 * s.m22 - s.m12 * s.m20) +
                             s.m02 * (s.m10 * s.m21 - s.m11 * s.m20);
  EXPECT_NEAR(determinant, 1.0, 1e-14);
  // The flag is static, so an earlier test may have set it already; after the call above it has to
  // be set in either case.
  EXPECT_TRUE(TLocalizer::sStaticsCalculated);
}

// J2000 to the true equator and equinox of date: erfa.pnm80(jd, 0) (IAU 1976 precession,
// IAU 1980 nutation), the models of the time subsystem. Its dates are TT and ours UT; the
// difference moves the equator by well under a milliarcsecond.
TEST(CoordinateFrames, EquatorOfDateMatchesErfaPnm80) {
  // The reference matrix is stored as m[row][column] and multiplies J2000 column vectors.
  struct Case {
    double jd;
    double m[3][3];
  };
  // The dates are J2000 itself, one some 25 years later and one about a century to each side. Even
  // at J2000 the matrix is not quite the identity, with terms near 6e-5, because nutation is
  // included.
  Case const cases[] = {
      {2451545.0,
       {{0.9999999977217079, 6.19323109890795e-05, 2.6850942970991024e-05},
        {-6.193306258211379e-05, 0.9999999976903892, 2.799138089948361e-05},
        {-2.6849209338068913e-05, -2.7993043796858963e-05, 0.9999999992477547}}},
      {2460676.5,
       {{0.9999814140528909, -0.005591836837486955, -0.002429590410706888},
        {0.00559173674421863, 0.9999843649664159, -4.798851462138596e-05},
        {0.002429820767923057, 3.440199273641055e-05, 0.9999970473894104}}},
      {2415020.5,
       {{0.9997049747751581, 0.02227494675499927, 0.009684531834976926},
        {-0.02227505456707813, 0.9997518755093273, -9.674510867213864e-05},
        {-0.009684283857592447, -0.00011900690865599468, 0.9999530991419153}}},
      {2488069.5,
       {{0.9997022681075973, -0.022380575872090837, -0.009720337656652742},
        {0.02238017239856246, 0.9997495212777957, -0.00015029380808181242},
        {0.009721266580871989, -6.729377170621348e-05, 0.9999527451072935}}},
  };
  for (auto const& c : cases) {
    // Each date gets fresh objects, so this test does not rely on a change of date being noticed.
    Frames frames(c.jd);
    frames.localizer->SetOrientation(cmd_OrientEquatorial);
    for (int column = 0; column < 3; ++column) {
      // Converting a unit axis reads out one column of the matrix: for column 1 the axis is (0, 1,
      // 0) and the result is compared with m[0][1], m[1][1] and m[2][1]. Only one component is
      // assigned, so a default vector has to start as zero.
      TCartesian axis;
      (column == 0 ? axis.x : column == 1 ? axis.y : axis.z) = 1.0;
      TCartesian const ofDate = Convert(*frames.localizer, kJ2000Coordinates, kJNowCoordinates, axis);
      // The limit of 1e-8 per component corresponds to about 2 milliarcseconds.
      EXPECT_NEAR(ofDate.x, c.m[0][column], 1e-8) << c.jd;
      EXPECT_NEAR(ofDate.y, c.m[1][column], 1e-8) << c.jd;
      EXPECT_NEAR(ofDate.z, c.m[2][column], 1e-8) << c.jd;
    }
  }
}

// The pole and the equinox of the ecliptic of date in ICRS, from erfa.ecm06(jd, 0) (rows 2
// and 0). That is the IAU 2006 ecliptic; the time subsystem's IAU 1976 precession differs
// from it by at most 0.3 arcseconds within these dates (checked with erfa.pmat76 and
// erfa.obl80), so the tolerance is 0.6 arcseconds. Nutation cancels on the way: the
// ecliptic of date goes to the true equator and back out through the true equator.
TEST(CoordinateFrames, EclipticOfDateMatchesErfaEcm06) {
  struct Case {
    double jd;
    TCartesian pole, equinox;
  };
  // At J2000 the pole is tilted by the obliquity, about 23.44 degrees: y is minus its sine,
  // -0.39778, and z its cosine, 0.91748.
  Case const cases[] = {
      {2451545.0, {-1.0207044725484355e-07, -0.39777699944404304, 0.9174821299149556},
       {0.9999999999999941, -7.078368960971556e-08, 8.056213977613186e-08}},
      {2460676.5, {5.046282120061991e-06, -0.3977249568252938, 0.917504691373757},
       {0.9999814218287921, -0.005590706939532112, -0.0024289901571847078}},
      {2415020.5, {-1.951804471796506e-05, -0.39798542997742375, 0.9173917359256791},
       {0.999702954712536, 0.022351048354664275, 0.009717663117879055}},
      {2488069.5, {2.1194797574869417e-05, -0.3975690021964935, 0.9175722794653646},
       {0.999702691906827, -0.022364678091227327, -0.009713339699580005}},
  };
  for (auto const& c : cases) {
    Frames frames(c.jd);
    // The ecliptic orientation makes the source system the view's own frame; under the other two
    // it has to be rotated.
    for (SInt32 orientation : {cmd_OrientLocal, cmd_OrientEcliptic, cmd_OrientGalactic}) {
      frames.localizer->SetOrientation(orientation);
      ExpectDirectionNear(Convert(*frames.localizer, kEclipticCoordinates, kJ2000Coordinates, {0, 0, 1}), c.pole,
                          Radians(3e-6))
          << c.jd << " " << orientation;
      ExpectDirectionNear(Convert(*frames.localizer, kEclipticCoordinates, kJ2000Coordinates, {1, 0, 0}), c.equinox,
                          Radians(3e-6))
          << c.jd << " " << orientation;
    }
  }
}

// However the view is oriented, converting between two systems gives one answer.
TEST(CoordinateFrames, ConversionsDoNotDependOnTheOrientation) {
  Frames frames(2460000.5);
  std::vector<TCartesian> const directions = SphereDirections(20);
  // The horizon orientation supplies the reference. It is also in kOrientations, so the first
  // round below compares it with a repeat of itself.
  frames.localizer->SetOrientation(cmd_OrientLocal);
  std::vector<TCartesian> reference;
  // The results are stored in the order system from, system to, direction. The loops below must
  // nest in the same order, because reference[i] is found by counting alone.
  for (auto from : kSystems)
    for (auto to : kSystems)
      for (auto const& v : directions) reference.push_back(Convert(*frames.localizer, from, to, v));
  for (SInt32 orientation : kOrientations) {
    frames.localizer->SetOrientation(orientation);
    // The count restarts with each orientation, as all of them are compared with the same
    // reference list.
    std::size_t i = 0;
    for (auto from : kSystems)
      for (auto to : kSystems)
        for (auto const& v : directions) {
          // At 1e-13 radians there is room for rounding from the different routes and for nothing
          // else.
          ExpectDirectionNear(Convert(*frames.localizer, from, to, v), reference[i], Radians(1e-13))
              << orientation << " " << from << "->" << to;
          ++i;
        }
  }
}

TEST(CoordinateFrames, TheOrientationsOwnSystemIsTheIdentity) {
  struct Case {
    SInt32 orientation;
    CoordinateSystemEnum system;
  };
  // The equatorial orientation pairs with the equator of date, not with J2000.
  Case const cases[] = {{cmd_OrientLocal, kLocalCoordinates},
                        {cmd_OrientEquatorial, kJNowCoordinates},
                        {cmd_OrientEcliptic, kEclipticCoordinates},
                        {cmd_OrientGalactic, kGalacticCoordinates},
                        {cmd_OrientSuperGalactic, kSuperGalacticCoordinates}};
  Frames frames(2455000.5);
  for (auto const& c : cases) {
    frames.localizer->SetOrientation(c.orientation);
    EXPECT_EQ(frames.localizer->GetCoordinateSystemOfOrientation(), c.system);
    // Filled with 2 so that a matrix left untouched cannot pass for the identity.
    TMatrix m(2, 2, 2, 2, 2, 2, 2, 2, 2);
    frames.localizer->GetTransformMatrixFloat(c.system, m);
    // The comparisons are exact on purpose: the view's own system must not pick up rounding from a
    // matrix product, and a vector must pass through it unchanged.
    EXPECT_EQ(m.m00, 1.0);
    EXPECT_EQ(m.m11, 1.0);
    EXPECT_EQ(m.m22, 1.0);
    EXPECT_EQ(m.m01, 0.0);
    TCartesian const v(0.3, -0.4, 0.866);
    TCartesian out;
    frames.localizer->CoordSystem2OrientationFloat(c.system, v, out);
    EXPECT_EQ(out.x, v.x);
    EXPECT_EQ(out.y, v.y);
    EXPECT_EQ(out.z, v.z);
  }
}

TEST(CoordinateFrames, UnsetSystemsLeaveTheOutputAloneAndTheOrientationFrameCopies) {
  Frames frames;
  TCartesian const v(0.6, 0.8, 0.0);
  // None of these values is handled as a system, so each call must return without writing. The 9s
  // and 5s are marks that would be overwritten otherwise.
  for (int system : {0, 8, -1}) {
    TCartesian out(9, 9, 9);
    frames.localizer->CoordSystem2OrientationFloat(static_cast<CoordinateSystemEnum>(system), v, out);
    EXPECT_EQ(out.x, 9.0);
    frames.localizer->Orientation2CoordSystemFloat(static_cast<CoordinateSystemEnum>(system), v, out);
    EXPECT_EQ(out.x, 9.0);
    TMatrix m(5, 5, 5, 5, 5, 5, 5, 5, 5);
    frames.localizer->GetTransformMatrixFloat(static_cast<CoordinateSystemEnum>(system), m);
    EXPECT_EQ(m.m00, 5.0);
  }
  TCartesian out;
  frames.localizer->CoordSystem2OrientationFloat(kOrientationCoordinates, v, out);
  EXPECT_EQ(out.x, v.x);
  EXPECT_EQ(out.y, v.y);
  // In and out may be one vector.
  TCartesian inPlace(0, 0, 1);
  frames.localizer->SetOrientation(cmd_OrientGalactic);
  // Input and output are the same object, so the three components must be computed before any is
  // stored; writing x first would spoil y and z. The expected value comes from a conversion with
  // separate vectors.
  frames.localizer->CoordSystem2OrientationFloat(kJ2000Coordinates, inPlace, inPlace);
  ExpectDirectionNear(inPlace, Convert(*frames.localizer, kJ2000Coordinates, kGalacticCoordinates, {0, 0, 1}),
                      Radians(1e-15));
}

TEST(CoordinateFrames, EpochConversionsAndEclipticHelpersAgreeWithTheFrames) {
  Frames frames(2470000.5);
  frames.localizer->SetOrientation(cmd_OrientGalactic);
  for (auto const& v : SphereDirections(12)) {
    // The helpers change their argument in place, so w goes out to the equator of date and the
    // next call brings the same vector back to v.
    TCartesian w = v;
    frames.localizer->J2000Epoch2JNowEpochFloat(w);
    ExpectDirectionNear(w, Convert(*frames.localizer, kJ2000Coordinates, kJNowCoordinates, v), Radians(1e-14));
    frames.localizer->JNowEpoch2J2000EpochFloat(w);
    ExpectDirectionNear(w, v, Radians(1e-14));
    // Here v is read as a direction on the equator of date, not of J2000, which is why the helper
    // is compared with a conversion from kJNowCoordinates.
    TCartesian e = v;
    frames.localizer->Equatorial2Ecliptic(e);
    ExpectDirectionNear(e, Convert(*frames.localizer, kJNowCoordinates, kEclipticCoordinates, v), Radians(1e-14));
    frames.localizer->Ecliptic2Equatorial(e);
    ExpectDirectionNear(e, v, Radians(1e-14));
  }
}

TEST(CoordinateFrames, SettingTheSameOrientationChangesNothing) {
  Frames frames;
  MessageRecorder recorder;
  // Set once before the listener is attached and the count is read, so that only the repeated call
  // is measured.
  frames.localizer->SetOrientation(cmd_OrientEquatorial);
  frames.localizer->AddListener(&recorder);
  SInt32 const count = frames.localizer->GetChangeCount();
  frames.localizer->SetOrientation(cmd_OrientEquatorial);
  EXPECT_TRUE(recorder.fMessages.empty());
  EXPECT_EQ(frames.localizer->GetChangeCount(), count);
}

TEST(CoordinateFrames, ChangingTheOrientationAnnouncesItAndEndsHorizonEditing) {
  Frames frames;
  // The rest depends on this start: the move to galactic must be a real change, and so must the
  // later return to the horizon.
  ASSERT_EQ(frames.localizer->GetOrientation(), cmd_OrientLocal);
  MessageRecorder recorder;
  frames.localizer->AddListener(&recorder);
  SInt32 const count = frames.localizer->GetChangeCount();
  frames.localizer->SetOrientation(cmd_OrientGalactic);
  // The order is part of the contract: a listener hears first that the change is coming, then that
  // the frames are invalid, and last that the new orientation is in force.
  EXPECT_EQ(recorder.fMessages,
            (std::vector<SInt32>{msg_OrientationWillChange, msg_FramesInvalidated, msg_OrientationChanged}));
  EXPECT_EQ(frames.localizer->GetChangeCount(), count + 1);
  // The matrices are still stale after the change, since nothing has asked for a conversion yet.
  EXPECT_TRUE(frames.localizer->AreMatricesStale());
  EXPECT_FALSE(frames.situation.fHorizonEditing);
  // Back to the horizon: editing is left as it is.
  frames.situation.fHorizonEditing = true;
  // The number of calls is compared as well as the flag, because a call that set it to true again
  // would leave the flag looking untouched.
  int const calls = frames.situation.fHorizonEditCalls;
  frames.localizer->SetOrientation(cmd_OrientLocal);
  EXPECT_TRUE(frames.situation.fHorizonEditing);
  EXPECT_EQ(frames.situation.fHorizonEditCalls, calls);
}

TEST(CoordinateFrames, UnknownOrientationFallsBackToTheHorizon) {
  Frames frames;
  frames.localizer->SetOrientation(4999);
  // The orientation is read back after a call that has to resolve it, this one here and
  // RecalculateMatrices below. What GetOrientation gives before such a call is not checked.
  EXPECT_EQ(frames.localizer->GetCoordinateSystemOfOrientation(), kLocalCoordinates);
  EXPECT_EQ(frames.localizer->GetOrientation(), cmd_OrientLocal);
  frames.localizer->SetOrientation(123);
  frames.localizer->RecalculateMatrices();
  EXPECT_EQ(frames.localizer->GetOrientation(), cmd_OrientLocal);
}

TEST(CoordinateFrames, NewLocalizersTakeTheApplicationsOrientation) {
  // The preference is global, so it is put back straight after construction. The checks then also
  // show that the localizer keeps its own orientation and does not look the preference up again.
  SInt32 const saved = gProjectionPreferences.fCurrentOrientation;
  gProjectionPreferences.fCurrentOrientation = cmd_OrientEcliptic;
  TLocalizer localizer(nullptr);
  gProjectionPreferences.fCurrentOrientation = saved;
  EXPECT_EQ(localizer.GetOrientation(), cmd_OrientEcliptic);
  // The count already stands at 1 after construction, so tests of later changes should compare
  // differences.
  EXPECT_EQ(localizer.GetChangeCount(), 1);
  // Without a situation there is no spaceship to rule horizons out.
  EXPECT_TRUE(localizer.CanShowHorizons());
}

TEST(CoordinateFrames, DateAndPlaceChangesMakeTheFramesStale) {
  Frames frames(2451545.0);
  frames.localizer->SetOrientation(cmd_OrientEquatorial);
  TCartesian const before = Convert(*frames.localizer, kJ2000Coordinates, kJNowCoordinates, {1, 0, 0});
  ASSERT_FALSE(frames.localizer->AreMatricesStale());
  MessageRecorder recorder;
  frames.localizer->AddListener(&recorder);
  frames.time.SetJulianDirect(2451545.0 + 36525.0, true);
  // The broadcast by the situation is followed by one invalidation message and stale matrices; the
  // rebuilding, with its own message, waits for the next conversion.
  frames.situation.fBroadcaster.BroadcastMessage(TMessage(9700));
  EXPECT_TRUE(frames.localizer->AreMatricesStale());
  EXPECT_EQ(recorder.Count(msg_FramesInvalidated), 1);
  // The expected shift is 5029 times 4.848e-6, or 0.02438 radians. The tolerance of 2e-4, about 41
  // arcseconds, leaves room for the nutation that these frames include.
  TCartesian const after = Convert(*frames.localizer, kJ2000Coordinates, kJNowCoordinates, {1, 0, 0});
  EXPECT_EQ(recorder.Count(msg_FramesRecomputed), 1);
  EXPECT_FALSE(frames.localizer->AreMatricesStale());
  // A century of general precession, about 5029 arcseconds, moves the equinox.
  EXPECT_NEAR(SeparationAngle(before, after), 5029.0 * 4.84813681109536e-6, 2e-4);

  frames.localizer->SetOrientation(cmd_OrientLocal);
  // The result is dropped: the call makes the matrices current, so that the new place has to
  // invalidate them to be noticed.
  Convert(*frames.localizer, kJ2000Coordinates, kLocalCoordinates, {1, 0, 0});
  frames.location.fAltAz = MakeAltAzMatrix(0.2, 0.3);
  frames.situation.fBroadcaster.BroadcastMessage(TMessage(9600));
  TCartesian const local = Convert(*frames.localizer, kJ2000Coordinates, kLocalCoordinates, {1, 0, 0});
  TCartesian expected;
  // The place's matrix takes J2000 vectors straight to the horizon frame, so the expected value
  // needs no other step.
  expected.MatrixTimesVector(frames.location.fAltAz, TCartesian(1, 0, 0));
  ExpectDirectionNear(local, expected, Radians(1e-15));
}

TEST(CoordinateFrames, OrientationCommandsGoThroughTheSituationAsAnUndoableChange) {
  Frames frames;
  // The temporary message lives only until the end of this statement, so the listener must not
  // keep the pointer.
  frames.localizer->ListenToMessage(&static_cast<TMessage const&>(TMessage(cmd_OrientSuperGalactic)));
  // An assertion that stops the test, as the next line reads the first element.
  ASSERT_EQ(frames.situation.fExecutedCommands.size(), 1u);
  EXPECT_EQ(frames.situation.fExecutedCommands[0], cmd_OrientSuperGalactic);
  EXPECT_EQ(frames.situation.fUndoList, 11000);
  EXPECT_EQ(frames.situation.fUndoIndex, 74);
  EXPECT_EQ(frames.localizer->GetOrientation(), cmd_OrientSuperGalactic);
}

TEST(CoordinateFrames, SpaceshipsShowNoHorizon) {
  Frames frames;
  EXPECT_TRUE(frames.localizer->CanShowHorizons());
  // No message is sent in between, so the localizer must ask the situation each time and not
  // remember the answer.
  frames.situation.fSpaceShip = true;
  EXPECT_FALSE(frames.localizer->CanShowHorizons());
}
