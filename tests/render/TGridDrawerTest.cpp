// The chunk-walk grid drawn through the software drawing layer into an off-screen world,
// with a flat chunker: corner (column, row) of a 72 x 36 five-degree grid sits at window
// (h, v) = (10 column, 10 row), so longitude lines are vertical and parallels horizontal.

#include "render/TGridDrawer.h"
#include "render/TGridLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "DrawingTestFixture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "render/TClipper.h"
#include "render/TOstrelGDI.h"

using drawingtest::OffscreenPort;

namespace {

constexpr long kNRA = 72;
constexpr long kNDec = 36;
constexpr int kScale = 10;
const RGBColor kRed{0xFFFF, 0, 0};
const RGBColor kGreen{0, 0xFFFF, 0};

class FlatChunks : public TGridChunks {
 public:
  long GetNRA() const override { return kNRA; }
  long GetNDec() const override { return kNDec; }
  VRect GetChunkBounds() const override { return bounds; }
  bool IsChunkSet(long column, long row) override {
    return all || selected.count({column % kNRA, row}) != 0;
  }
  bool PickerPoint2Window(long column, long row, FPoint& out) override {
    out = FPoint(float(row * kScale), float(column * kScale));
    return true;
  }
  bool PointToWindowFloat(double x, double y, double z, FPoint& out) override {
    ++directions;
    poleSigns.insert(z > 0 ? 1 : -1);
    const double lon = std::atan2(y, x), lat = std::asin(z);
    out = FPoint(float((M_PI / 2 - lat) / M_PI * kNDec * kScale), float(lon / (2 * M_PI) * kNRA * kScale));
    return true;
  }

  double GetPixelsPerRadian() override { return 500.0; }

  VRect bounds{0, 0, kNDec, kNRA};
  bool all = true;
  std::set<std::pair<long, long>> selected;
  int directions = 0;
  std::set<int> poleSigns;
};

class GridDrawing : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
    gClipper.SetClipRect(VRect(0, 0, kHeight - 1, kWidth - 1));
  }
  // The colour within a pixel of (h, v), to allow for the pen hanging right and below.
  bool LitNear(int h, int v, RGBColor const& c) const {
    for (int dv = -1; dv <= 1; ++dv)
      for (int dh = -1; dh <= 1; ++dh)
        if (h + dh >= 0 && v + dv >= 0 && fPort.IsColour(h + dh, v + dv, c.red >> 8, c.green >> 8, c.blue >> 8)) return true;
    return false;
  }
  bool Dark(int h, int v) const { return fPort.IsColour(h, v, 0, 0, 0); }

  static constexpr int kWidth = kNRA * kScale + 10;
  static constexpr int kHeight = kNDec * kScale + 10;
  OffscreenPort fPort{kWidth, kHeight};
  FlatChunks fChunks;
};

}  // namespace

TEST_F(GridDrawing, GuideResolutionDrawsThirtyDegreeMeridiansAndTwentyDegreeParallels) {
  TGridOptions options;  // resolution 7, grid only
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  // Meridians every six columns (30 degrees), away from the poles.
  for (int c : {0, 6, 30, 36, 66}) EXPECT_TRUE(LitNear(c * kScale, 200, kRed)) << "column " << c;
  // Parallels every four rows (20 degrees).
  for (int r : {0, 4, 16, 20, 32}) EXPECT_TRUE(LitNear(95, r * kScale, kRed)) << "row " << r;
  // Between lines nothing is drawn: columns 3 and 9, rows 18 (the equator) and 22.
  for (int h : {30, 90, 335}) EXPECT_TRUE(Dark(h, 215)) << h;
  EXPECT_TRUE(Dark(95, 180)) << "the equator is not a twenty-degree parallel";
  EXPECT_TRUE(Dark(95, 225));
  // Within 20 degrees of either pole only every 60 degrees: column 12 stays, column 6 goes.
  EXPECT_TRUE(LitNear(120, 20, kRed));
  EXPECT_TRUE(LitNear(120, 345, kRed));
  EXPECT_TRUE(Dark(60, 20));
  EXPECT_TRUE(Dark(60, 345));
  EXPECT_TRUE(LitNear(60, 45, kRed)) << "column 6 resumes at row 4";
  EXPECT_EQ(fChunks.directions, 0) << "no pole marks without the central meridian";
}

