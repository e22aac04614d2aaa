/*
 * Exercises the projector that turns sky directions into window points and back, through its
 * public calls. A SkyView supplies a projector wired to a localizer, a scene, a location and a
 * situation, and a test changes one of these or the projector itself before reading results back.
 * Window points are written (v, h) with v growing downwards, so FPoint(600, 800) is a view 600
 * pixels tall and 800 wide. Angles are in radians. Tests that alter the global preferences create
 * a PreferencesGuard first, and those that need drawing calls install a recorder in the global
 * drawing pointer.
 */
#include "projection/TProjector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjectionPreferences.h"
#include "projection/TProjectorDrawing.h"
#include "render/TOpenGLColour.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace projection_test;

namespace {

constexpr double k100Degrees = 1.7453292519943295;

// Restores the preferences a test changes.

FPoint Centre(TProjector& projector) {
  // The projection centre is where the mapping is anchored, which need not be the middle of the
  // view: looking at the horizon it lies at v = 450 of 600.
  FPoint c;
  projector.GetGeometryCentre(c);
  return c;
}

}  // namespace

// GazeSphere2WindowInternal gives the point before flipping and CoordSphere2Window the point after
// it, so one projector yields both sides of the comparison. The mirror is the projection centre,
// not the middle of the view. At altitude 0.4 the centre lies near v = 411.8, so a plain v of 300
// flips to about 523.6.
TEST(Projector, FlippingBothWaysMirrorsAboutTheCentreAndMapsBack) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.4, 1.0);
  TProjector& p = *view.projector;
  p.SetFlip(cmd_FlipBoth);
  FPoint const c = Centre(p);
  for (auto const& v : SphereDirections(60)) {
    TCartesian g = v;
    p.CoordSphere2GazeSphereFloat(kJ2000Coordinates, g);
    // Directions with negative z are left out, so both the mirroring and the way back are checked
    // on one hemisphere.
    if (g.z < 0.0) continue;
    FPoint plain;
    p.GazeSphere2WindowInternal(g, plain);
    FPoint flipped;
    p.CoordSphere2Window(kJ2000Coordinates, v, flipped);
    EXPECT_NEAR(flipped.v, 2 * c.v - plain.v, 1e-3);
    EXPECT_NEAR(flipped.h, 2 * c.h - plain.h, 1e-3);
    TCartesian back;
    // The way back has to undo the flip before it leaves the window, otherwise it would return the
    // mirrored direction.
    ASSERT_TRUE(p.Window2CoordSphere(kJ2000Coordinates, flipped, back));
    ExpectDirectionNear(back, v, Radians(1e-6));
  }
}

// Each SetFlip call replaces the earlier setting instead of adding to it. A vertical flip also
// switches on geocentre mode, which puts the projection centre in the middle of the view, and the
// next horizontal flip switches that mode off again.
TEST(Projector, FlipSettings) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  ASSERT_FALSE(p.GetGeocentreMode());
  p.SetFlip(cmd_FlipVertical);
  EXPECT_TRUE(p.GetFlipVertical());
  EXPECT_FALSE(p.GetFlipHorizontal());
  EXPECT_TRUE(p.GetGeocentreMode());
  EXPECT_EQ(Centre(p), FPoint(300, 400));
  p.SetFlip(cmd_FlipHorizontal);
  EXPECT_TRUE(p.GetFlipHorizontal());
  EXPECT_FALSE(p.GetFlipVertical());
  EXPECT_FALSE(p.GetGeocentreMode());
  p.SetFlip(cmd_FlipNone);
  EXPECT_FALSE(p.GetFlipHorizontal() || p.GetFlipVertical());
  EXPECT_EQ(p.GetFlipMode(), cmd_FlipNone);
}

