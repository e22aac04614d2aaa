// Comets drawn with their tails in a sky view over a data folder holding the built planets
// and the comet catalogue fixture: Hale-Bopp on 1997 April 1 points its tail away from the
// Sun as PyEphem places the two; a long tail hides the head's dot; the tail follows the
// comet options (switch, brightness capped at 65036) and the white-sky drawer state.
//
// Reference places: tests/fixtures/layers/solar_system/make_catalogue_places.py (PyEphem
// 4.1.4) wrote comet_tail.csv.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "time/TTime.h"

namespace scenetest {
namespace {

// The fixture folder is found from the source tree, so the test does not depend on the directory
// it is run from.
const std::string kFixtures = testsupport::SourceFolder() + "/tests/fixtures/layers/solar_system/";

// Unit vector for a right ascension and declination, both in radians: (0, 0) gives (1, 0, 0), and
// a declination of pi/2 gives the pole (0, 0, 1) whatever the right ascension.
TCartesian Direction(double ra, double dec) {
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

// SetUp builds a private data folder and reads the reference places. Each test then calls Show to
// make the sky and aim it, and Draw to render a frame into fPixels, which Total and CentreAwayFrom
// measure. Show must come first, since it sets the scene, layer and comet pointers the rest use.
class CometTailScene : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const std::string built = testsupport::BuiltDataFolder();
    // Checked before anything is copied, because copy_file throws when its source is missing.
    if (!std::filesystem::exists(built + "/Planets.ssd") || !std::filesystem::exists(built + "/Planet Images/cometTail.png"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    namespace fs = std::filesystem;
    fs::copy_file(built + "/Planets.ssd", fScratch.PathTo("Planets.ssd"));
    // The catalogue comes from the fixtures rather than the built folder, so the comet's elements
    // stay those the reference places belong to.
    fs::copy_file(kFixtures + "Comets.txt", fScratch.PathTo("Comets.txt"));
    fs::create_directories(fScratch.PathTo("Planet Images"));
    fs::copy_file(built + "/Planet Images/cometTail.png", fScratch.PathTo("Planet Images/cometTail.png"));
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", fScratch.String());
    // The environment variable and the folder model both point at the scratch folder before the
    // file finder and the static planets are set up, so that neither starts from another data
    // folder.
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(fScratch.String()));
    TFileFinder::Init();
    TStaticPlanet::SetupStatics();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    // The next assignment destroys any registry fRegistry already held, so the application's
    // pointer is cleared first and set again once the new one is initialized.
    TLHList::SetApplicationRegistry(nullptr);
    fRegistry = std::make_unique<TLHList>();
    fRegistry->Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(fRegistry.get());
    fRegistry->AddLayerHandler(new ClearToBlackHandler());
    gOptions = new UOptions(fRegistry.get());
    // Set only after the options and statics exist. GoogleTest runs TearDown after a skip in SetUp
    // too, and this flag keeps it from undoing what was not done.
    fReady = true;

    std::ifstream in(kFixtures + "comet_tail.csv");
    std::string line;
    // The empty body skips the leading '#' lines and leaves the first other line in `line`, which
    // is parsed below as date, comet RA and Dec, Sun RA and Dec. The char `comma` swallows each
    // separator.
    while (std::getline(in, line) && line[0] == '#') {}
    std::stringstream s(line);
    char comma;
    s >> fJD >> comma >> fCometRA >> comma >> fCometDec >> comma >> fSunRA >> comma >> fSunDec;
  }
  void TearDown() override {
    // The window goes before the situations, because its scene was made over one of them.
    fWindow.reset();
    fSituations.clear();
    if (fReady) {
      delete gOptions;
      gOptions = nullptr;
      TLayerHandlerFactories::Reset();
      TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
      TStaticPlanet::DisposeStatics();
    }
    SceneTest::TearDown();
  }

  // Greenwich at the reference date, the view 40 degrees across centred on the comet.
  void Show() {
    fSituation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    fSituation->SetLocation(location, false, false);
    location->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
    location->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
    location->SetElevation(46.0, false);
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    fSituation->GetTime()->SetJulianDate(fJD);
    fScene->Draw(nullptr);
    TProjector* projector = fScene->GetProjector();
    // The vertical field is scaled by height over width, so a pixel spans about the same angle
    // both ways and directions measured on the window are not stretched.
    projector->SetFieldOfView(40.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
    projector->SetGazeVector(kJNowCoordinates, Direction(fCometRA, fCometDec), false);
    fComet = fSituation->GetRootPlanet()->FindByNameAndType(LStr255("Hale-Bopp (C/1995 O1)"), kCometType);
    ASSERT_NE(fComet, nullptr);
  }
  // Draws a frame and reads back the sum of red, green and blue of each pixel.
  void Draw() {
    fScene->Draw(nullptr);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    // Pixels are read between StartDrawing and StopDrawing, after the frame is complete. They are
    // stored row by row, so the pixel at x = 3, y = 2 has index 2 * kSceneWidth + 3.
    drawer.StartDrawing();
    fPixels.assign(kSceneWidth * kSceneHeight, 0.0);
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        fPixels[y * kSceneWidth + x] = c.red + c.green + c.blue;
      }
    drawer.StopDrawing();
  }
  double Total() const {
    double sum = 0.0;
    for (double p : fPixels) sum += p;
    return sum;
  }
  // The brightness-weighted centre of the pixels farther than `clear` pixels from a point.
  FPoint CentreAwayFrom(FPoint p, double clear, double& weight) const {
    double v = 0.0, h = 0.0;
    weight = 0.0;
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) {
        const double w = fPixels[y * kSceneWidth + x];
        // Leaves out near-black pixels, whose great number would pull the centre towards the
        // middle of the window, and the disc around p that holds the comet's head.
        if (w <= 0.05 || std::hypot(y + 0.5 - p.v, x + 0.5 - p.h) < clear) continue;
        v += w * (y + 0.5);
        h += w * (x + 0.5);
        weight += w;
      }
    // With nothing bright enough the weight is 0 and p itself comes back, avoiding a division by
    // zero. Callers must test the weight before taking a direction from the result.
    return weight > 0.0 ? FPoint(float(v / weight), float(h / weight)) : p;
  }
  FPoint Window(TCartesian const& direction) {
    FPoint out;
    EXPECT_TRUE(fScene->CoordSphere2Window(kJNowCoordinates, direction, out));
    return out;
  }