TEST_F(GridDrawing, TwoPolarZonesThinTheMeridiansAtResolutionTwo) {
  TGridOptions options;
  options.resolution = 2;  // every column; 180 degrees apart in the pole row, 30 within four rows
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  EXPECT_TRUE(LitNear(360, 5, kRed)) << "column 36 in the pole row";
  EXPECT_TRUE(Dark(60, 5)) << "column 6 in the pole row";
  EXPECT_TRUE(Dark(60, 355)) << "column 6 in the south pole row";
  EXPECT_TRUE(LitNear(60, 25, kRed)) << "column 6 in row 2";
  EXPECT_TRUE(Dark(10, 25)) << "column 1 in row 2";
  EXPECT_TRUE(Dark(10, 335)) << "column 1 in row 33";
  EXPECT_TRUE(LitNear(10, 45, kRed)) << "column 1 from row 4";
}

TEST_F(GridDrawing, CentralMeridianEquatorAndPoleMarksWithoutTheGrid) {
  TGridOptions options;
  options.grid = false;
  options.centralMeridian = true;
  options.equator = true;
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  EXPECT_TRUE(LitNear(360, 100, kGreen)) << "column nRA/2";
  EXPECT_TRUE(LitNear(360, 300, kGreen));
  // The equator's row is drawn although it lies between the resolution's parallels.
  EXPECT_TRUE(LitNear(100, 180, kGreen));
  EXPECT_TRUE(LitNear(600, 180, kGreen));
  EXPECT_TRUE(Dark(300, 100)) << "no grid meridian";
  EXPECT_TRUE(Dark(100, 200)) << "no grid parallel";
  EXPECT_EQ(fChunks.directions, 6) << "three corners of each pole's triangle";
  EXPECT_EQ(fChunks.poleSigns, (std::set<int>{-1, 1}));
}

TEST_F(GridDrawing, LinesFollowTheSelection) {
  // Only chunk column 5, rows 10 to 12, is selected.
  fChunks.all = false;
  for (long r = 10; r <= 12; ++r) fChunks.selected.insert({5, r});
  TGridOptions options;
  options.resolution = 3;  // every column and row
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  // Column 6 is not selected, but its left neighbour is: the shared edge is drawn.
  EXPECT_TRUE(LitNear(60, 115, kRed));
  EXPECT_TRUE(LitNear(50, 115, kRed));
  EXPECT_TRUE(Dark(60, 200));
  EXPECT_TRUE(Dark(70, 115)) << "column 7 borders no selected chunk";
  // Row 13 is the lower edge of the selected chunk (5, 12) above it.
  EXPECT_TRUE(LitNear(55, 130, kRed));
  EXPECT_TRUE(LitNear(55, 100, kRed));
  EXPECT_TRUE(Dark(55, 150));
  EXPECT_TRUE(Dark(75, 130)) << "the parallel stops with the selection";
}

TEST_F(GridDrawing, WrappedColumnsAreDrawnAtTheirLongitude) {
  // A selection across longitude 0: wrapped columns 70 .. 73 (73 stands for column 1).
  fChunks.bounds = VRect(8, 70, 12, 74);
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, TGridOptions{3, true, false, false});
  EXPECT_TRUE(LitNear(700, 95, kRed));
  EXPECT_TRUE(LitNear(0, 95, kRed)) << "wrapped column 72 is longitude 0";
  EXPECT_TRUE(LitNear(10, 95, kRed));
  EXPECT_TRUE(Dark(300, 95)) << "outside the bounds";
  EXPECT_TRUE(Dark(700, 150)) << "below the bounds";
}

// Reddish pixels in the box (h from left to right, v from top to bottom, inclusive): text
// is smoothed, so its edges are darker reds.
int CountRed(OffscreenPort const& port, int left, int top, int right, int bottom) {
  int n = 0;
  for (int v = top; v <= bottom; ++v)
    for (int h = left; h <= right; ++h) {
      const RGBColor c = port.At(h, v);
      n += c.red > 60 && c.green < 30 && c.blue < 30 ? 1 : 0;
    }
  return n;
}

TEST_F(GridDrawing, LabelsStandAtEverySixthColumnAndFourthRow) {
  TGridOptions options;
  options.labels = true;
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  // Column 6, row 4 (h 60, v 40): the hour text ends on the line at v 40, the degree text
  // one line height (11) lower, both starting 3 pixels right of the meridian.
  EXPECT_GT(CountRed(fPort, 63, 31, 85, 38), 10) << "hour text";
  EXPECT_GT(CountRed(fPort, 63, 42, 85, 49), 10) << "degree text";
  // Row 6 is no label row, and column 3 carries no line at this resolution.
  EXPECT_EQ(CountRed(fPort, 63, 51, 85, 58), 0);
  EXPECT_EQ(CountRed(fPort, 33, 31, 55, 38), 0);
}

