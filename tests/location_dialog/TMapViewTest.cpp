// The day-and-night map of the location dialog: the terminator it draws is where PyEphem has
// the Sun on the horizon (tests/fixtures/location_dialog/subsolar_points.txt, made by the
// script beside it), the night side is darkened and the day side not, and the frame and the
// observer's red cross show over a map without a picture. With a companion night image in the
// planets' image cache, the night side shows that image, graded along the terminator.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationMapView.h"
#include "location_dialog/TSurfaceView.h"
#include "platform/Image.h"
#include "tests/location_dialog/LocationDialogFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/render/ViewReadBack.h"
#include "time/TFlowingTime.h"

namespace locationdialogtest {
namespace {

struct SubSolar {
  double jd, latitude, east;  // UT; degrees
};

std::vector<SubSolar> ReadSubSolarPoints() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/location_dialog/subsolar_points.txt");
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

// A plain picture of one colour, written as a PNG file.
void WritePlainPicture(const std::string& path, int width, int height, std::array<UInt8, 3> colour) {
  RGBAImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(std::size_t(width) * height * 4, 255);
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) std::copy(colour.begin(), colour.end(), &image.pixels[i]);
  std::string error;
  ASSERT_TRUE(WritePNG(path, image, &error)) << error;
}

// A blue day map and a yellow "Earth Night" in the image cache: the day side stays blue, the
// night side is the companion at half brightness, brightening to full over the 20 pixels next
// to the terminator. Without the companion the same map gets the plain grey shading.
TEST_F(DayAndNightMap, ACompanionImageShowsOnTheNightSideWithASoftBand) {
  TLocationMapView* map = OpenMap();
  ASSERT_NE(map, nullptr);
  testsupport::ScratchFolder images("companion");
  WritePlainPicture(images.PathTo("Earth.png"), 256, 128, {0, 0, 255});
  WritePlainPicture(images.PathTo("Earth Night.png"), 256, 128, {255, 255, 0});
  TPlanetTextureServices::Install();  // the image tiles load as textures, as in the program
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(images.String()), false, false);
  map->SetupSceneAndPlanet();
  const LStr255 companion = map->CompanionImageName();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(companion.ConstTextPtr()), companion.Length()), "Earth Night");
  map->SetPictureFile(LFile(images.PathTo("Earth.png")), true);
  fSituation->GetTime()->SetJulianDate(kJulianDate);  // northern winter: the north pole unlit

  // The terminator's southernmost point (near the antisolar meridian, where it runs level):
  // night lies above it, day below.
  std::vector<FPoint> points;
  map->MakeTerminator(points);
  ASSERT_FALSE(points.empty());
  ASSERT_FALSE(map->IsNorthPoleLit());
  const FPoint low = *std::max_element(points.begin(), points.end(), [](FPoint a, FPoint b) { return a.v < b.v; });
  auto below = [&](float pixels) { return FPoint(low.v + pixels, low.h); };

  const bool drawn = Draw(map);
  std::array<int, 3> day{}, nearDay{}, band3{}, band10{}, band16{}, night{};
  if (drawn) {
    day = At(below(12.0f));
    nearDay = At(below(3.0f));
    band3 = At(below(-3.0f));
    band10 = At(below(-10.0f));
    band16 = At(below(-16.0f));
    night = At(below(-50.0f));
  }
  // And once more with only the day map in the cache.
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  std::filesystem::remove(images / "Earth Night.png");
  TStaticPlanet::sPlanetImageCache.AddImages(LFile(images.String()), false, false);
  const bool drawnPlain = drawn && Draw(map);
  const std::array<int, 3> plainNight = drawnPlain ? At(below(-50.0f)) : std::array<int, 3>{};
  const std::array<int, 3> plainDay = drawnPlain ? At(below(12.0f)) : std::array<int, 3>{};
  TStaticPlanet::sPlanetImageCache.RemoveAll();
  TPlanetServices::Install(nullptr);
  if (!drawn) GTEST_SKIP() << "no OpenGL";

  // Day: the day map as it is.
  for (const auto& p : {day, nearDay}) EXPECT_EQ(p, (std::array<int, 3>{0, 0, 255}));
  // Night, past the band: the companion at grey 0.5.
  EXPECT_NEAR(night[0], 128, 4);
  EXPECT_NEAR(night[1], 128, 4);
  EXPECT_LT(night[2], 10);
  // In the band the companion brightens towards the terminator (grey 1 at it, 0.5 at 20
  // pixels), and none of the day map's blue is left.
  EXPECT_GT(band3[0], band10[0] + 10);
  EXPECT_GT(band10[0], band16[0] + 10);
  EXPECT_GT(band16[0], night[0]);
  EXPECT_GT(band3[0], 200);
  for (const auto& p : {band3, band10, band16}) {
    EXPECT_EQ(p[0], p[1]);
    EXPECT_LT(p[2], 10);
  }
  // Without the companion: the day map under grey 0.3 at half opacity.
  EXPECT_EQ(plainDay, (std::array<int, 3>{0, 0, 255}));
  EXPECT_NEAR(plainNight[0], 38, 6);
  EXPECT_NEAR(plainNight[2], 166, 6);
}

}  // namespace
}  // namespace locationdialogtest
