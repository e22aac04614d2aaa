// Arcs on the sphere cut into projected segments, drawn into an off-screen world through
// the software drawing layer. The flat chunker puts longitude phi and latitude theta of a
// 72 x 36 five-degree grid at window (h, v) = (720 phi / 2 pi, 360 (pi/2 - theta) / pi), so
// meridians are vertical lines and circles of latitude horizontal ones.

#include "foundation/geometry/MathUtilities.h"
#include "render/TGridLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DrawingTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "projection/TLabelServices.h"
#include "projection/TRealEstateRegistry.h"
#include "render/TAngledStringDrawer.h"
#include "render/TClipper.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using drawingtest::OffscreenPort;

namespace {

// Bounds and hiddenFrom are the two settings a test changes to choose what is drawn; the counter
// and the point list show which points the line code asked for.
class FlatSphere : public TGridChunks {
 public:
  // 72 columns and 36 rows at 10 pixels a cell make a map of 720 x 360 pixels.
  long GetNRA() const override { return 72; }
  long GetNDec() const override { return 36; }
  VRect GetChunkBounds() const override { return bounds; }
  bool IsChunkSet(long, long) override { return true; }
  // FPoint takes the vertical coordinate first, so the row comes before the column. Column 10, row
  // 14 gives v 140, h 100, the same place PointToWindowFloat gives for longitude 50, latitude 20
  // degrees.
  bool PickerPoint2Window(long column, long row, FPoint& out) override {
    out = FPoint(float(row * 10), float(column * 10));
    return true;
  }
  // Expects a unit vector, since the latitude is taken as asin(z). For example (0, 1, 0) has
  // longitude pi/2 and latitude 0, so it lands at h 180, v 180.
  bool PointToWindowFloat(double x, double y, double z, FPoint& out) override {
    ++projections;
    const size_t before = projected.size();
    projected.resize(before + 1);
    double lon = std::atan2(y, x);
    // atan2 answers between -pi and pi. Without the shift, longitude 210 degrees would come out as
    // -150 and land at h -300 instead of 420.
    if (lon < 0) lon += 2 * M_PI;
    out = FPoint(float((M_PI / 2 - std::asin(z)) / M_PI * 360.0), float(lon / (2 * M_PI) * 720.0));
    // Recorded before visibility is decided, so a point reported as hidden is still in the list
    // and in the count.
    projected[before] = out;
    // Points right of hiddenFrom are "behind the viewer" but still given a position.
    return out.h <= hiddenFrom;
  }

  // A fixed figure for choosing step counts, independent of the map's real scale (720 / 2 pi,
  // about 115 pixels a radian along the equator). The expected counts in the step test depend on
  // it.
  double GetPixelsPerRadian() override { return 500.0; }

  // Top, left, bottom, right in rows and columns, with bottom and right excluded: rows 0 to 35 and
  // columns 0 to 71.
  VRect bounds{0, 0, 36, 72};
  // Far beyond the 720 pixels of the map, so no point is hidden unless a test lowers it.
  float hiddenFrom = 1e9f;
  // Tests set this back to 0 between calls; the list below is not cleared with it and keeps
  // growing.
  int projections = 0;
  std::vector<FPoint> projected;
};

class ArcDrawing : public testing::Test {
 protected:
  void SetUp() override {
    // With an OpenGL drawer bound, lines would not go through the software layer into fPort. A
    // fatal failure here keeps the test body from running.
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
    gClipper.SetClipRect(VRect(0, 0, 369, 729));
  }
  // Searches the 3 x 3 pixels around the point, so a line rounded one pixel to either side still
  // counts: Lit(60, 20) reads h 59 to 61 and v 19 to 21. Any colour but black is enough.
  bool Lit(int h, int v) const {
    for (int dv = -1; dv <= 1; ++dv)
      for (int dh = -1; dh <= 1; ++dh)
        if (h + dh >= 0 && v + dv >= 0 && !fPort.IsColour(h + dh, v + dv, 0, 0, 0)) return true;
    return false;
  }
  // Looks at the one pixel only, so a point expected to be dark has to lie a few pixels away from
  // any line.
  bool Dark(int h, int v) const { return fPort.IsColour(h, v, 0, 0, 0); }

  // Ten pixels wider and higher than the 720 x 360 map, so lines on its far edges, h 720 and v
  // 360, still fall inside the port.
  OffscreenPort fPort{730, 370};
  FlatSphere fSphere;
  // Holds on to fSphere, which must therefore be declared above it. The null scene means these
  // lines are drawn without labels.
  TGridLines fLines{fSphere, nullptr};
};

}  // namespace

