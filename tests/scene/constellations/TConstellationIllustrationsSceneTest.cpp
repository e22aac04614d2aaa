// The constellation illustrations in a sky view over the built data folder: the data
// interface reads the illustration sets of the data folder, and an illustration's anchor
// pixels land on the stars the star layer draws. To see the anchors, Orion's placed picture
// is given a picture of the same size that is black but for a small white dot at each anchor
// pixel (written by the test).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStarOptions.h"
#include "platform/Image.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {
namespace fs = std::filesystem;

namespace {

constexpr long kOrionIndex = 60;  // Orion is constellation 59

TCartesian Direction(double raDegrees, double decDegrees) {
  return TCartesian(std::cos(decDegrees * kRadiansPerDegree) * std::cos(raDegrees * kRadiansPerDegree),
                    std::cos(decDegrees * kRadiansPerDegree) * std::sin(raDegrees * kRadiansPerDegree), std::sin(decDegrees * kRadiansPerDegree));
}

using testsupport::BlackHandler;

struct Anchor {
  double x, y, ra, dec;
};

class IllustrationScene : public SceneTest {
 protected:
  void SetUp() override {
    const fs::path data = testsupport::BuiltDataFolder();
    if (!fs::exists(data / "Resources" / "CoD2" / "0.hex") || !fs::exists(data / "Stars.cvdata") ||
        !fs::exists(data / "Constellation Illustrations" / "Western" / "Placement.txt"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
    fDataFolder = data;
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", data.string());
    SceneTest::SetUp();
    fRegistry->AddLayerHandler(new BlackHandler);
    auto stream = std::make_unique<LFileStream>(LFile((data / "Stars.cvdata").string()));
    stream->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TStarLH::ReadStarCatalogueFile(*fRegistry, stream.get(), nullptr));
    stream.release();
    fRegistry->AddLayerHandler(TConstellationLH::Create());
    fHandler = dynamic_cast<TConstellationLH*>(fRegistry->FindLayerHandler(TConstellationLH::kHandlerID));
    ASSERT_NE(fHandler, nullptr);
    fSituation = NewSituation();
    fLayer = dynamic_cast<TConstellationLayer*>(fSituation->FindLayer(TConstellationLH::kHandlerID));
    fStars = dynamic_cast<TStarLayer*>(fSituation->FindLayer(TStarLayer::kStarLayerID));
    ASSERT_NE(fLayer, nullptr);
    ASSERT_NE(fStars, nullptr);
    fScene = NewScene(fSituation, kSceneWidth, kSceneHeight);
    TConstellationOptions& o = *fLayer->GetConstellationOptions();
    o.fStickFigures.SetBooleanImmediate(false);
    o.fBoundaries.SetBooleanImmediate(false);
    o.SetLabelsOnImmediate(false);
    o.fAutoIdentify.SetBooleanImmediate(false);
    o.fIllustrations.SetBooleanImmediate(true);
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(40.0 * kRadiansPerDegree, 40.0 * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, Direction(83.0, 3.0), false);
  }

  // Orion's line of the shipped placement file.
  std::vector<Anchor> OrionAnchors(std::string& file) {
    std::ifstream in(fDataFolder / "Constellation Illustrations" / "Western" / "Placement.txt");
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      long index = 0;
      int width = 0, height = 0;
      if (!(fields >> index >> file >> width >> height) || index != kOrionIndex) continue;
      std::vector<Anchor> anchors(3);
      for (Anchor& a : anchors) fields >> a.x >> a.y >> a.ra >> a.dec;
      if (fields) return anchors;
    }
    return {};
  }

  using Frame = std::vector<TOpenGLColour>;
  Frame Draw() {
    fScene->RefreshInvalidate();
    fScene->Draw(nullptr);
    Frame frame;
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) frame.push_back(PixelAt(fScene, x, y));
    return frame;
  }
  void ShowStars(bool on) { fStars->GetStarOptions()->SetLayerOnImmediate(on); }
  void ShowIllustrations(bool on) { fLayer->GetConstellationOptions()->fIllustrations.SetBooleanImmediate(on); }