// At 100 degrees or narrower the projection centre sits 0.75 - |altitude| / 2 pi of the
// way down the view; wider fields move it towards the middle.
TEST(Projector, TheProjectionCentreSitsLowLookingAtTheHorizon) {
  struct Case {
    double altitude;
    double fraction;
  };
  // Worked for altitude 0.5: 0.75 - 0.5 / 6.2832 = 0.6704, so the centre is expected at v = 402.3
  // of 600. Straight up and straight down both lose a quarter and end in the middle.
  Case const cases[] = {{0.0, 0.75}, {kHalfPi, 0.5}, {-kHalfPi, 0.5}, {0.5, 0.75 - 0.5 / k2Pi}};
  for (auto const& c : cases) {
    SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, c.altitude, 0.3);
    TProjector& p = *view.projector;
    // The two widths are the upper end of the range where the rule holds and a narrow field well
    // inside it, and both must give the same place.
    for (double width : {k100Degrees, 0.3}) {
      p.SetFieldOfView(width, width, true);
      EXPECT_NEAR(Centre(p).v, 600 * c.fraction, 1e-3) << c.altitude << " " << width;
      EXPECT_EQ(Centre(p).h, 400.0f);
    }
  }
  // The guard has to exist before the preference is changed, so that leaving the test puts the old
  // value back for the tests that follow.
  PreferencesGuard guard;
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.0, 0.3);
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  view.projector->GetLargestFOV(largestWidth, largestHeight, true);
  view.projector->SetFieldOfView(largestWidth, largestHeight, true);
  // The gaze is at altitude 0, which would put the centre at v = 450 in a field of 100 degrees. At
  // the widest field it has moved all the way to the middle.
  EXPECT_NEAR(Centre(*view.projector).v, 300.0, 1e-3);
}

// Whatever the placement of the projection centre, the middle of the view shows the gaze.
TEST(Projector, TheMiddleOfTheViewShowsTheGaze) {
  PreferencesGuard guard;
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  for (Kind kind : {Kind::kFlat, Kind::kFisheye}) {
    for (double altitude : {-1.2, 0.0, 0.3, 1.0, kHalfPi}) {
      // The last width, 2.5, is wider than 100 degrees, which is why the test allows the maximum
      // zoom-out first.
      for (double width : {0.01, 1.0, k100Degrees, 2.5}) {
        SkyView view(kind, FPoint(600, 800), 2451545.0, altitude, 4.0);
        TProjector& p = *view.projector;
        p.SetFieldOfView(width, width * 0.75, true);
        TCartesian seen;
        ASSERT_TRUE(p.Window2Orientation(FPoint(300, 400), seen));
        TCartesian gaze;
        p.GetGazeVectorRaw(gaze);
        // The tolerance follows the scale: a fixed 1e-6 radians plus a ten-thousandth of a pixel,
        // since an error in window coordinates covers more sky in a wide field.
        ExpectDirectionNear(seen, gaze, Radians(1e-6 + 1e-4 * p.GetRadiansPerPixel()))
            << KindName(kind) << " " << altitude << " " << width;
      }
    }
  }
}

// GetStandardFOV fills in the standard field and its result tells whether that field is the one in
// force: false after 0.5 by 0.4, true after the request with a zero width.
TEST(Projector, ANonPositiveFieldSelectsTheStandardField) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  p.SetFieldOfView(0.5, 0.4, true);
  double w = 0.0;
  double h = 0.0;
  EXPECT_FALSE(p.GetStandardFOV(w, h));
  p.SetFieldOfView(0, 5, true);
  double rw = 0.0;
  double rh = 0.0;
  p.GetRequestedFOV(rw, rh);
  // One non-positive dimension is enough to drop the whole request. The height of 5 is discarded
  // too, and both requested values read back as -1.
  EXPECT_EQ(rw, -1.0);
  EXPECT_EQ(rh, -1.0);
  EXPECT_TRUE(p.GetStandardFOV(w, h));
  double cw = 0.0;
  double ch = 0.0;
  p.GetFieldOfView(cw, ch, true);
  EXPECT_NEAR(cw, k100Degrees, 1e-12);  // the wider dimension spans the standard field
  EXPECT_LT(ch, cw);
}