// A great circle through the poles at longitude 30 degrees comes back on the other side at 210, so
// one call gives two vertical lines, at h 60 and h 420.
TEST_F(ArcDrawing, MeridianAndItsOppositeFollowTheirLongitudes) {
  fLines.DrawGreatCircleAtCelestialLongitude(nullptr, 0, kColourOpenGL_White, 1.0, 30 * kRadiansPerDegree, true, 1.0f);
  // From 80 degrees north (v 20) to 85 degrees south (v 350), so a line that stops short of the
  // poles is noticed.
  for (int v : {20, 100, 180, 300, 350}) {
    EXPECT_TRUE(Lit(60, v)) << "30 degrees at " << v;
    EXPECT_TRUE(Lit(420, v)) << "210 degrees at " << v;
  }
  // Five pixels beside the first line; the next point lies well between the two lines.
  EXPECT_TRUE(Dark(65, 180));
  EXPECT_TRUE(Dark(300, 180));
}

TEST_F(ArcDrawing, CircleOfLatitudeOverTheSelectedColumns) {
  fSphere.bounds = VRect(0, 10, 36, 40);  // columns 10 .. 39: longitudes 50 to 200 degrees
  fLines.DrawGreatCircleAtCelestialLatitude(nullptr, 0, kColourOpenGL_White, 1.0, 20 * kRadiansPerDegree, 1.0f);
  // Columns 10 to 39 cover h 100 to 400, so the outer two points lie 2 pixels inside the ends.
  // Latitude 20 degrees is at v (90 - 20) * 2 = 140.
  for (int h : {102, 250, 398}) EXPECT_TRUE(Lit(h, 140)) << h;
  EXPECT_TRUE(Dark(250, 150));
  EXPECT_TRUE(Dark(90, 140)) << "left of the selection";
  EXPECT_TRUE(Dark(420, 140)) << "right of the selection";
}

TEST_F(ArcDrawing, SegmentsWithOneProjectedEndAreDrawnAndOthersNot) {
  // h 400 is longitude 200 degrees, inside the arc that runs from h 180 to h 540.
  fSphere.hiddenFrom = 400.0f;
  fLines.DrawLineAboutZAxis(nullptr, 0, TPolar(90 * kRadiansPerDegree, 0.0, 1.0), TPolar(270 * kRadiansPerDegree, 0.0, 1.0),
                     kColourOpenGL_White, 1.0f);
  EXPECT_TRUE(Lit(300, 180));
  // Half a turn is cut into 60 steps of 6 pixels, so the last projectable point is at h 396 and
  // the next at 402. That segment has one good end and is drawn in full; from 402 on both ends are
  // hidden, which leaves 450 dark.
  EXPECT_TRUE(Lit(401, 180)) << "the segment leaving the projectable sky";
  EXPECT_TRUE(Dark(450, 180));
}

TEST_F(ArcDrawing, GreatCircleStepsRunFromTheFirstPointTowardsTheSecond) {
  // Along the equator from 30 to 60 degrees (h 60 to 120): the step points in between.
  fLines.DrawGreatCircleLine(nullptr, 0, false, TPolar(30 * kRadiansPerDegree, 0.0, 1.0), TPolar(60 * kRadiansPerDegree, 0.0, 1.0),
                      kColourOpenGL_White, 1.0f);
  const std::vector<FPoint>& p = fSphere.projected;
  // Two end points and at least two step points, so that the loop compares one step with another
  // as well as with the start.
  ASSERT_GE(p.size(), 4u);
  EXPECT_NEAR(p[0].h, 60.0, 1e-3);
  EXPECT_NEAR(p[1].h, 120.0, 1e-3);
  for (size_t i = 2; i < p.size(); ++i) {
    // The two ends are projected first, before the steps between them, so the point before the
    // first step is p[0] and not p[1].
    const FPoint& before = i == 2 ? p[0] : p[i - 1];  // p[1] is the far end
    EXPECT_GT(p[i].h, before.h) << i;
    EXPECT_LT(p[i].h, 120.0f) << i;
    EXPECT_NEAR(p[i].v, 180.0, 1e-3) << i;
  }
  EXPECT_TRUE(Lit(90, 180));
}