TEST(GridLabelText, HoursFromTheCentralColumnAndDegreesOfTheUpperEdge) {
  struct Case {
    long column;
    bool signedHours;
    long hours;
  };
  const Case hours[] = {
      {36, false, 24}, {36, true, 0},     // the central column
      {0, false, 12},  {0, true, -12},    // half a turn away
      {42, false, 2},  {42, true, 2},     // six columns east: two hours
      {30, false, 22}, {30, true, -2},    // six columns west
      {71, false, 11}, {108, false, 24},  // wrapped column 108 is the central one
  };
  for (const Case& c : hours)
    EXPECT_EQ(GetGridHourLabel(c.column, kNRA, c.signedHours), c.hours) << c.column << (c.signedHours ? " signed" : "");
  const long degrees[][2] = {{4, 70}, {8, 50}, {16, 10}, {20, -10}, {32, -70}, {18, 0}};
  for (const auto& d : degrees) EXPECT_EQ(GetGridDegreeLabel(d[0], kNDec), d[1]) << "row " << d[0];
}

TEST_F(GridDrawing, GuideFadingDimsTheGridAndTheHighlight) {
  TGridFading fading{0.5, 0.25, 1.0};
  TGridOptions options;
  options.centralMeridian = true;
  options.fading = &fading;
  DrawChunkGrid(fChunks, nullptr, kRed, kGreen, options);
  EXPECT_TRUE(LitNear(60, 200, RGBColor{0x7F7F, 0, 0})) << "a grid meridian at half";
  EXPECT_TRUE(LitNear(360, 200, RGBColor{0, 0x3F3F, 0})) << "the central meridian at a quarter";
}

TEST(GridResolution, TableByResolutionAndZoom) {
  struct Case {
    short resolution;
    double ppr;
    long ra, dec, zone1, zone2, multiplier;
  };
  const Case cases[] = {
      {7, 5000, 6, 4, 12, 12, 1},  {1, 5000, 3, 2, 12, 6, 1},   {2, 100, 1, 1, 36, 6, 4},
      {3, 100, 1, 1, 12, 6, 1},    {4, 100, 1, 1, 12, 6, 1},    {4, 1199.9, 1, 1, 12, 6, 1},
      {4, 1200, 3, 2, 12, 6, 1},   {5, 699.9, 3, 2, 12, 6, 1},  {5, 700, 1, 1, 12, 6, 1},
      {5, 1200, 6, 4, 12, 12, 1},  {6, 699, 3, 2, 12, 6, 1},    {6, 1199, 1, 1, 12, 6, 1},
      {6, 1200, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const TGridResolution r = GetGridResolution(c.resolution, c.ppr);
    EXPECT_EQ(r.raStep, c.ra) << c.resolution << " at " << c.ppr;
    EXPECT_EQ(r.decStep, c.dec) << c.resolution << " at " << c.ppr;
    EXPECT_EQ(r.zone1Modulus, c.zone1) << c.resolution << " at " << c.ppr;
    EXPECT_EQ(r.zone2Modulus, c.zone2) << c.resolution << " at " << c.ppr;
    EXPECT_EQ(r.zone2Multiplier, c.multiplier) << c.resolution << " at " << c.ppr;
  }
}

TEST(StepsForLine, OnePerTwentyPixelsOrFiftyMilliradiansWithinLimits) {
  struct Case {
    double angle, ppr;
    bool renderMachine;
    long steps;
  };
  const Case cases[] = {
      {0.01, 1000, false, 3},   // max(0.2, 0.5) -> 1, raised to 3
      {M_PI, 1000, false, 60},  // max(62.8, 157.1) -> 158, capped
      {M_PI, 1000, true, 120},  {1.0, 500, false, 25},  // 25 from the pixels
      {0.5, 0, false, 10},      // 10 from the angle
      {2.0, 1000, true, 100},   {0.0, 1000, false, 3},
      {NAN, 1000, false, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetNumberOfStepsForLine(c.angle, c.ppr, c.renderMachine), c.steps)
        << c.angle << " rad at " << c.ppr << (c.renderMachine ? " (render machine)" : "");
}
