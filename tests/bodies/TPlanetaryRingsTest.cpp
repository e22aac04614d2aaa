// Saturn's rings: how much each pass draws, the band samples, the search for the edge of the
// planet's shadow on a band, the shadow pieces of a segment and the rings' shadow on the
// globe, with a stand-in sampler whose shadow edge is known.

#include "bodies/TDynamicSaturn.h"
#include "bodies/TPlanetaryRings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/MathUtilities.h"

namespace {


// Window: one pixel per 1e-6 AU in the ring plane (h = x, v = y). The planet's shadow
// covers what lies inside `fShadowRadius` and, when set, longitudes below `fShadowLongitude`.
class StandInSampler : public TRingSampler {
 public:
  // Both axes have the same scale, so a point 0.0007 AU from the centre lands 700 pixels from the
  // window's origin in whatever direction it lies. The height z is ignored, and each call is
  // counted so that a test can limit the work of a search.
  UInt8 ToWindow(TCartesian const& p, FPoint& window) override {
    window = FPoint(float(p.y * 1e6), float(p.x * 1e6));
    ++fProjections;
    return kRingFacingViewer;
  }
  bool InShadow(TCartesian const& p) override {
    // With the default radius of 0 this is never true, as no length is below zero.
    if (p.GetLength() < fShadowRadius) return true;
    // atan2 gives values from -pi to pi, so the default of -10 shadows nothing. With a limit of
    // 0.2 the negative longitudes are in shadow too, not only those from 0 to 0.2.
    return std::atan2(p.y, p.x) < fShadowLongitude;
  }
  bool CastsShadow(TCartesian const& p, FPoint& window) override {
    // The points are kept in the order of the calls, which lets a test follow the outline of the
    // polygon. The projection that follows also counts in fProjections.
    fCast.push_back(p);
    return ToWindow(p, window) == kRingFacingViewer;
  }
  double fShadowRadius = 0.0;
  double fShadowLongitude = -10.0;
  int fProjections = 0;
  std::vector<TCartesian> fCast;
};

// Builds a point of the ring plane with its window position and lighting taken from the sampler.
// The shadow limits must be set before this is called, as the lighting is not worked out again
// later. Each call costs one projection.
TRingRegionPoint At(double radius, double longitude, StandInSampler& sampler) {
  TRingRegionPoint p;
  p.fPosition = TCartesian(radius * std::cos(longitude), radius * std::sin(longitude), 0.0);
  p.fSide = sampler.ToWindow(p.fPosition, p.fWindow);
  p.fLighting = sampler.InShadow(p.fPosition) ? kRingInPlanetShadow : kRingSunlit;
  return p;
}

}  // namespace

TEST(TPlanetaryRings, EachPassDrawsItsPartOfTheCircle) {
  struct Case {
    double distance, enlargement;
    SInt32 backSegments;
    double backArc;
    bool whole;
    SInt32 frontSegments;
    double frontArc;
  };
  // The arcs are cut into steps of different size: 300 degrees in 200 segments is 1.5 degrees
  // each, the 60 degrees in front 0.3 each. In the third row the enlargement of 2 moves the rings'
  // inner edge out past a viewer at 0.0008, which gives the same result as 0.0004 with rings of
  // normal size.
  const Case kCases[] = {
      {0.0004, 1.0, 400, 2 * kPi, true, 0, 0.0},              // between the globe and the inner edge
      {0.0008, 1.0, 200, 300 * kPi / 180, false, 200, 60 * kPi / 180},
      {0.0008, 2.0, 400, 2 * kPi, true, 0, 0.0},              // enlarged rings: still inside
      {0.05, 1.0, 140, 250 * kPi / 180, false, 140, 110 * kPi / 180},
  };
  for (const auto& c : kCases) {
    const TRingArc back = GetBackRingArc(c.distance, c.enlargement);
    const TRingArc front = GetFrontRingArc(c.distance, c.enlargement);
    EXPECT_EQ(back.fSegments, c.backSegments) << c.distance;
    EXPECT_NEAR(back.fArc, c.backArc, 1e-12) << c.distance;
    EXPECT_EQ(back.fWholeCircle, c.whole) << c.distance;
    EXPECT_EQ(front.fSegments, c.frontSegments) << c.distance;
    EXPECT_NEAR(back.fArc + front.fArc, 2 * kPi, 1e-12) << c.distance;  // together the whole circle
  }
}

