// The panoramas of the built data folder (tools/build_panoramas, from the landscapes of
// stellarium-data): each loads, is cut once and read from its tile cache at the next run;
// its picture is oriented as the landscape says (north where PyEphem's azimuth 0 is); and
// how many vertices a frame sends for it. Load times and vertex counts are printed, never
// asserted. Skipped when the data folder has not been built.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaChunk.h"
#include "horizon/TPanoramaList.h"
#include "projection/TFlatProjector.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TTexture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/view/SkyWindow.h"

namespace fs = std::filesystem;

namespace {

using namespace testsupport;

class ShippedPanoramas : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(BuiltDataFolder()) / "Panoramas";
    if (!fs::exists(built / "Garching.txt")) GTEST_SKIP() << "the data folder's panoramas are not built (corvantis_data)";
    fs::create_directories(fData / "Panoramas");
    for (const auto& entry : fs::directory_iterator(built)) {
      if (!entry.is_regular_file()) continue;
      const fs::path to = fData / "Panoramas" / entry.path().filename();
      std::error_code error;
      fs::create_hard_link(entry.path(), to, error);
      if (error) fs::copy_file(entry.path(), to);
    }
    fKeptData = UOptions::sDataFolder;
    UOptions::sDataFolder = LFile(fData.String());
    fPane = rendertest::OpenDrawingPane(64, 64);
    ASSERT_NE(fPane, nullptr);
    gGDI.SetOpenGLDrawer(fPane->drawer.get());
  }
  void TearDown() override {
    gGDI.SetOpenGLDrawer(nullptr);
    fPane.reset();
    UOptions::sDataFolder = fKeptData;
  }

  ScratchFolder fData{"shipped-panoramas"};
  LFile fKeptData;
  std::unique_ptr<rendertest::DrawingPane> fPane;
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The bearing (degrees from the north through the east) of a direction of the local
// horizon frame (x north, y west).
double Bearing(const TCartesian& v) {
  const double b = -std::atan2(v.y, v.x) / kRadiansPerDegree;
  return b < 0.0 ? b + 360.0 : b;
}

TEST_F(ShippedPanoramas, EachIsCutOnceAndReadFromItsCacheAtTheNextRun) {
  TPanoramaList first(LStr255("Panoramas"));
  ASSERT_GE(first.GetCount(), 7);
  TPanoramaList second(LStr255("Panoramas"));
  for (long reference = 1; reference <= first.GetCount(); ++reference) {
    TPanorama& cut = *first.GetPanoramaFromReference(reference);
    TPanorama& cached = *second.GetPanoramaFromReference(reference);
    if (cut.fAnimated) continue;  // the grass: drawn, not photographed
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(cut.ConfirmTextureMap(nullptr, LStr255("Panoramas")));
    const auto t1 = std::chrono::steady_clock::now();
    ASSERT_TRUE(cached.ConfirmTextureMap(nullptr, LStr255("Panoramas")));
    const auto t2 = std::chrono::steady_clock::now();
    EXPECT_EQ(cut.fLoadedFrom, TPanorama::Source::kCut);
    EXPECT_EQ(cached.fLoadedFrom, TPanorama::Source::kCache);
    EXPECT_EQ(cached.fChunks.size(), cut.fChunks.size());
    LStr255 name;
    first.GetPanoramaNameFromReference(reference, name);
    std::printf("  %-10.*s %2zu tiles of %4d px: first load %7.1f ms, second (cache) %6.1f ms\n", name.Length(),
                reinterpret_cast<const char*>(name.ConstTextPtr()), cut.fChunks.size(), cut.fDicedSide,
                Milliseconds(t1 - t0), Milliseconds(t2 - t1));
  }
}

TEST_F(ShippedPanoramas, TheLandscapesFaceTheWayTheirDescriptionsSay) {
  // The left edge of each landscape image lies at the bearing 90 degrees plus the rotation
  // its landscape.ini gives (Grossmugl angle_rotatez -89.1, Garching decor_angle_rotatez
  // 125, Ocean 180), and the picture runs through the east to the right.
  struct Case {
    const char* name;
    double rotation;
  };
  TPanoramaList list(LStr255("Panoramas"));
  for (const Case& c : {Case{"Grossmugl", -89.1}, Case{"Garching", 125.0}, Case{"Ocean", 180.0}}) {
    TPanorama* panorama = list.GetPanoramaFromName(LStr255(c.name));
    ASSERT_NE(panorama, nullptr) << c.name;
    ASSERT_TRUE(panorama->ConfirmTextureMap(nullptr, LStr255("Panoramas"))) << c.name;
    const size_t n = panorama->fChunks.size();
    for (size_t k = 0; k < n; ++k) {
      const double expected = std::fmod(90.0 + c.rotation + 360.0 * double(k) / double(n) + 720.0, 360.0);
      const double bearing = Bearing(panorama->fChunks[k]->fCorners[TPanoramaChunk::kTopLeft].fPosition);
      EXPECT_NEAR(std::remainder(bearing - expected, 360.0), 0.0, 1e-9) << c.name << " tile " << k + 1;
    }
  }
}