TEST(Projector, GrowingTheViewKeepsTheLargerScaleUntilTheNextPlacement) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  p.SetFieldOfView(1.0, 1.0, true);
  // FOV2PPR takes a length in pixels and the angle it must span. A field of 1 by 1 does not match
  // the shape of the view, so the scale that fits the 600 pixel height is used and the width shows
  // more than was asked.
  EXPECT_DOUBLE_EQ(p.GetPixelsPerRadian(), p.FOV2PPR(600, 1.0));  // the smaller scale
  p.SetGeometryCentre(FPoint(600, 1000), 0.0);
  // After the view grows to 1000 pixels wide the scale comes from the width, the larger of the two
  // candidates.
  EXPECT_DOUBLE_EQ(p.GetPixelsPerRadian(), std::max(p.FOV2PPR(1000, 1.0), p.FOV2PPR(600, 1.0)));
  p.SetGeometryCentre(FPoint(600, 1000), 0.0);
  p.SetFieldOfView(1.0, 1.0, true);
  // Placing the view again at the same size and asking for the same field brings back the smaller
  // scale, the one the height of 600 gives.
  EXPECT_DOUBLE_EQ(p.GetPixelsPerRadian(), std::min(p.FOV2PPR(1000, 1.0), p.FOV2PPR(600, 1.0)));
}

TEST(Projector, FieldsAreKeptWithinTheirLimits) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  double largestWidth = 0.0;
  double largestHeight = 0.0;
  p.GetLargestFOV(largestWidth, largestHeight, false);
  EXPECT_NEAR(largestWidth, k100Degrees, 1e-12);  // without maximum zoom-out: the standard field
  // ConstrainFOV edits its arguments in place and returns whether it had to. Here 3.0 is cut to
  // the standard 1.745, while 1.0 by 0.75 further down passes unchanged and returns false.
  double w = 3.0;
  double h = 1.0;
  EXPECT_TRUE(p.ConstrainFOV(w, h));
  EXPECT_NEAR(w, largestWidth, 1e-12);
  w = 1.0;
  h = 0.75;
  EXPECT_FALSE(p.ConstrainFOV(w, h));
  EXPECT_EQ(w, 1.0);
  w = 1e-9;
  h = 1e-9;
  EXPECT_TRUE(p.ConstrainFOV(w, h));
  EXPECT_NEAR(w, kMinimumFieldOfView, 1e-15);  // the width is the larger dimension

  p.SetFieldOfView(-1, -1, true);
  // While the maximum zoom-out is not allowed, the standard field is also the largest one, so
  // selecting it with -1 counts as being at the maximum.
  EXPECT_TRUE(p.IsMaximum());
  EXPECT_FALSE(p.IsMinimum());
  p.SetFieldOfView(1e-9, 1e-9, true);
  EXPECT_TRUE(p.IsMinimum());
  double cw = 0.0;
  double ch = 0.0;
  p.GetFieldOfView(cw, ch, true);
  EXPECT_NEAR(cw, kMinimumFieldOfView, 1e-15);

  // The guard and the preference come this late because the checks above rely on the preference
  // being off. The same projector then reports a larger limit, so the preference has to be
  // consulted at the time of the call.
  PreferencesGuard guard;
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  p.GetLargestFOV(largestWidth, largestHeight, false);
  // The smaller dimension (the height) spans the widest field of the projection.
  EXPECT_NEAR(largestHeight, kFlatField, 1e-12);
}

TEST(Projector, NiceZoomFactor) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  // The factor is (1400 / w + 17) / 31 with w the width in degrees, which gives (14 + 17) / 31 = 1
  // at the standard 100 degrees.
  EXPECT_EQ(p.GetNiceZoomFactor(), 1.0);
  p.SetPixelsPerRadian(p.FOV2PPR(800, 50 * kRadiansPerDegree));
  EXPECT_NEAR(p.GetNiceZoomFactor(), (1400.0 / 50.0 + 17.0) / 31.0, 1e-9);  // 1.4516...
  // f = 3.95 at w = 1400 / (31 (3.95 - 17/31)) degrees: within 0.1 of 4.
  p.SetPixelsPerRadian(p.FOV2PPR(800, 1400.0 / (31.0 * (3.95 - 17.0 / 31.0)) * kRadiansPerDegree));
  // The width set above is about 13.28 degrees. Its raw factor of 3.95 snaps to the whole number
  // 4, whereas 1.4516 is too far from one and stays as it is.
  EXPECT_EQ(p.GetNiceZoomFactor(), 4.0);
}