TEST(TPlanetaryRings, BackArcLiesBeyondThePlanetFrontArcTowardsTheViewer) {
  // Only x and y count: their length is 0.5, so the direction is (0.6, -0.8) once scaled to length
  // one, and z becomes 0. The front centre is the same direction reversed.
  const TCartesian w(0.3, -0.4, 0.2);  // viewer to planet, planet coordinates
  const TCartesian back = GetRingArcCentre(w, false);
  const TCartesian front = GetRingArcCentre(w, true);
  EXPECT_NEAR(back.x, 0.6, 1e-15);
  EXPECT_NEAR(back.y, -0.8, 1e-15);
  EXPECT_EQ(back.z, 0.0);
  EXPECT_NEAR(front.x, -0.6, 1e-15);
  EXPECT_NEAR(front.y, 0.8, 1e-15);
}

TEST(TPlanetaryRings, RingShadowOnTheGlobeFadesAsTheSunRisesAboveThePlane) {
  const TCartesian pole(0.0, 0.0, 1.0);
  struct Case {
    double sunElevationDegrees, opacity;
  };
  // The opacity is 1 minus twice the sine of the sun's height, without its sign. At 15 degrees
  // that is 1 - 0.518 = 0.482, and at 30 degrees exactly 0. At 60 degrees it would be -0.73 and is
  // held at 0. The sun below the plane gives the same value as above it.
  const Case kCases[] = {{0.0, 1.0}, {15.0, 1.0 - 2.0 * std::sin(15.0 * kPi / 180)}, {30.0, 0.0}, {60.0, 0.0},
                         {-15.0, 1.0 - 2.0 * std::sin(15.0 * kPi / 180)}};
  for (const auto& c : kCases) {
    // A direction of length one whose product with the pole is the sine of the elevation.
    const double e = c.sunElevationDegrees * kPi / 180;
    EXPECT_NEAR(GetRingShadowOpacity(TCartesian(std::cos(e), 0.0, std::sin(e)), pole), c.opacity, 1e-12)
        << c.sunElevationDegrees;
  }
}

TEST(TPlanetaryRings, ColumnsSampleTheBandFromOuterToInnerEdge) {
  StandInSampler sampler;
  // Lies between the two edges of the band, so each column starts in sunlight and ends in shadow.
  sampler.fShadowRadius = 0.0007;
  TRingRegion region;
  region.fInnerRadius = kRingCInner;
  region.fOuterRadius = kRingTexturedOuter;
  region.fSegments = 4;
  region.fArc = kPi / 2;
  std::vector<TRingColumn> columns;
  region.MakeColumns(TCartesian(0.0, 1.0, 0.0), sampler, columns);
  // Four segments have five boundaries: the first and last columns are not shared when the arc is
  // not closed.
  ASSERT_EQ(columns.size(), 5u);
  for (const auto& column : columns) {
    // Thirteen samples make twelve steps from the outer edge to the inner one. The texture
    // coordinate falls from 1 to 0 along them.
    ASSERT_EQ(column.size(), 13u);
    EXPECT_NEAR(column.front().fPosition.GetLength(), kRingTexturedOuter, 1e-15);
    EXPECT_NEAR(column.back().fPosition.GetLength(), kRingCInner, 1e-15);
    EXPECT_EQ(column.front().fTexture, 1.0f);
    EXPECT_EQ(column.back().fTexture, 0.0f);
    EXPECT_EQ(column.front().fLighting, kRingSunlit);
    EXPECT_EQ(column.back().fLighting, kRingInPlanetShadow);
  }
  // The arc is centred on the given direction: 45 degrees either side of +y.
  const TCartesian& first = columns.front().front().fPosition;
  const TCartesian& last = columns.back().front().fPosition;
  EXPECT_NEAR(std::atan2(first.y, first.x), kPi / 4, 1e-12);
  EXPECT_NEAR(std::atan2(last.y, last.x), 3 * kPi / 4, 1e-12);
}