TEST_F(ArcDrawing, StepCountsOfArcsAndNothingAtThePole) {
  // 0.01 rad: three segments, so two end points and two step points are projected.
  fLines.DrawGreatCircleLine(nullptr, 0, false, TPolar(0.1, 0.3, 1.0), TPolar(0.1, 0.31, 1.0), kColourOpenGL_White, 1.0f);
  // The two ends plus the two inner points that divide three segments.
  EXPECT_EQ(fSphere.projections, 4);
  fSphere.projections = 0;
  // Half a turn along the equator at 500 px/rad: max(62.8, 78.5) -> 79, capped at 60.
  fLines.DrawLineAboutZAxis(nullptr, 0, TPolar(0.0, 0.0, 1.0), TPolar(M_PI, 0.0, 1.0), kColourOpenGL_White, 1.0f);
  // Neighbouring segments share their common point, so 60 segments need 61 projections and not
  // 120.
  EXPECT_EQ(fSphere.projections, 61);
  fSphere.projections = 0;
  // At latitude pi/2 a circle of latitude has shrunk to a point, so the call has to return before
  // it projects anything.
  fLines.DrawLineAboutZAxis(nullptr, 0, TPolar(0.0, M_PI / 2, 1.0), TPolar(1.0, M_PI / 2, 1.0), kColourOpenGL_White, 1.0f);
  EXPECT_EQ(fSphere.projections, 0);
}

TEST_F(ArcDrawing, FadeDimsTheColour) {
  fLines.DrawEquator3(nullptr, 0, TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f), 0.5, 1.0f);
  const RGBColor c = fPort.At(200, 180);
  // Half of full white is 127.5 on a scale of 0 to 255; the tolerance takes up the rounding.
  EXPECT_NEAR(c.red, 127, 2);
  EXPECT_NEAR(c.green, 127, 2);
}

TEST_F(ArcDrawing, GridOverTheSelectionLeavesSkippedLinesToTheirCallers) {
  fSphere.bounds = VRect(14, 2, 22, 10);  // rows 14 .. 21 (20 N to 20 S), columns 2 .. 9
  TOpenGLColour colour(1.0f, 1.0f, 1.0f, 1.0f);
  // A line belongs to the upper or left edge of its cell, so column 2 is drawn at h 20 and row 14
  // at v 140.
  fLines.DrawGrid3(nullptr, true, 0, 0, 0, 0, true, false, colour, 1.0, 1.0);
  EXPECT_TRUE(Lit(20, 160)) << "meridian of column 2";
  EXPECT_TRUE(Lit(90, 200)) << "meridian of column 9";
  // h 55 lies midway between the meridians at 50 and 60, so only a parallel can light the points
  // probed there.
  EXPECT_TRUE(Lit(55, 140)) << "parallel of row 14";
  EXPECT_TRUE(Lit(55, 210)) << "parallel of row 21";
  EXPECT_TRUE(Dark(55, 180)) << "the equator is skipped";
  EXPECT_TRUE(Dark(55, 225)) << "row 22 is outside the bounds";
  EXPECT_TRUE(Dark(130, 160)) << "column 13 is outside the bounds";
  EXPECT_TRUE(Dark(55, 165)) << "between parallels";
}

// ---- Labels

namespace {

// A scene that collects names into its registry, with a 730 x 370 extent unless changed.
class LabelScene : public TLabelServices {
 public:
  // Installs itself as the label services for as long as it lives, so only one scene may exist at
  // a time.
  LabelScene() { TLabelServices::Set(this); }
  // Takes the pointer back, or later drawing would call into a destroyed scene.
  ~LabelScene() override { TLabelServices::Set(nullptr); }
  // Like the other overrides it ignores the scene argument, which lets the tests pass a pointer
  // that leads to no object.
  TRealEstateRegistry* GetRealEstateRegistry(TScene*) override { return &registry; }
  bool NeedNewNameLists(TScene*) override { return collecting; }
  void GetFExtent(TScene*, FRect& e) override { e = extent; }
  bool AngledLineLabelsOn() override { return angled; }