TEST(Projector, StarsToMagnitude) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  // At the standard field r is 1 and the formula at the end of this test would give 481, yet 640
  // is expected, so that formula does not describe the unzoomed view.
  EXPECT_EQ(p.Stars2Magnitude(700), 640);
  EXPECT_EQ(p.GetDefaultMagnitude(), 640);
  // Zooming in shows fainter stars: (w + h) shrinks, q = r^2.
  p.SetFieldOfView(0.1, 0.075, true);
  double w = 0.0;
  double h = 0.0;
  double sw = 0.0;
  double sh = 0.0;
  p.GetFieldOfView(w, h, false);
  p.GetStandardFOV(sw, sh);
  double const r = (w + h) / (sw + sh);
  // The number of stars is scaled by the square of the field ratio, because the area of sky
  // shrinks that way. For r = 0.1 it would be 250 * log10(70000) - 230 = 981.3, truncated to 981.
  EXPECT_EQ(p.GetDefaultMagnitude(), static_cast<SInt16>(std::trunc(250.0 * std::log10(700.0 / (r * r)) - 230.0)));
}

TEST(Projector, BlowingAPointOutOfTheSkyCircle) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  FPoint const c = Centre(p);
  double const r = p.GetSkyRadiusPixels();
  FPoint point(c.v, static_cast<float>(c.h + 0.5 * r));
  p.BlowPointToWhereItBelongs(point);
  // A point inside the circle at distance d from the centre moves outwards along its own direction
  // to 2r - d, so half a radius becomes one and a half.
  EXPECT_NEAR(point.h - c.h, 1.5 * r, 1e-3);
  EXPECT_NEAR(point.v, c.v, 1e-3);
  FPoint outside(static_cast<float>(c.v + 2 * r), c.h);
  p.BlowPointToWhereItBelongs(outside);
  // A point already beyond the circle stays where it is.
  EXPECT_NEAR(outside.v - c.v, 2 * r, 1e-2);
  // A point on the centre counts as one pixel off it each way.
  FPoint atCentre = c;
  p.BlowPointToWhereItBelongs(atCentre);
  // The centre has no direction of its own. The offset of one pixel each way supplies one, down
  // and to the right, at distance sqrt(2), which the rule turns into 2r - sqrt(2).
  EXPECT_NEAR(std::hypot(atCentre.v - c.v, atCentre.h - c.h), 2 * r - std::sqrt(2.0), 1e-2);
  EXPECT_GT(atCentre.v, c.v);
  EXPECT_GT(atCentre.h, c.h);
}

TEST(Projector, ScaleChangesAreAnnounced) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  TProjector& p = *view.projector;
  MessageRecorder recorder;
  p.AddListener(&recorder);
  p.SetPixelsPerRadian(1234.0);
  p.SetPixelsPerRadian(1234.0);
  // The second call repeats the scale already set, so it must not be announced and the count stays
  // at one.
  EXPECT_EQ(recorder.Count(msg_PixelsPerRadianChanged), 1);
  EXPECT_TRUE(p.IsGazeMatrixStale());
  EXPECT_DOUBLE_EQ(p.GetRadiansPerPixel(), 1.0 / 1234.0);
}

