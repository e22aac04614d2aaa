// The constellation layer in a sky view over the built data folder (its constellation tables,
// its western figures and its star file): figure lines end on the stars the star layer draws,
// boundary corners lie where the projector puts them, names stand centred on their label
// centres, the constellation at the centre of the view is identified as the view turns, and
// a click answers the constellation under it. Pixels are read back from the scene's
// off-screen drawer.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/TLHList.h"
#include "layers/constellations/TAsterism.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/constellations/TConstellationSelection.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TStarLayer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TScenePrintInfo.h"
#include "scene/TScene.h"
#include "scene/TSceneRenderServices.h"
#include "scene/TSceneSelectionServices.h"
#include "scene/TSceneSelections.h"
#include "scene/TSceneToolServices.h"
#include "platform/EventLoop.h"
#include "render/LPane.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/Text.h"

namespace scenetest {
namespace fs = std::filesystem;

namespace {


TCartesian Direction(double raDegrees, double decDegrees) {
  return TCartesian(std::cos(decDegrees * kRadiansPerDegree) * std::cos(raDegrees * kRadiansPerDegree),
                    std::cos(decDegrees * kRadiansPerDegree) * std::sin(raDegrees * kRadiansPerDegree), std::sin(decDegrees * kRadiansPerDegree));
}

// Clears the frame to black under the other layers.
using testsupport::BlackHandler;

class ConstellationScene : public SceneTest {
 protected:
  void SetUp() override {
    const fs::path data = testsupport::BuiltDataFolder();
    if (!fs::exists(data / "Resources" / "CoD2" / "0.hex") || !fs::exists(data / "Stars.cvdata") ||
        !fs::exists(data / "Asterisms" / "Western.txt"))
      GTEST_SKIP() << "the data folder is not built (target corvantis_data)";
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
    Show(false, false, false, false);
  }

  void Show(bool figures, bool boundaries, bool labels, bool identify) {
    TConstellationOptions& o = *fLayer->GetConstellationOptions();
    o.fStickFigures.SetBooleanImmediate(figures);
    o.fBoundaries.SetBooleanImmediate(boundaries);
    o.SetLabelsOnImmediate(labels);
    o.fAutoIdentify.SetBooleanImmediate(identify);
    o.fIllustrations.SetBooleanImmediate(false);
  }

  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = fScene->GetProjector();
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kSceneHeight / kSceneWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }

  FPoint PixelOfJ2000(TCartesian const& direction) {
    FPoint p;
    EXPECT_TRUE(fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, direction, p));
    return p;
  }

  using Frame = std::vector<TOpenGLColour>;
  Frame Draw() {
    fScene->Draw(nullptr);
    Frame frame;
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) frame.push_back(PixelAt(fScene, x, y));
    return frame;
  }
  static TOpenGLColour const& At(Frame const& f, int x, int y) { return f[std::size_t(y) * kSceneWidth + std::size_t(x)]; }
  static float Level(TOpenGLColour const& c) { return std::max({c.red, c.green, c.blue}); }

  TConstellationDI& Data() { return *fHandler->GetDataInterface(); }
  TAsterismGroup* Western() {
    LStr255 name;
    return Data().GetGroupName(Data().GetDefaultGroup(), name, nullptr);
  }

  std::unique_ptr<testsupport::ScopedEnv> fData;
  TConstellationLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TConstellationLayer* fLayer = nullptr;
  TStarLayer* fStars = nullptr;
  TScene* fScene = nullptr;
};


