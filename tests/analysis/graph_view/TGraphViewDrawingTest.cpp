// The graph pane's drawing: values mapped to rows in linear and square-root scale, time to
// columns, coordinates kept within +-30000, the tick units, and, read back from an
// off-screen drawing, curves where the records' values are (records written by the test, and
// the engine's own altitudes of the Sun), an altitude curve interrupted below the horizon,
// the sky's colours behind the curves, occultations drawn dashed and the zoom buttons' pictures.

#include <cmath>

#include "GraphViewFixture.h"
#include "selection/TSpotSelection.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/CoordinateSystemEnum.h"

namespace graphviewtest {
namespace {

// Draws once so that the engine lays out its records and the view its plot.
#define DRAW_OR_SKIP()                              \
  if (!Draw()) GTEST_SKIP() << "no OpenGL";         \
  ASSERT_GT(fEngine->GetRecordCount(), 0)

TEST_F(GraphView, ValuesMapToRowsInLinearAndSquareRootScale) {
  PlainPlot();
  DRAW_OR_SKIP();
  // Altitudes: the axis runs from the horizon to the zenith.
  ASSERT_EQ(fEngine->GetValueBottom(), 0.0);
  ASSERT_DOUBLE_EQ(fEngine->GetValueTop(), M_PI / 2.0);
  const FRect plot = fView->GetPlotRect();
  const double height = std::trunc(plot.bottom - plot.top);
  struct Case {
    SInt32 scale;
    double value, share;  // share of the plot's height above its bottom
  };
  for (const Case& c : {Case{1, M_PI / 4.0, 0.5}, Case{1, 0.0, 0.0}, Case{1, M_PI / 2.0, 1.0},
                        Case{2, M_PI / 4.0, std::sqrt(0.5)}, Case{2, M_PI / 8.0, 0.5},
                        Case{2, -1.0, 0.0}, Case{2, 3.0, 1.0}}) {
    fView->GetPrefs().fVerticalScale = c.scale;
    float y = 0.0f;
    fView->ValueToWindow(c.value, y);
    EXPECT_NEAR(y, plot.bottom - height * c.share, 1e-3) << c.scale << " " << c.value;
  }
}

TEST_F(GraphView, SquareRootElongationsSpreadSymmetricallyAboutTheMiddle) {
  PlainPlot();
  fView->GetPrefs().fGraphMode = kGraphElongation;
  fView->GetPrefs().fVerticalScale = 2;
  fEngine->StopChartingAll();
  fEngine->StartChartingSelection(TPlanetSelection(9));  // Jupiter: the Sun comes first
  DRAW_OR_SKIP();
  const double top = fEngine->GetValueTop();
  ASSERT_GT(top, 0.0);
  ASSERT_DOUBLE_EQ(fEngine->GetValueBottom(), -top);
  const FRect plot = fView->GetPlotRect();
  const double middle = plot.bottom - std::trunc(plot.bottom - plot.top) * 0.5;
  float centre = 0.0f, above = 0.0f, below = 0.0f;
  fView->ValueToWindow(0.0, centre);
  fView->ValueToWindow(top * 0.3, above);
  fView->ValueToWindow(-top * 0.3, below);
  EXPECT_NEAR(centre, middle, 1e-3);
  EXPECT_NEAR(middle - above, below - middle, 1e-3);
  // u = 0.65: 0.5 + sqrt(0.15) / sqrt(2) of the height.
  EXPECT_NEAR(middle - above, std::trunc(plot.bottom - plot.top) * std::sqrt(0.15) * 0.707106781187, 1e-3);
}

TEST_F(GraphView, AValueAxisOfNoHeightMapsAsIfItWereATenThousandthHigh) {
  PlainPlot();
  fView->GetPrefs().fGraphMode = kGraphMagnitude;
  fEngine->StopChartingAll();
  // A bare position: it has no magnitude, so no record holds a value.
  TSpotSelection star(TPolar(1.0, 0.3, 1.0), kJ2000Coordinates);
  fEngine->StartChartingSelection(&star);
  DRAW_OR_SKIP();
  // No value at all leaves the axis upside down: its height taken as 0.0001 all the same.
  ASSERT_LE(fEngine->GetValueTop(), fEngine->GetValueBottom());
  const FRect plot = fView->GetPlotRect();
  float y = 0.0f;
  fView->ValueToWindow(fEngine->GetValueBottom() + 0.00005, y);
  EXPECT_NEAR(y, plot.bottom - std::trunc(plot.bottom - plot.top) * 0.5, 1e-2);
}

TEST_F(GraphView, TimesMapToColumnsAroundTheCentreAndCoordinatesStayWithinThirtyThousand) {
  PlainPlot();
  DRAW_OR_SKIP();
  const FRect plot = fView->GetPlotRect();
  const double range = fEngine->GetTimeRange();
  EXPECT_NEAR(fView->TimeToWindow(kDecember20), (plot.left + plot.right) * 0.5, 1e-3);
  EXPECT_NEAR(fView->TimeToWindow(kDecember20 + range * 0.5), plot.right, 1e-2);
  EXPECT_EQ(fView->TimeToWindow(kDecember20 + 1e9), TGraphView::kCoordinateLimit);
  EXPECT_EQ(fView->TimeToWindow(kDecember20 - 1e9), -TGraphView::kCoordinateLimit);
  float y = 0.0f;
  fView->ValueToWindow(1e12, y);
  EXPECT_EQ(y, -TGraphView::kCoordinateLimit);
  fView->ValueToWindow(-1e12, y);
  EXPECT_EQ(y, TGraphView::kCoordinateLimit);
}

TEST(GraphViewTicks, TheTickUnitFollowsTheTimeThatEightyPixelsSpan) {
  struct Case {
    double range, width;
    SInt16 item;  // string list 10273: 20 seconds, 21 minutes, 22 hours, 23 days, 24 years
    double unitsPerDay;
  };
  // 1 day on 400 pixels: 80 pixels are 4.8 hours; 3 days: 14.4 hours, labelled in days.
  for (const Case& c : {Case{1.0, 400.0, 22, 24.0}, Case{3.0, 400.0, 23, 1.0}, Case{0.001, 400.0, 20, 86400.0},
                        Case{0.05, 400.0, 21, 1440.0}, Case{2000.0, 400.0, 24, 1.0 / 365.0},
                        Case{1.0, 0.0, 23, 1.0}}) {
    double units = 0.0;
    EXPECT_EQ(TGraphView::TickUnit(c.range, c.width, units), c.item) << c.range << " on " << c.width;
    EXPECT_NEAR(units, c.unitsPerDay, 1e-12) << c.range;
  }
}

TEST_F(GraphView, CurvesAreDrawnWhereTheRecordsValuesAreAndLeftOutBelowTheHorizon) {
  PlainPlot();
  DRAW_OR_SKIP();
  // Known values in every record: selection 1 (red) at 45 degrees; selection 2 (green) below
  // the horizon in the first half of the window and at 22.5 degrees in the second.
  const long count = fEngine->GetRecordCount();
  for (long k = 0; k < count; ++k) {
    TValueRecord* record = fEngine->GetValueRecord(k);
    record->fValue[0] = float(M_PI / 4.0);
    record->fValue[1] = k < count / 2 ? -0.3f : float(M_PI / 8.0);
  }
  ClearOccultations();
  ASSERT_TRUE(Draw());
  float redRow = 0.0f, greenRow = 0.0f;
  fView->ValueToWindow(M_PI / 4.0, redRow);
  fView->ValueToWindow(M_PI / 8.0, greenRow);
  const double middle = fEngine->GetValueRecord(count / 2)->fJulianDate;
  int checked = 0;
  for (int x = 10; x < kWidth - 10; x += 7) {
    // Away from the central time's line and the boundary of the two halves.
    if (!IsClearColumn(x) || std::fabs(fView->TimeToWindow(middle) - float(x)) < 6.0f) continue;
    EXPECT_TRUE(Near(x, redRow, IsRed)) << "red at column " << x;
    const bool firstHalf = float(x) < fView->TimeToWindow(middle);
    if (firstHalf)
      EXPECT_FALSE(AnyInColumn(x, IsGreen)) << "no green below the horizon, column " << x;
    else
      EXPECT_TRUE(Near(x, greenRow, IsGreen)) << "green at column " << x;
    ++checked;
  }
  EXPECT_GT(checked, 40);
}

TEST_F(GraphView, TheSunsAltitudesOverThreeDaysAreDrawnWhereTheEngineComputedThem) {
  PlainPlot();
  fView->SetTimeRange(3.0);
  DRAW_OR_SKIP();
  const long count = fEngine->GetRecordCount();
  int above = 0, below = 0;
  for (long k = 1; k + 1 < count; ++k) {
    const TValueRecord* r = fEngine->GetValueRecord(k);
    const int x = int(std::lround(fView->TimeToWindow(r->fJulianDate)));
    if (x < 3 || x > kWidth - 4 || !IsClearColumn(x)) continue;
    const float value = r->fValue[0];
    if (value > 0.03f) {
      float y = 0.0f;
      fView->ValueToWindow(value, y);
      EXPECT_TRUE(Near(x, y, IsRed, 2)) << "the Sun at record " << k << " column " << x;
      ++above;
    } else if (value < -0.05f && fEngine->GetValueRecord(k - 1)->fValue[0] < 0.0f &&
               fEngine->GetValueRecord(k + 1)->fValue[0] < 0.0f) {
      EXPECT_FALSE(AnyInColumn(x, IsRed)) << "the Sun below the horizon, column " << x;
      ++below;
    }
  }
  // Three short winter days and three long nights.
  EXPECT_GT(above, 20);
  EXPECT_GT(below, 40);
}

TEST_F(GraphView, TheSkysColoursLieBehindTheCurvesAtTheirTimes) {
  PlainPlot();
  fView->GetPrefs().fShowDaylight = true;
  fEngine->PrefsChanged();
  DRAW_OR_SKIP();
  const long count = fEngine->GetRecordCount();
  for (long k = 0; k < count; ++k) {
    TValueRecord* record = fEngine->GetValueRecord(k);
    record->fSkyColour = k < count / 2 ? RGBColor{0, 0, 65535} : RGBColor{0, 65535, 0};
    record->fValue[0] = record->fValue[1] = -1.0f;  // no curves
  }
  ASSERT_TRUE(Draw());
  const float boundary = fView->TimeToWindow(fEngine->GetValueRecord(count / 2)->fJulianDate);
  const int row = int(fView->GetPlotRect().top) + 30;
  for (int x = 10; x < kWidth - 10; x += 13) {
    if (std::fabs(float(x) - boundary) < 4.0f || std::abs(x - kWidth / 2) < 4) continue;
    const RGB c = PixelAt(x, row);
    // Half as bright as the sky.
    if (float(x) < boundary - 3.0f)
      EXPECT_TRUE(c.b > 110 && c.b < 145 && c.g < 10 && c.r < 10) << x << ": " << c.r << " " << c.g << " " << c.b;
    else
      EXPECT_TRUE(c.g > 110 && c.g < 145 && c.b < 10 && c.r < 10) << x << ": " << c.r << " " << c.g << " " << c.b;
  }
}

TEST_F(GraphView, OccultationsAreDrawnDashed) {
  PlainPlot();
  DRAW_OR_SKIP();
  const long count = fEngine->GetRecordCount();
  for (long k = 0; k < count; ++k) {
    TValueRecord* record = fEngine->GetValueRecord(k);
    record->fValue[0] = float(M_PI / 4.0);
    record->fValue[1] = -1.0f;
    record->fOcculted[0] = k > count / 2;
  }
  ASSERT_TRUE(Draw());
  float y = 0.0f;
  fView->ValueToWindow(M_PI / 4.0, y);
  const float from = fView->TimeToWindow(fEngine->GetValueRecord(count / 2 + 2)->fJulianDate);
  int red = 0, gaps = 0, redBefore = 0;
  for (int x = 5; x < kWidth - 5; ++x) {
    if (!IsClearColumn(x)) continue;
    const bool isRed = Near(x, y, IsRed, 1);
    if (float(x) > from) {
      (isRed ? red : gaps) += 1;
    } else if (float(x) < fView->TimeToWindow(fEngine->GetValueRecord(count / 2 - 1)->fJulianDate)) {
      redBefore += isRed;
    }
  }
  // Solid before the occultation, about every other segment black during it.
  EXPECT_GT(redBefore, 150);
  EXPECT_GT(red, 40);
  EXPECT_GT(gaps, 40);
}

// The size band of a curve is drawn in the curve's colour all along, also when the last
// segment of the curve ends occulted and so was drawn black.
TEST_F(GraphView, TheSizeBandKeepsItsCurvesColourWhenTheCurveEndsOcculted) {
  PlainPlot();
  fView->GetPrefs().fShowSizes = true;
  DRAW_OR_SKIP();
  const long count = fEngine->GetRecordCount();
  const double band = 0.25;  // radians above the curve: well clear of it on the plot
  // The curve sets before the window's end, hidden by the Earth from then on: its last drawn
  // segment goes down to the first record below the horizon, of odd index, and is black.
  const long set = count % 2 == 0 ? count - 5 : count - 4;
  for (long k = 0; k < count; ++k) {
    TValueRecord* record = fEngine->GetValueRecord(k);
    record->fValue[0] = k < set ? float(M_PI / 8.0) : -0.5f;
    record->fHalfSize[0] = float(band);
    record->fValue[1] = -1.0f;
    record->fHalfSize[1] = -999.0f;
    record->fOcculted[0] = k >= set;
  }
  ASSERT_EQ(set % 2, 1);
  ASSERT_TRUE(Draw());
  float y = 0.0f;
  fView->ValueToWindow(M_PI / 8.0 + band, y);
  const float end = fView->TimeToWindow(fEngine->GetValueRecord(set - 1)->fJulianDate);
  int red = 0, columns = 0;
  for (int x = 5; x < int(end) && x < kWidth - 5; ++x) {
    if (!IsClearColumn(x)) continue;
    ++columns;
    red += Near(x, y, IsRed, 1) ? 1 : 0;
  }
  ASSERT_GT(columns, 150);
  EXPECT_GT(red, columns * 9 / 10) << "the band is the Sun's red, not black";
}

// The two zoom buttons in the strip's top left corner show the interface's minus and plus
// pictures: their amber ink, not the dim brown strokes drawn when the pictures are missing.
TEST_F(GraphView, TheZoomButtonsShowTheirPictures) {
  DRAW_OR_SKIP();
  const Rect buttons = fView->GetZoomButtonRect();
  const int middle = (buttons.top + buttons.bottom) / 2;
  const int quarter = (buttons.right - buttons.left) / 4;
  auto amber = [](RGB c) { return c.r > 200 && c.g > 110 && c.g < 170 && c.b < 60; };
  const struct {
    const char* what;
    int x, y;
  } inks[] = {
      {"the minus", buttons.left + quarter, middle},
      {"the plus's bar", buttons.right - quarter, middle},
      {"the plus's stem", buttons.right - quarter, middle - 3},
  };
  for (const auto& ink : inks) {
    const RGB c = PixelAt(ink.x, ink.y);
    EXPECT_TRUE(amber(c)) << ink.what << ": " << c.r << "," << c.g << "," << c.b;
  }
  const RGB face = PixelAt(buttons.left + 3, middle);
  EXPECT_LT(face.r, 90) << "the minus lies on a dark key";
}

}  // namespace
}  // namespace graphviewtest
