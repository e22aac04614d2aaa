// The day-and-night map of the location dialog: the terminator it draws is where PyEphem has
// the Sun on the horizon (tests/fixtures/location_dialog/subsolar_points.txt, made by the
// script beside it), the night side is darkened and the day side not, and the frame and the
// observer's red cross show over a map without a picture.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationMapView.h"
#include "location_dialog/TSurfaceView.h"
#include "platform/Image.h"
#include "tests/location_dialog/LocationDialogFixture.h"
#include "tests/support/render/ViewReadBack.h"
#include "time/TFlowingTime.h"

namespace locationdialogtest {
namespace {

struct SubSolar {
  double jd, latitude, east;  // UT; degrees
};

std::vector<SubSolar> ReadSubSolarPoints() {
  std::ifstream in(std::string(CORVANTIS_SOURCE_DIR) + "/tests/fixtures/location_dialog/subsolar_points.txt");
  std::vector<SubSolar> points;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    SubSolar p{};
    if (fields >> p.jd >> p.latitude >> p.east) points.push_back(p);
  }
  return points;
}

// The Sun's altitude (degrees) at a place, from the sub-solar point.
double SunAltitude(const SubSolar& sun, double eastDegrees, double latitudeDegrees) {
  constexpr double d = 0.017453292519943295;
  const double s = std::sin(latitudeDegrees * d) * std::sin(sun.latitude * d) +
                   std::cos(latitudeDegrees * d) * std::cos(sun.latitude * d) * std::cos((eastDegrees - sun.east) * d);
  return std::asin(std::clamp(s, -1.0, 1.0)) / d;
}

class DayAndNightMap : public LocationDialogSky {
 protected:
  TLocationMapView* OpenMap() {
    EXPECT_TRUE(fSituation->ObeyCommand(TLocationDialog::kLocationCommand, nullptr));
    TLocationDialog* dialog = OpenDialog();
    if (dialog == nullptr) return nullptr;
    return dynamic_cast<TLocationMapView*>(dialog->FindPaneByID(TSurfaceView::kMap));
  }
  // The map drawn off-screen, its pixels top row first in fPixels; false without OpenGL.
  bool Draw(TLocationMapView* map) {
    const FRect f = map->LocalFrame();
    fWidth = int(f.right - f.left);
    fHeight = int(f.bottom - f.top);
    if (!testsupport::DrawViewAndReadBack(map, fWidth, fHeight, fPixels, {}, 2)) return false;
    if (const char* folder = std::getenv("CORVANTIS_SCENE_PICTURES")) {
      std::vector<UInt8> top(fPixels.size());
      for (int y = 0; y < fHeight; ++y)
        std::copy_n(&fPixels[testsupport::PixelIndexFromTop(fWidth, fHeight, 0, y)], fWidth * 4, &top[std::size_t(y) * fWidth * 4]);
      WritePNG(std::string(folder) + "/day-and-night-map.png", top.data(), fWidth, fHeight, RowOrder::TopFirst);
    }
    return true;
  }
  // Red, green, blue at a local point of the map.
  std::array<int, 3> At(FPoint p) const {
    const int x = std::clamp(int(std::floor(p.h)), 0, fWidth - 1), y = std::clamp(int(std::floor(p.v)), 0, fHeight - 1);
    const std::size_t i = testsupport::PixelIndexFromTop(fWidth, fHeight, x, y);
    return {fPixels[i], fPixels[i + 1], fPixels[i + 2]};
  }
  static FPoint Place(TLocationMapView* map, double eastDegrees, double latitudeDegrees) {
    FPoint p;
    map->TexCoordToWindow(TLocationMapView::SurfaceToTexture(eastDegrees * kDegrees, latitudeDegrees * kDegrees), p);
    return p;
  }
  std::vector<unsigned char> fPixels;
  int fWidth = 0, fHeight = 0;
};

TEST_F(DayAndNightMap, TheTerminatorIsWhereTheSunIsOnTheHorizon) {
  const std::vector<SubSolar> dates = ReadSubSolarPoints();
  ASSERT_GE(dates.size(), 5u);
  TLocationMapView* map = OpenMap();
  ASSERT_NE(map, nullptr);
  map->SetupSceneAndPlanet();
  // The map shows the day and night of the dialog's sky.
  EXPECT_EQ(map->GetMapScene(), fScene);
  const FRect f = map->LocalFrame();
  // One map pixel, in degrees of latitude (the map is 360 degrees by 180).
  const double pixel = 180.0 / double(f.bottom - f.top);
  for (const SubSolar& sun : dates) {
    fSituation->GetTime()->SetJulianDate(sun.jd);
    std::vector<FPoint> points;
    map->MakeTerminator(points);
    // One point per 4 pixels of width.
    ASSERT_EQ(points.size(), std::size_t(int(f.right - f.left) / 4)) << sun.jd;
    double worst = 0.0;
    for (FPoint p : points) {
      FPoint texture;
      map->WindowToTexCoord(p, texture);
      double east = 0.0, latitude = 0.0;
      TLocationMapView::TextureToSurface(texture, east, latitude);
      worst = std::max(worst, std::fabs(SunAltitude(sun, east / kDegrees, latitude / kDegrees)));
    }
    EXPECT_LT(worst, pixel) << "jd " << sun.jd;
    if (std::fabs(sun.latitude) > 1.0) {
      EXPECT_EQ(map->IsNorthPoleLit(), sun.latitude > 0.0) << "jd " << sun.jd;
    }
  }
}

TEST_F(DayAndNightMap, AtAnEquinoxTheTerminatorRunsFromPoleToPole) {
  TLocationMapView* map = OpenMap();
  ASSERT_NE(map, nullptr);
  fSituation->GetTime()->SetJulianDate(2460754.8756944444);  // 2025 Mar 20 09:01 UT
  std::vector<FPoint> points;
  map->MakeTerminator(points);
  ASSERT_FALSE(points.empty());
  const FRect f = map->LocalFrame();
  float top = f.bottom, bottom = f.top;
  for (FPoint p : points) {
    top = std::min(top, p.v);
    bottom = std::max(bottom, p.v);
  }
  EXPECT_LT(top - f.top, 3.0f);
  EXPECT_LT(f.bottom - bottom, 3.0f);
}

TEST_F(DayAndNightMap, TheNightSideIsDarkenedAndTheFrameAndCrossShowWithoutAPicture) {
  const std::vector<SubSolar> dates = ReadSubSolarPoints();
  ASSERT_FALSE(dates.empty());
  TLocationMapView* map = OpenMap();
  ASSERT_NE(map, nullptr);
  // A map without a picture is white under its marks.
  map->SetPictureFile(LFile(), true);
  const SubSolar& sun = dates.front();  // the fixture's date, 2025-01-01 0h UT
  fSituation->GetTime()->SetJulianDate(sun.jd);
  if (!Draw(map)) GTEST_SKIP() << "no OpenGL";
  // (20 degrees east of the sub-solar point, which lies at the map's left edge on this date.)
  const auto day = At(Place(map, sun.east + 20.0, sun.latitude));
  const auto night = At(Place(map, sun.east + 180.0, -sun.latitude));
  // Day: white; night: grey 0.3 at half opacity over white.
  EXPECT_EQ(day, (std::array<int, 3>{255, 255, 255}));
  for (int c : night) EXPECT_NEAR(c, 166, 6);
  // Both sides of the terminator at the equator, 3 degrees off it.
  for (double side : {-1.0, 1.0}) {
    const double east = sun.east + side * 90.0;
    const auto lit = At(Place(map, east - side * 3.0, 0.0));
    const auto dark = At(Place(map, east + side * 3.0, 0.0));
    EXPECT_EQ(lit[0], 255) << side;
    EXPECT_LT(dark[0], 200) << side;
  }
  // The frame: black on all four sides.
  const FRect f = map->LocalFrame();
  const float midX = (f.left + f.right) / 2, midY = (f.top + f.bottom) / 2;
  for (FPoint edge : {FPoint(f.top, midX + 7), FPoint(f.bottom - 1, midX + 7), FPoint(midY + 7, f.left),
                      FPoint(midY + 7, f.right - 1)})
    EXPECT_LT(At(edge)[0] + At(edge)[1] + At(edge)[2], 60) << edge.v << " " << edge.h;
  // The observer's red cross at Greenwich, on the night side at this date.
  const FPoint greenwich = Place(map, 0.0, 51.4769);
  int reddest = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      const auto p = At(FPoint(greenwich.v + float(dy), greenwich.h + float(dx)));
      reddest = std::max(reddest, p[0] - std::max(p[1], p[2]));
    }
  EXPECT_GT(reddest, 60);
}

}  // namespace
}  // namespace locationdialogtest