// The light-weighted centre of what a frame shows within a radius of a point (x right, y
// down); false when nothing is lit there.
bool Centroid(std::vector<TOpenGLColour> const& frame, FPoint near, float radius, FPoint& out) {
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

TEST_F(ConstellationScene, FigureLinesEndOnTheStarsTheStarLayerDraws) {
  TAsterismGroup* western = Western();
  ASSERT_NE(western, nullptr);
  const Constellation orion = Data().WhichConstellation(Direction(84.0, 0.0));
  TAsterism* figure = western->GetAsterismFromConstellation(orion);
  ASSERT_NE(figure, nullptr);
  Aim(Direction(84.0, 0.0), 40.0);
  const Frame stars = Draw();
  // Each line of Orion's figure alone in a group of its own, so that no other line meets
  // its ends: one group file a line, written as the program writes them.
  testsupport::ScratchFolder folder("figures");
  std::vector<std::string> groups;
  for (const auto& line : figure->GetLines()) {
    TValueList list(1, 2);
    const std::string group = "Orion line " + std::to_string(groups.size() + 1);
    LStr255 first, second;
    line->First().GetFullDescriptor(first);
    line->Second().GetFullDescriptor(second);
    list.Set(LStr255("GroupName"), group, 1);
    list.Set(LStr255("1Name"), std::string("Line"), 1);
    list.Set(LStr255("1Constellation"), std::string("100"), 1);
    list.Set(LStr255("1Line1"), "Stars," + Text(first) + "," + Text(second), 1);
    list.WriteToFile(LFile((folder.Path() / (group + ".txt")).string()));
    groups.push_back(group);
  }
  ASSERT_EQ(Data().AddAsterismsFromFolder(folder.Path().string()), int(groups.size()));
  Show(true, false, false, false);

  int checked = 0;
  for (std::size_t k = 0; k < groups.size(); ++k) {
    const auto& line = figure->GetLines()[k];
    TCartesian a, b;
    ASSERT_TRUE(line->First().GetUnitVector(a));
    ASSERT_TRUE(line->Second().GetUnitVector(b));
    const FPoint pa = PixelOfJ2000(a), pb = PixelOfJ2000(b);
    if (std::min({pa.h, pb.h, pa.v, pb.v}) < 8 || std::max(pa.h, pb.h) > kSceneWidth - 8 ||
        std::max(pa.v, pb.v) > kSceneHeight - 8 || std::hypot(pb.h - pa.h, pb.v - pa.v) < 20)
      continue;
    SCOPED_TRACE(line->First().GetName() + " - " + line->Second().GetName());
    fLayer->GetConstellationOptions()->fShownGroup = Data().GetGroupCommand(LStr255(groups[k].c_str()));
    const Frame both = Draw();
    // The stars are drawn at their catalogue places (a neighbour's light would pull a
    // centroid aside, so the places themselves are the reference).
    FPoint sa = pa, sb = pb, seen;
    ASSERT_TRUE(Centroid(stars, pa, 1.0f, seen)) << "the star layer draws the first star there";
    ASSERT_TRUE(Centroid(stars, pb, 1.0f, seen)) << "the star layer draws the second star there";
    // The line's own pixels (where the stick colour's blue was added to the stars), measured
    // along it from the first star.
    const float length = std::hypot(sb.h - sa.h, sb.v - sa.v);
    const float ux = (sb.h - sa.h) / length, uy = (sb.v - sa.v) / length;
    float first = 1e9f, last = -1e9f, farthest = 0.0f;
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) {
        if (At(both, x, y).blue < At(stars, x, y).blue + 0.15f) continue;
        const float dx = x + 0.5f - sa.h, dy = y + 0.5f - sa.v;
        const float along = dx * ux + dy * uy;
        first = std::min(first, along);
        last = std::max(last, along);
        farthest = std::max(farthest, std::fabs(-dx * uy + dy * ux));
      }
    // A star's saturated disc hides the line over it, so the line shows from the disc's
    // edge on; it never reaches past the star's centre by more than a pixel.
    EXPECT_GE(first, -1.0f) << "the line starts on the first star";
    EXPECT_LE(first, 3.0f) << "the line starts on the first star";
    EXPECT_LE(last, length + 1.0f) << "the line ends on the second star";
    EXPECT_GE(last, length - 3.0f) << "the line ends on the second star";
    EXPECT_LT(farthest, 1.5f) << "on the axis through both stars ";
    ++checked;
  }
  EXPECT_GE(checked, 5) << "Orion's figure lies in view";
}