TEST(TPlanetaryRings, RadialSearchStopsAtTheShadowEdge) {
  StandInSampler sampler;
  sampler.fShadowRadius = 0.000700;  // the edge, 700 pixels from the centre
  const TRingRegionPoint shadowed = At(kRingCInner, 0.3, sampler);
  TRingRegionPoint lit = At(kRingTexturedOuter, 0.3, sampler);
  // The search moves the lit point itself to the edge, so the checks below read the changed `lit`.
  // The shadowed point is passed as a constant and stays where it was.
  ASSERT_TRUE(TRingRegion::FindRadialShadowIntersection(shadowed, lit, sampler));
  // Within the last step, about a pixel, of the edge; still on the same radial line.
  EXPECT_NEAR(lit.fPosition.GetLength(), 0.000700, 1.5e-6);
  EXPECT_NEAR(std::atan2(lit.fPosition.y, lit.fPosition.x), 0.3, 1e-12);
  // Two projections come from the calls of At above, which leaves the search at most fifteen.
  EXPECT_LE(sampler.fProjections, 2 + 15);

  // The lit point must be the outer one.
  TRingRegionPoint inner = At(kRingCInner, 0.3, sampler);
  // The two points are swapped here: the second one now lies nearer the planet than the first, and
  // the search reports false.
  EXPECT_FALSE(TRingRegion::FindRadialShadowIntersection(At(kRingTexturedOuter, 0.3, sampler), inner, sampler));
}

TEST(TPlanetaryRings, AngularSearchStopsAtTheShadowEdgeFromEitherSide) {
  for (double sense : {1.0, -1.0}) {
    StandInSampler sampler;
    sampler.fShadowLongitude = 0.2;  // shadow below 0.2 rad
    const double radius = 0.0008;
    // Shadowed at 0.1 and lit at 0.3: the shadow grows towards larger longitudes.
    const TRingRegionPoint shadowed = At(radius, sense > 0 ? 0.1 : 0.15, sampler);
    TRingRegionPoint lit = At(radius, sense > 0 ? 0.3 : 0.25, sampler);
    ASSERT_EQ(shadowed.fLighting, kRingInPlanetShadow);
    ASSERT_EQ(lit.fLighting, kRingSunlit);
    EXPECT_TRUE(TRingRegion::FindAngleShadowIntersection(shadowed, lit, sampler));
    // At this radius, 800 pixels from the centre, 0.002 rad is 1.6 pixels, about as close as the
    // radial search comes.
    EXPECT_NEAR(std::atan2(lit.fPosition.y, lit.fPosition.x), 0.2, 0.002);
    // The search moves the point along its circle, so the radius must not change.
    EXPECT_NEAR(lit.fPosition.GetLength(), radius, 1e-15);
  }
}

TEST(TPlanetaryRings, ShadowPiecesOfASegment) {
  // Corners: a outer, b inner of the first column; c inner, d outer of the second. The
  // shapes are the corner counts of the filled pieces.
  struct Case {
    const char* what;
    bool a, b, c, d;
    std::vector<size_t> shapes;
  };
  // Shadow is expected to reach in from the planet, so outer corners that are shadowed alone give
  // no piece. Three shadowed corners give a quadrilateral and a triangle, which together leave out
  // the part near the lit corner.
  const Case kCases[] = {
      {"all lit", false, false, false, false, {}},
      {"all shadowed", true, true, true, true, {4}},
      {"inner corners shadowed", false, true, true, false, {4}},
      {"only b", false, true, false, false, {3}},
      {"only c", false, false, true, false, {3}},
      {"only an outer corner", true, false, false, false, {}},
      {"all but d", true, true, true, false, {4, 3}},
      {"all but a", false, true, true, true, {4, 3}},
      {"the two outer corners", true, false, false, true, {}},
  };
  for (const auto& c : kCases) {
    StandInSampler sampler;
    sampler.fShadowRadius = 0.0007;
    TRingRegionPoint corners[4] = {At(0.0009, 0.1, sampler), At(0.0005, 0.1, sampler), At(0.0005, 0.2, sampler),
                                   At(0.0009, 0.2, sampler)};
    const bool shadowed[4] = {c.a, c.b, c.c, c.d};
    // The lighting is set by hand after At has worked it out, so that every combination can be
    // tried. Some of these do not agree with the sampler: in "all shadowed" the outer corners at
    // 0.0009 are beyond its shadow edge of 0.0007.
    for (int i = 0; i < 4; ++i) corners[i].fLighting = shadowed[i] ? kRingInPlanetShadow : kRingSunlit;
    std::vector<TRingShadowPiece> pieces;
    TRingRegion::ShadowSegment(0.8f, corners[0], corners[1], corners[2], corners[3], sampler, pieces);
    // The pieces are indexed together with the expected shapes below, so the counts must agree
    // before the loop starts.
    ASSERT_EQ(pieces.size(), c.shapes.size()) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].fPoints.size(), c.shapes[i]) << c.what;
      EXPECT_EQ(pieces[i].fAlpha, 0.8f) << c.what;
    }
  }
}