// A change of orientation keeps the gaze on the same place of the sky.
TEST(Projector, ChangingTheOrientationKeepsTheGazeOnTheSky) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2455000.5, 0.6, 2.0);
  TProjector& p = *view.projector;
  MessageRecorder recorder;
  p.AddListener(&recorder);
  TCartesian before;
  // The gaze is read in J2000 because that system does not turn with the orientation, so the same
  // numbers must come back after each switch.
  p.GetGazeVector(kJ2000Coordinates, before);
  for (SInt32 orientation : {cmd_OrientGalactic, cmd_OrientEquatorial, cmd_OrientSuperGalactic, cmd_OrientLocal}) {
    view.localizer->SetOrientation(orientation);
    TCartesian after;
    p.GetGazeVector(kJ2000Coordinates, after);
    ExpectDirectionNear(before, after, Radians(1e-12)) << orientation;
    // And the middle of the view shows it.
    TCartesian seen;
    ASSERT_TRUE(p.Window2CoordSphere(kJ2000Coordinates, FPoint(300, 400), seen));
    // The looser tolerance than for the gaze itself leaves room for the single-precision window
    // coordinates this route goes through.
    ExpectDirectionNear(seen, before, Radians(1e-6)) << orientation;
  }
  // The list ends with the local orientation and each step in it differs from the one before, so
  // the four switches must produce four messages.
  EXPECT_EQ(recorder.Count(msg_OrientationChanged), 4);
}

TEST(Projector, SettingTheGazeInAnySystem) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2455000.5);
  TProjector& p = *view.projector;
  view.localizer->SetOrientation(cmd_OrientEquatorial);
  TCartesian const target = DirectionFromRaDec(1.2, -0.4);
  p.SetGazePolar(kGalacticCoordinates, TPolar(TCartesian(0.2, 0.9, -0.3)), false);
  TCartesian g;
  p.GetGazeVector(kGalacticCoordinates, g);
  // The vector handed over has length 0.97, not 1. Polar angles drop the length, so the expected
  // direction is normalized before comparing.
  TCartesian expected(0.2, 0.9, -0.3);
  expected.Normalize();
  ExpectDirectionNear(g, expected, Radians(1e-12));
  p.SetGazeVector(kJ2000Coordinates, target, false);
  p.GetGazeVector(kJ2000Coordinates, g);
  ExpectDirectionNear(g, target, Radians(1e-12));
  // Setting one angle in a given system must keep the other in that same system. The target's phi
  // of 1.2 survives the new theta, and theta 0.25 survives the new phi below.
  p.SetGazeTheta(kJ2000Coordinates, 0.25, false);
  p.GetGazeVector(kJ2000Coordinates, g);
  EXPECT_NEAR(TPolar(g).theta, 0.25, 1e-12);
  EXPECT_NEAR(TPolar(g).phi, 1.2, 1e-12);
  p.SetGazePhi(kJ2000Coordinates, 3.0, false);
  p.GetGazeVector(kJ2000Coordinates, g);
  EXPECT_NEAR(TPolar(g).phi, 3.0, 1e-12);
  EXPECT_NEAR(TPolar(g).theta, 0.25, 1e-12);
  // In the orientation's own system the angles are taken as they are.
  p.SetGazePhi(kJNowCoordinates, -1.0, false);
  // Phi wraps round into the positive turn: -1 is stored as 2 pi - 1, about 5.283.
  EXPECT_DOUBLE_EQ(p.GetGazePhiRaw(), k2Pi - 1.0);
  p.SetGazeTheta(kJNowCoordinates, 3.0, false);
  // Theta is clamped instead of wrapped, so 3.0 ends at the pole, pi / 2.
  EXPECT_DOUBLE_EQ(p.GetGazeThetaRaw(), kHalfPi);
  // The gaze in the horizon frame and back on the equator of date.
  TPolar altAz;
  p.GetGazePolarAltAz(altAz);
  TCartesian local;
  p.GetGazeVector(kLocalCoordinates, local);
  // The gaze now stands at the pole of date, where phi carries no information. Comparing
  // directions instead of angles avoids depending on it.
  ExpectDirectionNear(TCartesian(altAz), local, Radians(1e-12));
  TPolar raDec;
  p.GetGazePolarRaDec(raDec);
  TCartesian ofDate;
  p.GetGazeVector(kJNowCoordinates, ofDate);
  ExpectDirectionNear(TCartesian(raDec), ofDate, Radians(1e-12));
}