TEST_F(ConstellationScene, BoundaryCornersLieWhereTheProjectorPutsThem) {
  // Every corner of Orion's boundary in turn at the centre of a narrow view: the corner is
  // lit, and the edges leave it along their own directions.
  const Constellation orion = Data().WhichConstellation(Direction(84.0, 0.0));
  const std::vector<TCartesian> polygon = Data().GetBoundary(orion);
  ASSERT_GT(polygon.size(), 4u);
  Show(false, true, false, false);
  int checked = 0;
  for (std::size_t k = 0; k < polygon.size(); k += 3) {
    const TCartesian corner = TConstellationDI::B1875ToJ2000(polygon[k]);
    const TCartesian next = TConstellationDI::B1875ToJ2000(polygon[(k + 1) % polygon.size()]);
    const TCartesian previous = TConstellationDI::B1875ToJ2000(polygon[(k + polygon.size() - 1) % polygon.size()]);
    Aim(TCartesian(corner.x + 0.001, corner.y + 0.002, corner.z - 0.0015), 10.0);
    const Frame frame = Draw();
    const FPoint p = PixelOfJ2000(corner);
    SCOPED_TRACE(k);
    float atCorner = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) atCorner = std::max(atCorner, Level(At(frame, int(p.h) + dx, int(p.v) + dy)));
    EXPECT_GT(atCorner, 0.05f) << "a boundary passes the corner";
    // Six pixels from the corner along each edge the line is lit too.
    for (TCartesian const* other : {&next, &previous}) {
      const FPoint q = PixelOfJ2000(*other);
      const float d = std::hypot(q.h - p.h, q.v - p.v);
      if (d < 12) continue;
      const float x = p.h + 6 * (q.h - p.h) / d, y = p.v + 6 * (q.v - p.v) / d;
      float lit = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) lit = std::max(lit, Level(At(frame, int(x) + dx, int(y) + dy)));
      EXPECT_GT(lit, 0.05f);
    }
    ++checked;
  }
  EXPECT_GT(checked, 2);
}

TEST_F(ConstellationScene, NamesStandCentredOnTheirLabelCentres) {
  TAsterismGroup* western = Western();
  ASSERT_NE(western, nullptr);
  Aim(Direction(84.0, 0.0), 60.0);
  const Frame none = Draw();
  Show(false, false, true, false);
  const Frame labels = Draw();
  int checked = 0;
    for (const auto& asterism : western->GetAsterisms()) {
    FPoint p;
    if (!fScene->GetProjector()->CoordSphere2Window(kJ2000Coordinates, asterism->GetCentre(), p)) continue;
    if (p.h < 100 || p.h > kSceneWidth - 100 || p.v < 30 || p.v > kSceneHeight - 20) continue;
    SCOPED_TRACE(asterism->EnglishName());
    // The text's pixels in a band over the centre (the text stands on it), with the stars
    // of the plain frame taken away: their horizontal middle is the centre.
    double sum = 0, sx = 0;
    for (int y = int(p.v) - 24; y <= int(p.v) + 4; ++y)
      for (int x = int(p.h) - 60; x <= int(p.h) + 60; ++x) {
        const float added = Level(At(labels, x, y)) - Level(At(none, x, y));
        if (added < 0.2f) continue;
        sum += 1;
        sx += x + 0.5;
      }
    ASSERT_GT(sum, 10) << "the name is written there";
    EXPECT_NEAR(sx / sum, p.h, 8.0) << "and centred on it";
    ++checked;
  }
  EXPECT_GE(checked, 1);
}

TEST_F(ConstellationScene, TheConstellationAtTheCentreIsIdentifiedAsTheViewTurns) {
  Show(false, false, false, true);
  const Constellation orion = Data().WhichConstellation(Direction(84.0, 0.0));
  const Constellation gemini = Data().WhichConstellation(Direction(110.0, 22.0));
  ASSERT_NE(orion, gemini);
  Aim(Direction(84.0, 0.0), 30.0);
  for (int i = 0; i < 15; ++i) Draw();
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({orion}));
  EXPECT_FALSE(fScene->NeedsFullRedraw()) << "all fifteen agree: no frame asked for";
  Aim(Direction(110.0, 22.0), 30.0);
  Draw();
  // Newly at the centre and not yet the majority: drawn first, the old one after it.
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({gemini, orion}));
  // With time stopped, only the layer's own request brings the frames that let the old one go.
  EXPECT_TRUE(fScene->NeedsFullRedraw());
  for (int i = 0; i < 7; ++i) Draw();
  // Eight of fifteen frames: now drawn last, over the old one.
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({orion, gemini}));
  for (int i = 0; i < 6; ++i) Draw();
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({orion, gemini})) << "14 frames";
  EXPECT_TRUE(fScene->NeedsFullRedraw()) << "14 of 15 agree: below 95 %";
  Draw();
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({gemini})) << "gone after 15";
  EXPECT_FALSE(fScene->NeedsFullRedraw());
}