  TRealEstateRegistry registry;
  // False stands for a frame in which no new names are gathered, and then no label may be placed.
  bool collecting = true;
  bool angled = false;
  FRect extent{0, 0, 370, 730};
};

// Different from null, yet addressing nothing, so it must not be dereferenced.
TScene* const kScene = reinterpret_cast<TScene*>(0x1);

class GridLabels : public ArcDrawing {
 protected:
  // Overriding replaces the base version, so that one is called explicitly for its drawer check
  // and clip rectangle.
  void SetUp() override {
    ArcDrawing::SetUp();
    fDrawer.SetupForScene(kScene, false);
    LStr255 font("Geneva");
    RGBColor white{65535, 65535, 65535};
    fDrawer.SetFont(font, 12, &white, 1.0, 0);
  }
  // Gives null for a patch that is not an angled string, such as the plain blocker used below, so
  // the index must be that of a label.
  TAngledStringPatch* Patch(long i) const {
    return dynamic_cast<TAngledStringPatch*>(fScene.registry.GetPatch(i));
  }
  // The middle of the label's box.
  FPoint Centre(long i) const {
    FRect const& b = Patch(i)->GetBoundingBox();
    return FPoint((b.top + b.bottom) / 2, (b.left + b.right) / 2);
  }

  // Declared before the drawer and the grid lines so that the label services are installed when
  // those are built and stay until both are destroyed.
  LabelScene fScene;
  TAngledStringDrawer fDrawer;
  // A second line object over the same sphere; unlike fLines it has a scene and so can place
  // labels.
  TGridLines fLabelled{fSphere, kScene};
};

// Passed both to the drawing calls and to Angle2Label, so expected texts are formatted the same
// way as the labels.
constexpr AngleLabelType kDeclination = 2;

}  // namespace