TEST(Projector, IntegerWindowPoints) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.2, 0.7);
  TProjector& p = *view.projector;
  for (auto const& v : SphereDirections(40)) {
    FPoint f;
    bool const visible = p.CoordSphere2Window(kLocalCoordinates, v, f);
    VPoint whole;
    EXPECT_EQ(p.CoordSphere2WindowVPointFloat(kLocalCoordinates, v, whole), visible);
    // Whole coordinates are cut towards zero, so 12.9 gives 12 and -12.9 gives -12. Rounding down
    // would differ for points above or left of the window.
    EXPECT_EQ(whole.v, static_cast<SInt32>(std::trunc(f.v)));
    EXPECT_EQ(whole.h, static_cast<SInt32>(std::trunc(f.h)));
    VPoint fine;
    p.CoordSphere2Window8PointFloat(kLocalCoordinates, v, fine);
    // These points carry 8 binary places, so 1.5 is stored as 384. The limit keeps the product
    // inside 32 bits: 1e6 * 256 is 2.56e8, while values beyond about 8.4e6 would not fit.
    if (std::fabs(f.v) < 1e6) {
      EXPECT_EQ(fine.v, static_cast<SInt32>(std::trunc(double(f.v) * 256.0)));
    }
    QDPoint small;
    p.CoordSphere2WindowCPointFloat(kLocalCoordinates, v, small);
    // Short points saturate instead of wrapping round, and the range is symmetric: 40000 becomes
    // 32767 and -40000 becomes -32767.
    EXPECT_EQ(small.v, static_cast<SInt16>(std::clamp(std::trunc(double(f.v)), -32767.0, 32767.0)));
    EXPECT_EQ(small.h, static_cast<SInt16>(std::clamp(std::trunc(double(f.h)), -32767.0, 32767.0)));
    VPoint oriented;
    TCartesian o;
    view.localizer->CoordSystem2OrientationFloat(kLocalCoordinates, v, o);
    p.Orientation2WindowVPointFloat(o, oriented);
    // This route reaches the window from an already oriented direction. Tiny differences can fall
    // on either side of a whole number, such as 99.9999 and 100.0001, and truncation turns that
    // into one pixel.
    EXPECT_LE(std::abs(oriented.v - whole.v), 1);
  }
}

TEST(Projector, IntersectionWithARectangleWithAndWithoutFlips) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.2, 0.7);
  TProjector& p = *view.projector;
  FRect const r(100, 150, 400, 500);
  for (SInt32 flip : {cmd_FlipNone, cmd_FlipBoth, cmd_FlipHorizontal}) {
    p.SetFlip(flip);
    for (auto const& v : SphereDirections(400)) {
      FPoint a;
      bool const visible = p.CoordSphere2Window(kJ2000Coordinates, v, a);
      // The rectangle is half open: v = 100 is inside and v = 400 is not. It is tested against the
      // flipped point, so it stays fixed in the window whichever flip is set.
      bool const inside = visible && r.top <= a.v && a.v < r.bottom && r.left <= a.h && a.h < r.right;
      FPoint b;
      EXPECT_EQ(p.CoordSphere2WindowIntersection(kJ2000Coordinates, v, r, b), inside);
      // The point is written even when the answer is false, and it must be exactly the one
      // CoordSphere2Window gives.
      EXPECT_EQ(a, b);
    }
  }
}

TEST(Projector, FixingTheGazeDirectionReAimsTwice) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.2, 0.7);
  view.scene.fExtent = FRect(0, 0, 600, 800);
  view.projector->FixGazeDirection(&view.scene);
  ASSERT_EQ(view.scene.fReAims.size(), 2u);
  // The anchor is the middle of the bottom edge, (600, 400). The scene is first aimed two pixels
  // inside it and then at the edge itself.
  EXPECT_EQ(view.scene.fReAims[0].where, QDPoint(598, 400));
  EXPECT_EQ(view.scene.fReAims[1].where, QDPoint(600, 400));
  TCartesian underAnchor;
  view.projector->Window2Orientation(FPoint(600, 400), underAnchor);
  ExpectDirectionNear(view.scene.fReAims[0].direction, underAnchor, Radians(1e-12));
  // A bottom edge off the sky (the sky circle, 111 pixels across its radius, about
  // (300, 400)): the middle of the right edge is the anchor.
  view.scene.fReAims.clear();
  view.projector->SetPixelsPerRadian(50.0);
  ASSERT_EQ(Centre(*view.projector), FPoint(300, 400));
  // The middle of the bottom edge, (600, 400), is 300 pixels from the centre and so outside the
  // circle of 111. The middle of the right edge, (300, 500), is 100 away and still on the sky.
  view.scene.fExtent = FRect(0, 300, 600, 500);
  view.projector->FixGazeDirection(&view.scene);
  ASSERT_EQ(view.scene.fReAims.size(), 2u);
  EXPECT_EQ(view.scene.fReAims[0].where, QDPoint(300, 498));
  EXPECT_EQ(view.scene.fReAims[1].where, QDPoint(300, 500));
}