// A picture of the view shows the constellation at the centre alone, and leaves the history
// agreeing on it.
TEST_F(ConstellationScene, APictureOfTheViewIdentifiesOnlyTheCentresConstellation) {
  Show(false, false, false, true);
  const Constellation orion = Data().WhichConstellation(Direction(84.0, 0.0));
  const Constellation gemini = Data().WhichConstellation(Direction(110.0, 22.0));
  Aim(Direction(84.0, 0.0), 30.0);
  for (int i = 0; i < 15; ++i) Draw();
  Aim(Direction(110.0, 22.0), 30.0);
  Draw();
  ASSERT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({gemini, orion}));
  PicHandle picture = fScene->MakePictureHandle(0);
  ASSERT_NE(picture, nullptr);
  UPicture::DisposePicture(picture);
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({gemini}));
  Draw();
  EXPECT_EQ(fLayer->GetLastIdentified(), std::vector<Constellation>({gemini})) << "the history agrees since";
}

TEST_F(ConstellationScene, AClickAnswersTheConstellationUnderIt) {
  Show(true, false, false, false);
  Aim(Direction(84.0, 0.0), 60.0);
  Draw();
  const Constellation orion = Data().WhichConstellation(Direction(84.0, 0.0));
  std::unique_ptr<TSelection> picked(fLayer->GetClosest(fScene, PixelOfJ2000(Direction(84.0, 0.0)), 0.01, 0));
  auto* selection = dynamic_cast<TConstellationSelection*>(picked.get());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->GetConstellation(), orion);
  ASSERT_NE(selection->GetAsterism(), nullptr) << "with the western figure";
  EXPECT_EQ(selection->GetAsterism()->GetConstellation(), orion);
  LStr255 name;
  selection->GetEnglishName(name);
  EXPECT_EQ(ToStdString(name), "Orion");
}


// The constellation selector tool, as the user chooses it from the tool pop-up: a click
// selects the constellation that holds the point, even on a bright star, and a second click
// on it takes it away again. The arrow at the same point picks the star.
class ConstellationSelector : public ConstellationScene {
 protected:
  void SetUp() override {
    ConstellationScene::SetUp();
    if (IsSkipped()) return;
    // The program's own selection services, as the program installs them at start.
    TSceneSelectionServices::Install();
    TScene::SwitchActiveScene(fScene);
  }
  void TearDown() override {
    TSceneToolServices::Get().SetCurrentTool(TScene::kArrowTool);
    // The scenes go first: their picks are deleted through the services that made them.
    ConstellationScene::TearDown();
    TSceneSelections::Set(nullptr);
  }
};

TEST_F(ConstellationSelector, SelectsTheConstellationUnderAClickAndASecondClickDeselectsIt) {
  Show(true, false, false, false);
  Aim(Direction(84.0, 0.0), 60.0);
  Draw();
  const TCartesian betelgeuse = Direction(88.7929, 7.4071);  // J2000, the catalogue's place
  const FPoint onTheStar = PixelOfJ2000(betelgeuse);
  const auto click = [&] {
    Draw();
    LPane::sClickCount = 1;  // two single clicks, far enough apart
    SMouseDownEvent press;
    press.whereLocal = Point{SInt16(std::lround(onTheStar.v)), SInt16(std::lround(onTheStar.h))};
    press.wherePort = press.whereLocal;
    press.macEvent.what = mouseDown;
    press.macEvent.when = TickCount();
    fScene->ClickSelf(press);
  };
  struct Case {
    TScene::ToolSelectionT tool;
    bool constellation;  // what the first click selects: the constellation, or a star
  };
  for (const Case c : {Case{TScene::kConstellationTool, true}, Case{TScene::kArrowTool, false}}) {
    SCOPED_TRACE(int(c.tool));
    TSituation::RemoveAllSelectionsFromAllSituations();
    TSceneToolServices::Get().SetCurrentTool(c.tool);
    click();
    auto* picked = dynamic_cast<TConstellationSelection*>(fSituation->GetSelected());
    EXPECT_EQ(picked != nullptr, c.constellation);
    if (!c.constellation) continue;
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->GetLayerID(), TConstellationLH::kHandlerID) << "it belongs to the constellation layer";
    LStr255 name;
    picked->GetEnglishName(name);
    EXPECT_EQ(ToStdString(name), "Orion");
    click();
    EXPECT_EQ(fSituation->GetNumberOfSelections(), 0) << "the second click deselects it";
  }
}