// The pixels of a PNG, BGRA, top row first; empty when it does not load.
struct Picture {
  int width = 0, height = 0;
  std::vector<UInt8> bgra;
  int Alpha(int x, int y) const { return bgra[(size_t(y) * width + x) * 4 + 3]; }
};

Picture LoadPicture(const fs::path& path) {
  Picture picture;
  TTexture texture;
  LFile file(path.string());
  texture.SetImageFile(file);
  if (!texture.Load(false) || texture.fImageBuffer == nullptr) return picture;
  picture.width = texture.fWidth;
  picture.height = texture.fHeight;
  picture.bgra.assign(texture.fImageBuffer.get(), texture.fImageBuffer.get() + size_t(picture.width) * picture.height * 4);
  return picture;
}

// The skyline of a column: the first row from the top (0 .. height-1) that is mostly opaque,
// within the rows [first, last); -1 when the column is clear sky.
int SkylineRow(const Picture& picture, int x, int first, int last) {
  for (int y = first; y < last; ++y)
    if (picture.Alpha(x, y) >= 128) return y;
  return -1;
}

std::map<std::string, std::string> ReadLandscapeIni(const fs::path& path) {
  std::map<std::string, std::string> ini;
  std::ifstream in(path);
  std::string line;
  auto trim = [](std::string t) {
    const size_t a = t.find_first_not_of(" \t\r");
    return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(" \t\r") - a + 1);
  };
  while (std::getline(in, line)) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && line[0] != ';' && line[0] != '#') ini[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return ini;
}