  testsupport::ScratchFolder fScratch{"comet-tail"};
  // Declared after fScratch and so destroyed before it: the variable stops naming the scratch
  // folder while the folder object still exists.
  std::unique_ptr<testsupport::ScopedEnv> fData;
  bool fReady = false;
  // The angles are in radians, as Direction takes them, and are used as coordinates of date
  // (kJNowCoordinates).
  double fJD = 0, fCometRA = 0, fCometDec = 0, fSunRA = 0, fSunDec = 0;
  // These four are borrowed: TearDown drops the window and the situations and deletes none of
  // these directly.
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  TPlanetLayer* fLayer = nullptr;
  TDynamicPlanet* fComet = nullptr;
  std::vector<double> fPixels;
};

TEST_F(CometTailScene, HaleBoppsTailPointsAwayFromTheSunAsPyEphemPlacesThem) {
  Show();
  Draw();
  // The head at PyEphem's place; the tail's direction on the window is that of a step from
  // the comet along the great circle away from PyEphem's Sun.
  const TCartesian comet = Direction(fCometRA, fCometDec);
  const TCartesian sun = Direction(fSunRA, fSunDec);
  TCartesian away(comet.x - sun.x, comet.y - sun.y, comet.z - sun.z);
  // A step of 0.01 is about half a degree in a view 40 degrees across, short enough to give the
  // local direction. The sum below stays in the plane of the observer, the Sun and the comet, so
  // it needs no normalizing.
  away.SetLength(0.01);
  const FPoint head = Window(comet);
  const FPoint step = Window(TCartesian(comet.x + away.x, comet.y + away.y, comet.z + away.z));
  EXPECT_NEAR(fComet->fWindowCentre.v, head.v, 1.5);
  EXPECT_NEAR(fComet->fWindowCentre.h, head.h, 1.5);

  double weight = 0.0;
  const FPoint tail = CentreAwayFrom(head, 4.0, weight);
  // Must stop the test here: without a tail the centre equals the head, and atan2(0, 0) would give
  // a meaningless angle.
  ASSERT_GT(weight, 50.0) << "no tail drawn";
  const double expected = std::atan2(step.v - head.v, step.h - head.h);
  const double seen = std::atan2(tail.v - head.v, tail.h - head.h);
  // The remainder wraps the difference into half a turn either way: 179 degrees seen against -179
  // expected differ by 358, which becomes -2 and passes.
  EXPECT_LT(std::fabs(std::remainder(seen - expected, 2.0 * M_PI)), 5.0 * kRadiansPerDegree)
      << "expected " << expected / kRadiansPerDegree << " degrees, seen " << seen / kRadiansPerDegree;
  EXPECT_GT(std::hypot(tail.v - head.v, tail.h - head.h), 10.0);
}

TEST_F(CometTailScene, TheTailFollowsTheCometOptions) {
  Show();
  TCometOptions* options = fLayer->GetCometOptions();
  ASSERT_NE(options, nullptr);
  Draw();
  const double full = Total();
  options->fTailBrightness = 65036;
  Draw();
  EXPECT_DOUBLE_EQ(Total(), full);  // brightness is used up to 65036
  options->fTailBrightness = 20000;
  Draw();
  const double dim = Total();
  // 20000 / 65036 is about 0.31. The looser bound of 0.6 leaves room for light in the frame that
  // does not dim with the tail.
  EXPECT_LT(dim, 0.6 * full);
  options->fTailBrightness = 0;
  Draw();
  const double none = Total();
  EXPECT_LT(none, 0.2 * dim);
  // Brightness is restored first, so only the switch can account for the missing tail. The frame
  // must then match the one drawn at zero brightness.
  options->fTailBrightness = 65536;
  options->fShowTails = false;
  Draw();
  EXPECT_DOUBLE_EQ(Total(), none);
}

TEST_F(CometTailScene, OverAWhiteSkyTheTailUsesTheStarsOverWhiteSkyState) {
  Show();
  Draw();
  TOpenGLDrawer& drawer = fScene->GetDrawer();
  // The frame's own context, over a white sky or not.
  class Context : public TPlanetDrawingContext {
   public:
    Context(TOpenGLDrawer* drawer, bool white) : fDrawer(drawer), fWhite(white) {}
    TOpenGLDrawer* GetDrawer() override { return fDrawer; }
    bool DrawingOverWhiteSky() override { return fWhite; }
    TOpenGLDrawer* fDrawer;
    bool fWhite;
  };
  drawer.StartDrawing();
  TOpenGLTexture texture;
  LFile file(fScratch.PathTo("Planet Images/cometTail.png"));
  ASSERT_TRUE(texture.Load(file, false));
  // Read after a drawn frame; the direct calls below reuse this length with a width of a tenth of
  // it.
  const double L = fComet->fCometTailLength;
  ASSERT_GT(L, 0.0);
  // White comes second on purpose of the check: the first pass leaves the drawer in kStars, so the
  // second passes only if DrawCometTail changes the state itself.
  for (bool white : {false, true}) {
    Context context(&drawer, white);
    EXPECT_GT(TPlanetDrawer::DrawCometTail(*fComet, L, 0.1 * L, 65536, &texture, *fScene, context), 20);
    EXPECT_EQ(drawer.GetState(), white ? TOpenGLDrawer::kStarsOverWhiteSky : TOpenGLDrawer::kStars);
  }
  // No length, width or brightness: nothing.
  Context context(&drawer, false);
  // Each call zeroes one argument and keeps the others positive, so every one of the three must be
  // enough alone to draw nothing and return 0.
  EXPECT_EQ(TPlanetDrawer::DrawCometTail(*fComet, 0.0, 0.1, 65536, &texture, *fScene, context), 0);
  EXPECT_EQ(TPlanetDrawer::DrawCometTail(*fComet, L, 0.0, 65536, &texture, *fScene, context), 0);
  EXPECT_EQ(TPlanetDrawer::DrawCometTail(*fComet, L, 0.1 * L, 0, &texture, *fScene, context), 0);
  drawer.StopDrawing();
}

TEST(CometHead, FadesAsTheTailGrows) {
  struct Case {
    SInt32 tailPixels;
    SInt16 offset;  // hundredths of a magnitude
  };
  // The offsets match the cube of the length divided by 20 with the fraction dropped: 15 gives
  // 3375 / 20 = 168.75, so 168, and 19 gives 6859 / 20 = 342.95, so 342. Rounding to nearest would
  // fail both of these cases.
  constexpr Case kCases[] = {{0, 0}, {5, 6}, {10, 50}, {15, 168}, {19, 342}};
  for (const Case& c : kCases) EXPECT_EQ(TPlanetDrawer::CometHeadOffset(c.tailPixels), c.offset) << c.tailPixels;
}

}  // namespace
}  // namespace scenetest