  // The light-weighted centre of what a frame shows within a radius of a point.
  static bool Centroid(const Frame& frame, FPoint near, float radius, FPoint& out) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = int(near.v - radius); y <= int(near.v + radius); ++y)
      for (int x = int(near.h - radius); x <= int(near.h + radius); ++x) {
        if (x < 0 || y < 0 || x >= kSceneWidth || y >= kSceneHeight) continue;
        const TOpenGLColour& c = frame[std::size_t(y) * kSceneWidth + std::size_t(x)];
        const double w = (c.red + c.green + c.blue) / 3.0;
        if (w < 0.05) continue;
        sum += w;
        sx += w * (x + 0.5);
        sy += w * (y + 0.5);
      }
    if (sum <= 0) return false;
    out = FPoint(float(sy / sum), float(sx / sum));
    return true;
  }

  fs::path fDataFolder;
  std::unique_ptr<testsupport::ScopedEnv> fData;
  TConstellationLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TConstellationLayer* fLayer = nullptr;
  TStarLayer* fStars = nullptr;
  TScene* fScene = nullptr;
};

TEST_F(IllustrationScene, TheDataFolderGivesOneSetWithAnIllustrationForOrion) {
  TConstellationDI& data = *fHandler->GetDataInterface();
  EXPECT_EQ(data.CountIllustrationHandlers(), 1);
  ASSERT_NE(data.GetCurrentIllustrations(), nullptr);
  EXPECT_NE(data.GetCurrentIllustrations()->FindImageObject(kOrionIndex), nullptr);
  EXPECT_GE(data.GetCurrentIllustrations()->CountImageObjects(), 80);
}

TEST_F(IllustrationScene, OrionsAnchorPixelsLandOnTheStarsTheStarLayerDraws) {
  std::string file;
  const std::vector<Anchor> anchors = OrionAnchors(file);
  ASSERT_EQ(anchors.size(), 3u);
  // A picture of the shipped one's size, black but for a 3 x 3 white dot at each anchor.
  constexpr int kSide = 512;
  RGBAImage dots;
  dots.width = dots.height = kSide;
  dots.pixels.assign(std::size_t(kSide) * kSide * 4, 0);
  for (std::size_t i = 3; i < dots.pixels.size(); i += 4) dots.pixels[i] = 255;
  for (const Anchor& a : anchors)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = int(a.x) + dx, y = int(a.y) + dy;
        if (x < 0 || y < 0 || x >= kSide || y >= kSide) continue;
        UInt8* p = &dots.pixels[(std::size_t(y) * kSide + x) * 4];
        p[0] = p[1] = p[2] = 255;
      }
  testsupport::ScratchFolder scratch("illustration");
  const std::string path = scratch.PathTo("dots.png");
  ASSERT_TRUE(WritePNG(path, dots));
  TImageObject* orion = fHandler->GetDataInterface()->GetCurrentIllustrations()->FindImageObject(kOrionIndex);
  ASSERT_NE(orion, nullptr);
  orion->SetImageFile(path, kSide, kSide);
  // All three anchors in view: chi1 Ori stands 20 degrees north of the equator.
  fScene->GetProjector()->SetFieldOfView(60.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
  fScene->GetProjector()->SetGazeVector(kJ2000Coordinates, Direction(81.0, 5.0), false);

  ShowIllustrations(false);
  const Frame stars = Draw();
  ShowStars(false);
  ShowIllustrations(true);
  const Frame picture = Draw();

  for (const Anchor& a : anchors) {
    SCOPED_TRACE("anchor at pixel " + std::to_string(a.x) + ", " + std::to_string(a.y));
    FPoint place;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, Direction(a.ra, a.dec), place));
    FPoint star, dot;
    ASSERT_TRUE(Centroid(stars, place, 1.5f, star)) << "the star layer draws the anchor star there";
    ASSERT_TRUE(Centroid(picture, place, 4.0f, dot)) << "the picture's dot is drawn near it";
    // Pixels 9' wide at this field: the dot's centre within a pixel of the star's.
    EXPECT_LT(std::hypot(dot.h - star.h, dot.v - star.v), 1.0f) << "star " << star.h << ", " << star.v << "; dot "
                                                                  << dot.h << ", " << dot.v;
  }
}

