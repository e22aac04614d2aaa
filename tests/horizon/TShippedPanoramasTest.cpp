// The panoramas of the built data folder (tools/build_panoramas, from the landscapes of
// stellarium-data): each loads, is cut once and read from its tile cache at the next run;
// its picture is oriented as the landscape says (north where PyEphem's azimuth 0 is); and
// how many vertices a frame sends for it. Load times and vertex counts are printed, never
// asserted. Skipped when the data folder has not been built.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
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