TEST(Projector, PositionsInSpaceAreSeenFromTheObserver) {
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 0.2, 0.7);
  // One light-year along +x, in AU (the program's light-year is 1 / 1.581284301127236e-5 AU).
  view.location.fPosition = TCartesian(1.0 / 1.581284301127236e-5, 0, 0);
  TCartesian const star(1, 1, 0);  // light-years
  FPoint viaObserver;
  FPoint direct;
  // The star is given in light-years and the observer in AU, so the units must be matched before
  // subtracting. (1, 1, 0) less the observer's (1, 0, 0) leaves (0, 1, 0), the direction projected
  // for comparison.
  EXPECT_EQ(TProjector::ThreeDToWindow(&view.scene, &star, kJ2000Coordinates, viaObserver),
            view.projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(0, 1, 0), direct));
  EXPECT_NEAR(viaObserver.v, direct.v, 0.01);
  EXPECT_NEAR(viaObserver.h, direct.h, 0.01);
}

TEST(Projector, GazeSphereToOpenGL) {
  TCartesian v(1, 2, 3);
  TProjector::GazeSphere2OpenGL(v);
  // The vector is changed in place from (x, y, z) to (-y, x, -z): a quarter turn about z with z
  // reversed, which also switches the handedness of the axes.
  EXPECT_EQ(v.x, -2.0);
  EXPECT_EQ(v.y, 1.0);
  EXPECT_EQ(v.z, -3.0);
}

namespace {

// Keeps the arguments of the latest donut and cross and counts the calls, so a test can check what
// would be drawn without a graphics context. Setting fOpen decides what the projector is told
// about the debug floater.
class RecordingDrawing : public TProjectorDrawing {
 public:
  void DrawDonut(FPoint const& centre, double inner, double outer, TOpenGLColour const&) override {
    fCentre = centre;
    fInner = inner;
    fOuter = outer;
    ++fDonuts;
  }
  bool IsDebugFloaterOpen() override { return fOpen; }
  void DrawDebugTitle(LStr255 const&) override { ++fTitles; }
  void DrawDebugSplitLine(LStr255 const&, LStr255 const&, RGBColor const&) override { ++fLines; }
  void DrawLabeledCross(FPoint const& where, RGBColor const&, LStr255 const&) override { fCross = where; }

  FPoint fCentre;
  FPoint fCross;
  double fInner = 0.0;
  double fOuter = 0.0;
  int fDonuts = 0;
  int fTitles = 0;
  int fLines = 0;
  bool fOpen = false;
};

// Ties the global drawing pointer to a scope. The destructor clears it before the drawing member
// is destroyed, and it is set to null, not to an earlier value, so two of these should not
// overlap.
struct InstalledDrawing {
  InstalledDrawing() { gProjectorDrawing = &drawing; }
  ~InstalledDrawing() { gProjectorDrawing = nullptr; }
  RecordingDrawing drawing;
};

}  // namespace