// What the info panel and the common-name labels show of a constellation picked with the
// selector: its popular name, from the names the data folder's figures carry.
TEST_F(ConstellationSelector, APickedConstellationCarriesItsCommonName) {
  struct Case {
    double ra, dec;  // a point inside the constellation, J2000 degrees
    const char* name;
    const char* common;
  };
  constexpr Case kCases[] = {
      {25.0, -10.0, "Cetus", "Whale"}, {300.0, 10.0, "Aquila", "Eagle"}, {165.0, 56.0, "Ursa Major", "Great Bear"}};
  TSceneToolServices::Get().SetCurrentTool(TScene::kConstellationTool);
  for (const Case& c : kCases) {
    TSituation::RemoveAllSelectionsFromAllSituations();
    Aim(Direction(c.ra, c.dec), 60.0);
    Draw();
    const FPoint where = PixelOfJ2000(Direction(c.ra, c.dec));
    SMouseDownEvent press;
    press.whereLocal = Point{SInt16(std::lround(where.v)), SInt16(std::lround(where.h))};
    press.wherePort = press.whereLocal;
    press.macEvent.what = mouseDown;
    press.macEvent.when = TickCount();
    LPane::sClickCount = 1;
    fScene->ClickSelf(press);
    auto* picked = dynamic_cast<TConstellationSelection*>(fSituation->GetSelected());
    ASSERT_NE(picked, nullptr) << c.name;
    LStr255 name, common;
    picked->GetEnglishName(name);
    picked->GetTranslatedCommonName(common);
    EXPECT_EQ(ToStdString(name), c.name);
    EXPECT_EQ(ToStdString(common), c.common);
  }
}

// The scene's own drawing services, but printing at a scale, in colour or not.
class PrintingServices : public TSceneRenderServices, public TScenePrintInfo {
 public:
  PrintingServices(double scale, bool colour) : fScale(scale), fColour(colour) { TSkyDrawingServices::Set(this); }
  ~PrintingServices() override { TSceneRenderServices::Install(); }
  TScenePrintInfo const* GetPrintInfo(TScene*) override { return this; }
  bool IsPrinting() const override { return true; }
  double GetPrintScale() const override { return fScale; }
  bool IsPrintingInColour() const override { return fColour; }
  double fScale;
  bool fColour;
};

TEST_F(ConstellationScene, PrintoutsWidenFiguresAndBoundariesAndBlackAndWhiteOnesDrawThemBlack) {
  Aim(Direction(84.0, 0.0), 60.0);
  const auto LitCount = [&](Frame const& frame) {
    int n = 0;
    for (TOpenGLColour const& c : frame)
      if (Level(c) > 0.1f) ++n;
    return n;
  };
  // What figures and boundaries add to the stars (which a printout draws larger).
  const auto Added = [&] {
    Show(false, false, false, false);
    const int stars = LitCount(Draw());
    Show(true, true, false, false);
    return LitCount(Draw()) - stars;
  };
  const int screen = Added();
  ASSERT_GT(screen, 500);
  int printed = 0;
  {
    // 300 dots an inch: figure pens of 2 and boundary pens of 2.5 screen pixels.
    PrintingServices printing(300.0 / 72.0, true);
    printed = Added();
  }
  EXPECT_GT(printed, 1.15 * screen) << "wider lines (antialiased edges count either way)";
  {
    PrintingServices blackAndWhite(300.0 / 72.0, false);
    EXPECT_LT(Added(), screen / 20) << "black lines over the black sky";
    // Names keep their colour.
    Show(false, false, false, false);
    const int stars = LitCount(Draw());
    Show(false, false, true, false);
    EXPECT_GT(LitCount(Draw()) - stars, 200);
  }
}

}  // namespace
}  // namespace scenetest