TEST_F(GridLabels, ALineLeavingTheProjectableSkyIsLabelledWhereItLeaves) {
  fSphere.hiddenFrom = 400.0f;
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(90 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(270 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 1);
  EXPECT_TRUE(fLabelled.IsLabelPlaced());
  // The last projected point is at h just under 400 on the equator (v 180); the top edge is
  // nearest, so the label is centred under it.
  const FPoint c = Centre(0);
  // The last of the 6-pixel steps before h 400 ends at 396.
  EXPECT_NEAR(c.h, 396, 8);
  EXPECT_GT(c.v, 180);
  EXPECT_LT(c.v, 200);
  LStr255 expected;
  // The text gives the line's latitude, 0 here. Building it with the same formatter keeps the test
  // free of the label's exact spelling.
  UStrings::Angle2Label(kDeclination, 0.0, expected, true);
  EXPECT_TRUE(Patch(0)->fText == expected);
}

TEST_F(GridLabels, ALineCrossingTheViewEdgeIsLabelledInsideThatEdge) {
  // Only 300 pixels wide, while the line runs from h 20 to h 380. All its points can be projected,
  // so the view's edge alone decides where the label goes.
  fScene.extent = FRect(0, 0, 370, 300);
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(10 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(190 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 1);
  FRect const& box = Patch(0)->GetBoundingBox();
  EXPECT_LE(box.right, 300.0f) << "the right edge is nearest: the text ends before it";
  EXPECT_GE(box.right, 290.0f);
  // Together with the next check this makes the box overlap the strip from v 170 to 180, beside
  // the line.
  EXPECT_LT(box.top, 180.0f);
  EXPECT_GT(box.bottom, 170.0f);
}

TEST_F(GridLabels, NothingIsPlacedOutsideNameFramesOrWithoutADrawer) {
  // The first call has a drawer but no name collection, the second has collection but no drawer.
  // Either lack is enough to prevent a label.
  fScene.collecting = false;
  fSphere.hiddenFrom = 400.0f;
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(90 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(270 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  fScene.collecting = true;
  fLabelled.DrawLineAboutZAxis(nullptr, kDeclination, TPolar(90 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(270 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  EXPECT_EQ(fScene.registry.GetCount(), 0);
  EXPECT_FALSE(fLabelled.IsLabelPlaced());
  EXPECT_TRUE(Lit(300, 180)) << "the line itself is drawn";
}

TEST_F(GridLabels, ARefusedLabelLeavesTheLineFreeToTryAgain) {
  // A label already covers the left half of the view.
  TRealEstatePatch* blocker = new TRealEstatePatch(FRect(0, 0, 370, 365));
  TRotatedRect ignored;
  // Added first, so it has index 0 and the count is already 1 before any line is drawn.
  ASSERT_TRUE(fScene.registry.AddPatch(blocker, ignored));
  // The line leaves at about h 300, inside the blocker, which reaches h 365 over the full height.
  fSphere.hiddenFrom = 300.0f;
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(90 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(270 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  // Still the blocker alone. A refusal must not set the placed flag, because the second call on
  // the same object depends on it being clear.
  EXPECT_EQ(fScene.registry.GetCount(), 1);
  EXPECT_FALSE(fLabelled.IsLabelPlaced());
  // The same line where it leaves at h 500, clear of the blocker, is labelled.
  fSphere.hiddenFrom = 500.0f;
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(90 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(270 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  EXPECT_EQ(fScene.registry.GetCount(), 2);
  EXPECT_TRUE(fLabelled.IsLabelPlaced());
}

TEST_F(GridLabels, ACircleWhollyInViewIsLabelledAtTheEndOfItsLastArc) {
  // Neither a hidden point nor an edge of the view ends this arc, so the label falls to the end of
  // the last arc, h 400, v 140.
  fSphere.bounds = VRect(0, 10, 36, 40);  // columns 10 .. 39: the last arc ends at 200 degrees
  fLabelled.DrawGreatCircleAtCelestialLatitude(&fDrawer, kDeclination, kColourOpenGL_White, 0.5, 20 * kRadiansPerDegree, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 1);
  const FPoint c = Centre(0);
  EXPECT_NEAR(c.h, 400, 40);
  EXPECT_NEAR(c.v, 140, 20);
  // The fade of 0.5 given to the drawing call reaches the string drawer and is then kept in the
  // patch's fTextScale.
  EXPECT_DOUBLE_EQ(fDrawer.fLabelFade, 0.5);
  EXPECT_DOUBLE_EQ(Patch(0)->fTextScale, 0.5) << "the patch keeps the label fade";
}

TEST_F(GridLabels, HourAngleLinesAreLabelledInsideTheViewWithTheirSpan) {
  fLabelled.DrawLineAboutZAxis(&fDrawer, TGridLines::kHourAngleLabel, TPolar(30 * kRadiansPerDegree, 0.0, 1.0),
                               TPolar(60 * kRadiansPerDegree, 0.0, 1.0), kColourOpenGL_White, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 1);
  LStr255 expected;
  // The text is made from the difference of the longitudes, 60 - 30 = 30 degrees or two hours at
  // 15 degrees an hour, not from the latitude as above.
  UStrings::Angle2Label(TGridLines::kHourAngleLabel, 30 * kRadiansPerDegree, expected, true);
  EXPECT_TRUE(Patch(0)->fText == expected) << "the span, two hours";
  // The whole arc ends at h 120, so a centre to the left of that shows that the label did not wait
  // for the end of the line.
  EXPECT_LT(Centre(0).h, 120) << "at the end of the first segment";
}

TEST_F(GridLabels, AngledLabelsFollowTheLine) {
  fScene.angled = true;
  fSphere.hiddenFrom = 400.0f;
  // Along the parallel of 20 degrees (v 140), leaving at h just under 400.
  fLabelled.DrawLineAboutZAxis(&fDrawer, kDeclination, TPolar(90 * kRadiansPerDegree, 20 * kRadiansPerDegree, 1.0),
                               TPolar(270 * kRadiansPerDegree, 20 * kRadiansPerDegree, 1.0), kColourOpenGL_White, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 1);
  EXPECT_NEAR(Patch(0)->fTextAngle, 0.0, 1e-6) << "a horizontal line";
  // A meridian at 300 degrees (h 600) crossing the bottom edge of a view 300 high.
  TGridLines meridian(fSphere, kScene);
  // Nothing is hidden again, which leaves the bottom edge of the view as the reason for the label.
  fSphere.hiddenFrom = 1e9f;
  fScene.extent = FRect(0, 0, 300, 730);
  // Latitudes 1.0 and -1.3 radians lie at about v 65 and v 329, so the line crosses the bottom
  // edge at v 300.
  meridian.DrawGreatCircleLine(&fDrawer, kDeclination, true, TPolar(300 * kRadiansPerDegree, 1.0, 1.0),
                               TPolar(300 * kRadiansPerDegree, -1.3, 1.0), kColourOpenGL_White, 1.0);
  ASSERT_EQ(fScene.registry.GetCount(), 2);
  // The text may run up or down the line, so the sign of the angle is left open.
  EXPECT_NEAR(std::fabs(Patch(1)->fTextAngle), M_PI / 2, 1e-3) << "a vertical line";
  EXPECT_LE(Patch(1)->GetBoundingBox().bottom, 300.0f + 8.0f);
  EXPECT_NEAR(Centre(1).h, 600, 20);
}