// A picture placed by its centre, size and rotation rather than by anchors is drawn by its
// corners: its middle lands on the centre, and marks halfway up and halfway left land on the
// points halfway to the top and left edges, so the picture is neither turned nor mirrored.
TEST_F(IllustrationScene, APicturePlacedByItsCornersLandsWhereTheCornersPutIt) {
  constexpr int kSide = 512;
  struct Mark {
    int x, y;
  } const marks[] = {{256, 256}, {256, 128}, {128, 256}};
  RGBAImage dots;
  dots.width = dots.height = kSide;
  dots.pixels.assign(std::size_t(kSide) * kSide * 4, 0);
  for (std::size_t i = 3; i < dots.pixels.size(); i += 4) dots.pixels[i] = 255;
  for (const Mark& m : marks)
    for (int dy = -2; dy <= 1; ++dy)
      for (int dx = -2; dx <= 1; ++dx) {
        UInt8* p = &dots.pixels[(std::size_t(m.y + dy) * kSide + std::size_t(m.x + dx)) * 4];
        p[0] = p[1] = p[2] = 255;
      }
  testsupport::ScratchFolder scratch("placed");
  const std::string path = scratch.PathTo("dots.png");
  ASSERT_TRUE(WritePNG(path, dots));
  TImageObject* image = fHandler->GetDataInterface()->GetCurrentIllustrations()->FindImageObject(kOrionIndex);
  ASSERT_NE(image, nullptr);
  image->SetImageFile(path, kSide, kSide);
  image->SetCentre(Direction(83.0, 3.0));
  image->SetWidth(8.0 * kRadiansPerDegree);
  image->SetHeight(8.0 * kRadiansPerDegree);
  image->SetAngle(30.0 * kRadiansPerDegree);
  image->CanonicalDescriptionChanged(TCartesian::kPositiveWinding);
  // The picture about twice as large on screen as in its file: its marks not lost to
  // the shrinking.
  fScene->GetProjector()->SetFieldOfView(12.0 * kRadiansPerDegree, 12.0 * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
  ShowStars(false);
  const Frame picture = Draw();

  auto mid = [](const TCartesian& a, const TCartesian& b) {
    TCartesian m;
    m.AssignMidPoint(a, b);
    return m;
  };
  const TCartesian centre = image->GetCentre();
  const TCartesian expected[] = {centre, mid(mid(image->GetCorner(1), image->GetCorner(2)), centre),
                                 mid(mid(image->GetCorner(1), image->GetCorner(3)), centre)};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("mark " + std::to_string(k));
    FPoint place, dot;
    ASSERT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, expected[k], place));
    ASSERT_TRUE(Centroid(picture, place, 5.0f, dot));
    EXPECT_LT(std::hypot(dot.h - place.h, dot.v - place.v), 1.0f)
        << "expected " << place.h << ", " << place.v << "; drawn " << dot.h << ", " << dot.v;
  }
}

// Orion's picture over the stars; written as a PNG when CORVANTIS_SHOT names a path.
TEST_F(IllustrationScene, OrionsIllustrationShowsOverTheStars) {
  const Frame frame = Draw();
  double lit = 0;
  for (const TOpenGLColour& c : frame) lit += c.red + c.green + c.blue > 0.3f;
  ShowIllustrations(false);
  const Frame starsOnly = Draw();
  double starsLit = 0;
  for (const TOpenGLColour& c : starsOnly) starsLit += c.red + c.green + c.blue > 0.3f;
  EXPECT_GT(lit, starsLit + 1000) << "the picture adds its lines to the sky";
  if (const char* shot = std::getenv("CORVANTIS_SHOT"); shot != nullptr) {
    std::vector<UInt8> rgba;
    for (const TOpenGLColour& c : frame)
      for (float v : {c.red, c.green, c.blue, 1.0f}) rgba.push_back(UInt8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
    WritePNG(shot, rgba.data(), kSceneWidth, kSceneHeight);
  }
}

}  // namespace
}  // namespace scenetest