TEST(TPlanetaryRings, TheBoundaryOfAHalfShadowedSegmentLiesOnTheShadowEdge) {
  StandInSampler sampler;
  sampler.fShadowRadius = 0.0007;
  // Here the lighting comes from the sampler: a and d at 0.0009 are lit, b and c at 0.0005 are in
  // shadow. The piece runs from the inner corners out to the edge at 0.0007 and not to the lit
  // corners.
  const TRingRegionPoint a = At(0.0009, 0.1, sampler), b = At(0.0005, 0.1, sampler);
  const TRingRegionPoint c = At(0.0005, 0.2, sampler), d = At(0.0009, 0.2, sampler);
  std::vector<TRingShadowPiece> pieces;
  TRingRegion::ShadowSegment(0.8f, a, b, c, d, sampler, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  // The outer points of the piece are 700 pixels (the edge) from the centre.
  for (const FPoint& p : {pieces[0].fPoints[0], pieces[0].fPoints[3]})
    EXPECT_NEAR(std::hypot(p.h, p.v), 700.0, 1.5);
}

TEST(TPlanetaryRings, RingShadowPolygonGoesOutAlongTheOuterEdgeAndBackAlongTheInner) {
  StandInSampler sampler;
  std::vector<FPoint> polygon;
  // The direction has a height of 0.3, but the polygon starts on the x axis in the ring plane, as
  // the first and last points below show.
  TRingRegion::MakeRingShadowOnPlanetPolygon(0.0005, 0.0009, TCartesian(1.0, 0.0, 0.3), sampler, polygon);
  // Half a circle in 75 steps has 76 points, and the two edges together have 152.
  ASSERT_EQ(polygon.size(), 152u);
  ASSERT_EQ(sampler.fCast.size(), 152u);
  EXPECT_NEAR(sampler.fCast[0].x, 0.0009, 1e-15);
  EXPECT_NEAR(sampler.fCast[75].x, -0.0009, 1e-12);  // 75 steps of 2.4 degrees: 180 degrees
  EXPECT_NEAR(sampler.fCast[76].x, -0.0005, 1e-12);  // back along the inner edge
  // The last point lies on the starting direction again, so the line that closes the polygon runs
  // straight across the band.
  EXPECT_NEAR(sampler.fCast[151].x, 0.0005, 1e-15);
  for (const TCartesian& p : sampler.fCast) EXPECT_EQ(p.z, 0.0);
}

namespace {

class RecordingPainter : public TRingPainter {
 public:
  bool IsOpenGLActive() override { return true; }
  SInt32 GetSkyColourSum(TPlanetScene*) override { return fSky; }
  void* LoadBandTexture(const LStr255&) override {
    ++fLoads;
    // Its own address serves as a texture that is not null. Nothing in this painter reads it as
    // one.
    return this;
  }
  void DrawBand(TRingRegion const&, std::vector<TRingColumn> const& columns, double) override {
    // Keeps the number of columns of each band drawn, which is one more than its segments. The
    // order of the entries is the order of drawing.
    fColumns.push_back(columns.size());
  }
  void FillShadows(std::vector<TRingShadowPiece> const& pieces) override { fShadowPieces += pieces.size(); }
  void ClearDestinationAlpha() override {}
  bool ShaderDrawsRingShadows() override { return true; }
  void* LoadShaderRingTexture() override { return nullptr; }
  UInt32 GetTextureID(void*) override { return 0; }
  double GetRingOpacity(TDynamicPlanet*) override { return 1.0; }
  bool GetViewCentreDirection(TDynamicPlanet*, TCartesian&) override { return false; }

  SInt32 fSky = 0;
  int fLoads = 0;
  std::vector<size_t> fColumns;
  size_t fShadowPieces = 0;
};

struct SaturnScene {
  SaturnScene() : scene(&situation) {
    saturn = std::make_unique<TDynamicSaturn>(statics.Make(17, kSunID, kPlanetType, 0.000389), 17, kSunID,
                                              situation.AsSituation());
    saturn->fDrawScene = &scene;
    // The vector and fSunDistance are set separately and have to agree.
    saturn->fSunPlanetVector = TCartesian(9.5, 0.0, 0.0);
    saturn->fSunDistance = 9.5;
    // The painter is installed for the whole program and not for this scene, so a test that wants
    // another one must install it after the scene has been made.
    TRingPainter::Install(&painter);
  }
  // Runs before the members are destroyed, so the installed pointer is cleared while the painter
  // still exists.
  ~SaturnScene() { TRingPainter::Install(nullptr); }

  // The order of the members matters: the scene is built from the situation, and Saturn, which is
  // built from the situation and the static bodies, is declared last so that it is destroyed
  // first.
  FakeSituation situation;
  FakeScene scene;
  StaticBodies statics;
  RecordingPainter painter;
  std::unique_ptr<TDynamicSaturn> saturn;
};

}  // namespace

TEST(TPlanetaryRings, ASaturnUnderTwoPixelsLoadsNoTextureAndDrawsNoRings) {
  SaturnScene s;
  // Just under the limit of two pixels. The size has to be tested before the texture is asked for,
  // or fLoads would not stay at 0.
  s.saturn->fPixelDiameter = 1.9;
  s.saturn->fViewerDistance = 9.0;
  EXPECT_FALSE(s.saturn->DrawBackRings(TCartesian(9.0, 0.0, 1.0)));
  s.saturn->DrawFrontRings(TCartesian(9.0, 0.0, 1.0));
  EXPECT_EQ(s.painter.fLoads, 0);
  EXPECT_TRUE(s.painter.fColumns.empty());
}

TEST(TPlanetaryRings, FromInsideTheRingsTheBackPassDrawsTheWholeCircle) {
  SaturnScene s;
  s.saturn->fPixelDiameter = 5000.0;
  s.saturn->fViewerDistance = 0.00045;  // inside the inner edge
  const TCartesian w(0.00045, 0.0, 1e-6);
  EXPECT_TRUE(s.saturn->DrawBackRings(w));
  ASSERT_EQ(s.painter.fColumns.size(), 1u);
  // The whole circle has 400 segments and so 401 columns, the last closing the circle on the
  // first.
  EXPECT_EQ(s.painter.fColumns[0], 401u);
  EXPECT_FALSE(GetSharedRingRegion().fTextured);  // forgotten after the whole circle
  s.saturn->DrawFrontRings(w);
  // The count is still 1: after a whole circle the front pass finds nothing left to draw, so the
  // rings are not drawn twice.
  EXPECT_EQ(s.painter.fColumns.size(), 1u);  // no front part

  // From afar: the far 250 degrees before the globe, the near 110 after it.
  s.painter.fColumns.clear();
  s.saturn->fViewerDistance = 8.5;
  // False here, as the near part is still to come. The viewer is now far outside the rings, and
  // each pass draws its own 140 segments, hence the 141 columns below.
  EXPECT_FALSE(s.saturn->DrawBackRings(TCartesian(8.5, 0.0, 0.5)));
  s.saturn->DrawFrontRings(TCartesian(8.5, 0.0, 0.5));
  EXPECT_EQ(s.painter.fColumns, (std::vector<size_t>{141u, 141u}));
}

TEST(TPlanetaryRings, WithoutOpenGLRingsShowOnlyAgainstADarkSky) {
  struct NoGL : RecordingPainter {
    bool IsOpenGLActive() override { return false; }
  };
  // The limit itself still counts as dark: 25000 shows the rings and 25001 does not.
  for (SInt32 sky : {0, 25000, 25001}) {
    SaturnScene s;
    NoGL painter;
    painter.fSky = sky;
    // Takes the place of the painter the scene has just installed.
    TRingPainter::Install(&painter);
    EXPECT_EQ(s.saturn->HasRings(), sky <= 25000) << sky;
    // This painter is destroyed before the scene, so it has to be taken out here and not left to
    // the scene's destructor.
    TRingPainter::Install(nullptr);
  }
  FakeSituation situation;
  StaticBodies statics;
  // A body without rings of its own. No painter is installed at this point, so both answers have
  // to come without one.
  TDynamicPlanet plain(statics.Make(600, kSunID, kAsteroidType, 1e-7), 600, kSunID, situation.AsSituation());
  EXPECT_FALSE(plain.HasRings());
  EXPECT_TRUE(plain.DrawBackRings(TCartesian(1, 0, 0)));
}