TEST_F(ShippedPanoramas, TheSkylineStandsWhereTheLandscapeDescriptionPutsIt) {
  // Each old-style landscape of stellarium-data is a ring of side pictures on a cylinder round
  // the observer; its landscape.ini says how their rows climb it, as Stellarium reads the same
  // files (Landscape.cpp, LandscapeOldStyle): the part of a side's picture that the side uses
  // (sideN = texN:left:bottom:right:top, fractions from the bottom) runs from the height
  // z0 to z0 + dz on a cylinder of radius 1, and a row at height z is seen at atan(z):
  //   tan_mode = true:   z0 = tan(decor_angle_shift), dz = tan(decor_alt_angle)
  //   calibrated = true: altitude linear from decor_angle_shift up decor_alt_angle
  //   neither:           z0 = sin(decor_angle_shift), dz = sin(decor_alt_angle)
  // The built band is linear in altitude between the description's centre latitude minus
  // and plus half its vertical extent. Column by column, the skyline (the first mostly opaque
  // row from the top) of the band and of the source must lie at the same altitude.
  const fs::path landscapes = fs::path(SourcesFolder()) / "stellarium-landscapes/usr/share/stellarium/landscapes";
  if (!fs::exists(landscapes / "garching/landscape.ini")) GTEST_SKIP() << "stellarium-landscapes not unpacked";
  TPanoramaList list(LStr255("Panoramas"));
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  for (const char* folder : {"garching", "guereins", "hurricane", "ocean"}) {
    auto ini = ReadLandscapeIni(landscapes / folder / "landscape.ini");
    const double shift = std::stod(ini["decor_angle_shift"]), alt = std::stod(ini["decor_alt_angle"]);
    const bool tanMode = ini["tan_mode"] == "true", calibrated = ini["calibrated"] == "true";
    auto sourceAltitude = [&](double f) {  // f: 0 at the used part's foot, 1 at its top
      if (calibrated) return shift + f * alt;
      const double z = tanMode ? std::tan(shift * kDegree) + f * std::tan(alt * kDegree)
                               : std::sin(shift * kDegree) + f * std::sin(alt * kDegree);
      return std::atan(z) / kDegree;
    };
    TPanorama* panorama = list.GetPanoramaFromName(LStr255(ini["name"].c_str()));
    ASSERT_NE(panorama, nullptr) << folder;
    const std::string image(reinterpret_cast<const char*>(panorama->fImageFileName.ConstTextPtr()),
                            panorama->fImageFileName.Length());
    const Picture band = LoadPicture(fData / "Panoramas" / image);
    ASSERT_GT(band.height, 0) << image;
    const double top = panorama->fCentreLatitude + panorama->fVerticalExtent / 2.0;
    const int sides = std::stoi(ini["nbside"]);
    std::vector<double> differences;
    double highest = -90.0;
    for (int i = 0; i < sides; ++i) {
      // sideN = texK:left:bottom:right:top
      std::string side = ini["side" + std::to_string(i)];
      std::vector<double> rect;
      for (size_t at = side.find(':'); at != std::string::npos; at = side.find(':', at + 1))
        rect.push_back(std::stod(side.substr(at + 1)));
      ASSERT_EQ(rect.size(), 4u) << folder << " side " << i;
      const Picture source = LoadPicture(landscapes / folder / ini[side.substr(0, side.find(':'))]);
      ASSERT_GT(source.height, 0) << folder << " side " << i;
      const int first = int(std::ceil((1.0 - rect[3]) * source.height)), last = int((1.0 - rect[1]) * source.height);
      for (int k = 1; k < 16; ++k) {
        const double u = k / 16.0;
        const int row = SkylineRow(source, int(u * source.width), first, last);
        const int bandRow = SkylineRow(band, int((i + u) / sides * band.width), 0, band.height);
        if (row < 0 || bandRow < 0) continue;
        const double t = 1.0 - double(row) / source.height;  // the skyline's upper edge, from the bottom
        const double expected = sourceAltitude((t - rect[1]) / (rect[3] - rect[1]));
        const double drawn = top - double(bandRow) / band.height * panorama->fVerticalExtent;
        differences.push_back(drawn - expected);
        highest = std::max(highest, expected);
      }
    }
    ASSERT_GE(differences.size(), size_t(sides) * 8) << folder;
    std::sort(differences.begin(), differences.end());
    const double median = differences[differences.size() / 2];
    // One row of the band is 0.1 degree or less; the two pictures are sampled differently.
    EXPECT_NEAR(median, 0.0, 0.25) << folder;
    EXPECT_NEAR(differences[differences.size() / 10], 0.0, 0.6) << folder;
    EXPECT_NEAR(differences[differences.size() * 9 / 10], 0.0, 0.6) << folder;
    std::printf("  %-10s skyline up to %5.2f degrees; band minus source: median %+.3f degrees\n", folder, highest,
                median);
  }
}

TEST_F(ShippedPanoramas, VerticesAFrameSendsLookingAtTheHorizon) {
  if (!SkyWindow::Available()) GTEST_SKIP() << "astronomia data not fetched (target corvantis_sources)";
  TPanoramaList list(LStr255("Panoramas"));
  SkyWindow window(Place{"Garching", 48.26, 11.67, 443.0}, 1280, 800, 60.0);
  window.AtUT(2461000.0).Aim(0.0, 0.0);
  const FRect clip(0.0f, 0.0f, 800.0f, 1280.0f);
  for (long reference = 1; reference <= list.GetCount(); ++reference) {
    TPanorama& panorama = *list.GetPanoramaFromReference(reference);
    if (panorama.fAnimated) continue;
    ASSERT_TRUE(panorama.ConfirmTextureMap(nullptr, LStr255("Panoramas")));
    panorama.CalculateWindowPoints(&window.Projector(), nullptr);
    const long quads = panorama.PlotChunks(&window.Projector(), clip, nullptr, nullptr, true);
    const auto& c = panorama.fChunks.front()->fCorners;
    const double angle = std::acos(c[TPanoramaChunk::kTopLeft].fPosition.GetDotProduct(c[TPanoramaChunk::kBottomRight].fPosition));
    const int levels = TPanorama::LevelCount(angle, window.PixelsPerRadian());
    EXPECT_GT(quads, 0);
    // Quads stay within 4^(levels-1) a chunk, with a skirt each on the bottom row.
    EXPECT_LE(quads, long(panorama.fChunks.size()) * 2 * (1L << (2 * (levels - 1))));
    LStr255 name;
    list.GetPanoramaNameFromReference(reference, name);
    std::printf("  %-10.*s %d levels: %5ld quads, %6ld vertices a frame (60 degree field, looking north)\n",
                name.Length(), reinterpret_cast<const char*>(name.ConstTextPtr()), levels, quads, 4 * quads);
  }
}

}  // namespace