TEST(Projector, PaintingAroundTheSkyCircle) {
  InstalledDrawing installed;
  SkyView view(Kind::kFlat, FPoint(600, 800));
  const TOpenGLColour black(0.0f, 0.0f, 0.0f, 1.0f);
  view.projector->PaintAllButCelestialRegion(&view.scene, black);
  EXPECT_EQ(installed.drawing.fDonuts, 0);  // the sky fills the view
  view.projector->SetPixelsPerRadian(50.0);
  view.projector->PaintAllButCelestialRegion(&view.scene, black);
  ASSERT_EQ(installed.drawing.fDonuts, 1);
  EXPECT_EQ(installed.drawing.fCentre, FPoint(300, 400));
  EXPECT_NEAR(installed.drawing.fInner, 50.0 * 20.0 / 9.0, 1e-9);
  // The ring must reach past the farthest corner of the view. From (300, 400) each corner is
  // hypot(300, 400) = 500 pixels away, and 10 more are added.
  EXPECT_NEAR(installed.drawing.fOuter, 500.0 + 10.0, 1e-9);

  view.projector->DrawDebugInfo();
  // Nothing is drawn while the floater is reported closed, so the counts below come from the
  // second call alone.
  EXPECT_EQ(installed.drawing.fTitles, 0);
  installed.drawing.fOpen = true;
  view.projector->DrawDebugInfo();
  EXPECT_EQ(installed.drawing.fTitles, 1);
  EXPECT_EQ(installed.drawing.fLines, 1);
  EXPECT_EQ(installed.drawing.fCross, Centre(*view.projector));
}

// Wide fields near the ground hold the gaze at the pinned altitude, so that the horizon
// stays in view.
TEST(Projector, WideFieldsPinTheGazeToTheHorizon) {
  PreferencesGuard guard;
  gProjectionPreferences.fAllowMaximumZoomOut = true;
  struct Case {
    char const* what;
    bool spaceship;
    double elevation;
    bool horizonOn;
    bool pinned;
  };
  // The first case meets all the conditions for pinning, and each later one breaks a single
  // condition, so a failure points to the condition concerned.
  Case const cases[] = {
      {"on the ground", false, 0.0, true, true},
      {"in a spaceship", true, 0.0, true, false},
      {"4 km up", false, 4000.0, true, false},
      {"horizon hidden", false, 0.0, false, false},
  };
  for (auto const& c : cases) {
    SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 1.3, 0.5);
    view.situation.fSpaceShip = c.spaceship;
    view.location.fElevation = c.elevation;
    view.situation.fHorizon.fOn = c.horizonOn;
    TProjector& p = *view.projector;
    double w = 0.0;
    double h = 0.0;
    p.GetLargestFOV(w, h, true);
    p.SetFieldOfView(w, h, true);
    double altitude = 1.3;
    p.ConstrainAltitude(altitude);
    if (c.pinned) {
      // ConstrainAltitude changes its argument in place: 1.3 radians, about 74.5 degrees, is
      // brought down to 25.
      EXPECT_NEAR(altitude, 25.0 * kRadiansPerDegree, 1e-12) << c.what;
    } else {
      EXPECT_EQ(altitude, 1.3) << c.what;
    }
  }
  // At the standard field nothing is pinned.
  SkyView view(Kind::kFlat, FPoint(600, 800), 2451545.0, 1.3, 0.5);
  view.situation.fHorizon.fOn = true;
  double altitude = 1.3;
  view.projector->ConstrainAltitude(altitude);
  EXPECT_EQ(altitude, 1.3);
  // The explicit minimum altitude acts only in the horizon orientation.
  double low = -0.5;
  // The second argument is the lowest altitude allowed. An altitude of -0.5 is raised to -0.1 and
  // the result reports the change.
  EXPECT_TRUE(view.projector->ConstrainGazeHorizonPin(kLocalCoordinates, -0.1, low));
  EXPECT_EQ(low, -0.1);
  view.localizer->SetOrientation(cmd_OrientEquatorial);
  low = -0.5;
  EXPECT_FALSE(view.projector->ConstrainGazeHorizonPin(kLocalCoordinates, -0.1, low));
  EXPECT_EQ(low, -0.5);
}

TEST(Projector, OutlivesItsLocalizer) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  // Destroying the localizer must clear the projector's link to it, and projecting must go on
  // working without one.
  view.localizer.reset();
  EXPECT_EQ(view.projector->GetLocalizer(), nullptr);
  FPoint out;
  EXPECT_TRUE(view.projector->CoordSphere2Window(kJ2000Coordinates, TCartesian(1, 0, 0), out));
}
