// The continent outlines in a sky view, made as the program makes them: the handler from the
// layer file of the built data folder, its faces read from there, the "ContinentOutlines"
// program of the data folder's shaders, and the real Earth of the planets' data files. The
// outlines are fixed to the Earth: from a coastal place the zenith stays on a coastline at
// every hour, while against the stars the outlines turn a quarter of a circle of right
// ascension in six sidereal hours.
//
// Coastline places: Cape Town's shore (Table Bay) lies within a few hundred metres of
// 33.92 S, 18.42 E; the middle of the Sahara at 23 N, 12 E is more than 900 km from any sea.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/TLayerServices.h"
#include "layers/guides/ContinentOutlineFaces.h"
#include "layers/guides/TContinentOutlinesDI.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "layers/guides/TContinentOutlinesLayer.h"
#include "layers/guides/TContinentOutlinesOptions.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "projection/ProjectionMessages.h"
#include "projection/TProjector.h"
#include "render/TGLSLObject.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

// A sidereal day in days of universal time (IERS: the ratio of UT1 to sidereal time).
constexpr double kSiderealDay = 0.99726956633;
constexpr double kJD = 2461023.5;  // 2025 December 21, 0h UT

struct Site {
  const char* name;
  double latitude, longitude;  // degrees, geodetic, east positive
};
constexpr Site kCapeTown{"Cape Town", -33.9249, 18.4241};
constexpr Site kSahara{"central Sahara", 23.0, 12.0};

// Answers yes for the outlines, as the editions that have them do.
class OutlinesEdition : public TLayerServices {
 public:
  bool AllowContinentOutlines() override { return true; }
};

// Clears the view to black first in every frame, as the sky background does.
class ClearingLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};
class ClearingHandler : public TLayerHandler {
 public:
  ClearingHandler() : TLayerHandler(900, 900) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new ClearingLayer(situation, this); }
};

// Counts the GL calls that start a drawing: immediate-mode batches and array draws.
int sDrawCalls = 0;
PFNGLBEGINPROC sRealBegin = nullptr;
PFNGLDRAWARRAYSPROC sRealDrawArrays = nullptr;
PFNGLDRAWELEMENTSPROC sRealDrawElements = nullptr;
void GLAPIENTRY CountingBegin(GLenum mode) {
  ++sDrawCalls;
  sRealBegin(mode);
}
void GLAPIENTRY CountingDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ++sDrawCalls;
  sRealDrawArrays(mode, first, count);
}
void GLAPIENTRY CountingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
  ++sDrawCalls;
  sRealDrawElements(mode, count, type, indices);
}

// An RGBA frame read back from a scene, top row first.
struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // An outline pixel: the white outlines over the black sky.
  bool Lit(int x, int y) const { return rgba[(std::size_t(height - 1 - y) * width + x) * 4] > 60; }
};

class ContinentOutlinesInTheSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fWindow->ResizeFrameTo(1100, 800, false);
    if (!testsupport::PlanetsDataFolder::IsBuilt({"/Planets.ssd", "/Continent Outlines.txt"})) return;
    // The registry asks the hardware about GLSL while it reads the layer file: a context of
    // the share group is current then, as the program's is.
    fContext = GLContext::OpenOffscreen(16, 16, GLPixelFormat());
    if (fContext == nullptr || !TGLSLObject::DoesHardwareSupportGLSL()) return;
    TLayerServices::Set(new OutlinesEdition);
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry, [](TLayerHandlerFactories& factories) {
      factories.fLayerFiles[TLayerHandlerFactories::kContinentOutlinesLayerFile] =
          &TContinentOutlinesLH::CreateFromLayerFile;
    });
    fPlanets->Install();
    fRegistry->AddLayerHandler(new ClearingHandler);
    fHandler = dynamic_cast<TContinentOutlinesLH*>(fRegistry->FindLayerHandler(kContinentOutlinesID));
    fReady = fHandler != nullptr;
  }
  void TearDown() override {
    SceneTest::TearDown();
    if (fPlanets) fPlanets->Finish();
    TLayerServices::Set(nullptr);
    fContext.reset();
  }

  // A scene whose observer stands at the place at the Julian date (UT), looking at the
  // zenith with `pixelsPerDegree`, the outlines on at once and fully faded in.
  TScene* SceneAt(const Site& place, double julianDate, double pixelsPerDegree, SInt16 width = 400,
                  SInt16 height = 300) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(place.longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(place.latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(0.0, false);
    situation->SetLocation(location, false, false);
    TScene* scene = NewScene(situation, width, height);
    situation->GetTime()->SetJulianDate(julianDate);
    scene->GetProjector()->SetPixelsPerRadian(pixelsPerDegree / kRadiansPerDegree);
    scene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(0.02, 0.0, 1.0), false);
    Outlines(situation)->GetContinentOutlinesOptions()->SetLayerOnImmediate(true);
    return scene;
  }
  TContinentOutlinesLayer* Outlines(TSituation* situation) {
    return dynamic_cast<TContinentOutlinesLayer*>(situation->FindLayer(kContinentOutlinesID));
  }

  Frame Draw(TScene* scene) {
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    Frame frame;
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour first(0, 0, 0, 0);
    drawer.GetPixel(0, 0, first);  // selects the pane's buffer for reading
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    frame.width = viewport[2];
    frame.height = viewport[3];
    frame.rgba.resize(std::size_t(frame.width) * frame.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    drawer.StopDrawing();
    return frame;
  }

  // The distance in pixels from the frame's centre to the nearest outline pixel; a large
  // number when there is none.
  static double NearestOutline(const Frame& frame) {
    double best = 1e9;
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        if (frame.Lit(x, y)) best = std::min(best, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
    return best;
  }
  static int LitCount(const Frame& frame) {
    int lit = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) lit += frame.Lit(x, y);
    return lit;
  }
  // Pixels lit in one frame and not within a pixel of a lit one in the other, both ways.
  static int Mismatches(const Frame& a, const Frame& b) {
    auto near = [](const Frame& f, int x, int y) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int u = x + dx, v = y + dy;
          if (u >= 0 && v >= 0 && u < f.width && v < f.height && f.Lit(u, v)) return true;
        }
      return false;
    };
    int count = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (a.Lit(x, y) && !near(b, x, y)) ++count;
        if (b.Lit(x, y) && !near(a, x, y)) ++count;
      }
    return count;
  }

  std::unique_ptr<GLContext> fContext;
  TContinentOutlinesLH* fHandler = nullptr;
  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

#define SKIP_UNLESS_READY() \
  if (!fReady) GTEST_SKIP() << "needs the built data folder (target corvantis_data) and GLSL"

TEST_F(ContinentOutlinesInTheSky, TheLayerFileMakesTheHandlerWithItsCommandAndFaces) {
  SKIP_UNLESS_READY();
  EXPECT_EQ(fHandler->GetDrawingOrder(), 2200);
  EXPECT_NE(fHandler->GetLayerCommand(), 0);
  EXPECT_EQ(fHandler->GetData()->GetImageRootDirectory(), "/Continent Outlines/C01");
}

TEST_F(ContinentOutlinesInTheSky, TheZenithOfCapeTownLiesOnACoastlineAtEveryHour) {
  SKIP_UNLESS_READY();
  // 100 pixels a degree: a fifth of a degree is 20 pixels.
  for (int hour = 0; hour < 24; hour += 3) {
    TScene* scene = SceneAt(kCapeTown, kJD + hour / 24.0, 100.0);
    const double nearest = NearestOutline(Draw(scene));
    EXPECT_LT(nearest, 20.0) << "at " << hour << " h UT";
  }
}

TEST_F(ContinentOutlinesInTheSky, NoCoastlineIsDrawnAboveTheMiddleOfTheSahara) {
  SKIP_UNLESS_READY();
  // 400 x 300 pixels at 40 a degree: the 10 x 7.5 degrees round the zenith hold no coast.
  TScene* scene = SceneAt(kSahara, kJD, 40.0);
  EXPECT_EQ(LitCount(Draw(scene)), 0);
}

TEST_F(ContinentOutlinesInTheSky, AgainstTheStarsTheOutlinesTurnAQuarterOfRightAscensionInSixSiderealHours) {
  SKIP_UNLESS_READY();
  // A 40-degree view 20 degrees from Cape Town's zenith, held on a direction of the sky.
  TScene* scene = SceneAt(kCapeTown, kJD, 10.0);
  TProjector* projector = scene->GetProjector();
  const double alt = 70.0 * kRadiansPerDegree, az = 300.0 * kRadiansPerDegree;
  projector->SetGazeVector(kLocalCoordinates, TCartesian(std::cos(alt) * std::cos(az), -std::cos(alt) * std::sin(az),
                                                         std::sin(alt)),
                           false);
  scene->Draw(nullptr);
  TCartesian sky;
  projector->GetGazeVector(kJNowCoordinates, sky);
  const Frame before = Draw(scene);
  ASSERT_GT(LitCount(before), 200);

  // Six sidereal hours on, the same direction of the sky shows other outlines...
  scene->GetSituation()->GetTime()->SetJulianDate(kJD + 0.25 * kSiderealDay);
  projector->SetGazeVector(kJNowCoordinates, sky, false);
  const Frame sameStars = Draw(scene);
  // ...and the direction 90 degrees further east in right ascension shows the first ones.
  const TCartesian east(-sky.y, sky.x, sky.z);
  projector->SetGazeVector(kJNowCoordinates, east, false);
  const Frame turned = Draw(scene);

  const int lit = LitCount(before);

  EXPECT_LT(Mismatches(before, turned), lit / 20) << "lit " << lit;
  EXPECT_GT(Mismatches(before, sameStars), lit / 2) << "lit " << lit;
}

TEST_F(ContinentOutlinesInTheSky, AFrameDrawsOneQuadrilateral) {
  SKIP_UNLESS_READY();
  TScene* scene = SceneAt(kCapeTown, kJD, 100.0);
  Draw(scene);  // the GL entry points are resolved by now
  TContinentOutlinesLayer* layer = Outlines(scene->GetSituation());
  ASSERT_NE(layer, nullptr);
  sRealBegin = epoxy_glBegin;
  sRealDrawArrays = epoxy_glDrawArrays;
  sRealDrawElements = epoxy_glDrawElements;
  epoxy_glBegin = &CountingBegin;
  epoxy_glDrawArrays = &CountingDrawArrays;
  epoxy_glDrawElements = &CountingDrawElements;
  sDrawCalls = 0;
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  layer->DrawLayer(scene, VRect(0, 0, 300, 400), 0);
  drawer.StopDrawing();
  epoxy_glBegin = sRealBegin;
  epoxy_glDrawArrays = sRealDrawArrays;
  epoxy_glDrawElements = sRealDrawElements;
  EXPECT_EQ(sDrawCalls, 1);
}

TEST_F(ContinentOutlinesInTheSky, TheFacesAreReadOnceAndNotAgainWhileDrawing) {
  SKIP_UNLESS_READY();
  testsupport::ScratchFolder scratch("outlines");
  const std::string built = testsupport::BuiltDataFolder() + "/Continent Outlines/C01";
  std::filesystem::copy(built, scratch.Path() / "C01");
  TScene* scene = SceneAt(kCapeTown, kJD, 100.0);
  Draw(scene);
  fHandler->GetData()->InitializeFromFolder(scratch.PathTo("C01"));
  std::filesystem::remove_all(scratch.Path() / "C01");
  for (int f = 0; f < 6; ++f) EXPECT_TRUE(fHandler->GetData()->IsFaceLoaded(f)) << f;
  // The files are gone: what is drawn comes from the faces read before.
  EXPECT_LT(NearestOutline(Draw(scene)), 20.0);
}

// Outside input: a face file that is missing, damaged, cut short, not square or larger
// than any face is left empty, with the reason in the OpenGL log for those that exist.
TEST_F(ContinentOutlinesInTheSky, BadFacesAreRefusedWithTheirReasonAndTheOthersStillLoad) {
  SKIP_UNLESS_READY();
  TScene* scene = SceneAt(kCapeTown, kJD, 100.0);
  Draw(scene);
  testsupport::ScratchFolder scratch("outlines");
  const std::string built = testsupport::BuiltDataFolder() + "/Continent Outlines/C01/";
  const std::filesystem::path folder = scratch.Path() / "C01";
  std::filesystem::copy(built, folder);
  auto face = [&](int f) { return (folder / (continent_outlines::FaceTileName(f) + ".png")).string(); };
  // 0: missing.
  std::filesystem::remove(face(0));
  // 1: not an image.
  { std::ofstream(face(1), std::ios::binary) << "not a PNG at all"; }
  // 2: cut to its first 300 bytes.
  std::filesystem::resize_file(face(2), 300);
  // 3: 64 x 32 pixels.
  RGBAImage wide;
  wide.width = 64;
  wide.height = 32;
  wide.pixels.assign(std::size_t(64) * 32 * 4, 255);
  ASSERT_TRUE(WritePNG(face(3), wide));
  // 5: 8192 x 8192 pixels (a plain white image compresses to a small file).
  RGBAImage huge;
  huge.width = huge.height = 8192;
  huge.pixels.assign(std::size_t(8192) * 8192 * 4, 255);
  ASSERT_TRUE(WritePNG(face(5), huge));
  huge.pixels = {};

  const std::string log = TOpenGLDrawer::GetOpenGLInitLogPath();
  ASSERT_FALSE(log.empty());
  std::filesystem::remove(log);
  TContinentOutlinesDI data;
  data.SetImageExtension("png");
  data.InitializeFromFolder(folder.string());
  for (int f : {0, 1, 2, 3, 5}) EXPECT_FALSE(data.IsFaceLoaded(f)) << f;
  EXPECT_TRUE(data.IsFaceLoaded(4));
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* reason : {"face 1 refused: not a readable image", "face 2 refused: its image could not be read",
                             "face 3 refused: not square", "face 5 refused: larger than the largest face"})
    EXPECT_NE(text.find(reason), std::string::npos) << reason << "\n" << text;
  EXPECT_EQ(text.find("face 0 refused"), std::string::npos);
}

// The layer command, as the view menu's item sends it: the outlines fade in after it.
TEST_F(ContinentOutlinesInTheSky, TheLayerCommandShowsTheOutlines) {
  SKIP_UNLESS_READY();
  TScene* scene = SceneAt(kCapeTown, kJD, 10.0, 640, 480);
  TSituation* situation = scene->GetSituation();
  TContinentOutlinesOptions* options = Outlines(situation)->GetContinentOutlinesOptions();
  options->SetLayerOnImmediate(false);
  EXPECT_EQ(LitCount(Draw(scene)), 0);
  ASSERT_TRUE(situation->ObeyCommand(fHandler->GetLayerCommand(), nullptr));
  EXPECT_TRUE(options->GetLayerOn());
  // The fade runs on the clock: draw until it is done (a few seconds at most).
  const auto start = std::chrono::steady_clock::now();
  while (options->GetLayerOnFadeLevel() < 1.0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
    scene->Draw(nullptr);
  const Frame frame = Draw(scene);
  EXPECT_GT(LitCount(frame), 200);
  // A picture of it when asked for one (CORVANTIS_SHOT, a PNG path).
  if (const char* shot = std::getenv("CORVANTIS_SHOT"); shot != nullptr)
    WritePNG(shot, frame.rgba.data(), frame.width, frame.height, RowOrder::BottomFirst);
}

// A large view (1024 x 768) of Cape Town's sky, drawn frame after frame: nothing of the
// outlines with the layer off, and with it on the same outlines in every frame, the frames
// after the first drawing nothing more or less.
TEST_F(ContinentOutlinesInTheSky, ALargeViewDrawsTheOutlinesOnlyWithTheLayerAndTheSameInEveryFrame) {
  SKIP_UNLESS_READY();
  TScene* scene = SceneAt(kCapeTown, kJD, 12.0, 1024, 768);
  TContinentOutlinesOptions* options = Outlines(scene->GetSituation())->GetContinentOutlinesOptions();
  options->SetLayerOnImmediate(false);
  // Without the outlines only what else the sky holds is lit (a small body's dot or two),
  // the same in every frame.
  const int without = LitCount(Draw(scene));
  EXPECT_LT(without, 50);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LitCount(Draw(scene)), without) << "frame " << i;
  options->SetLayerOnImmediate(true);
  const Frame first = Draw(scene);
  EXPECT_GT(LitCount(first), without + 1000);
  for (int i = 0; i < 3; ++i) {
    const Frame again = Draw(scene);
    ASSERT_EQ(again.rgba.size(), first.rgba.size());
    EXPECT_TRUE(again.rgba == first.rgba) << "frame " << i + 1;
  }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

// Notes the texture unit that a layer drawn after the outlines finds active: the panes,
// pictures and texts drawn later bind their textures on unit 0.
GLint sUnitSeenAfter = 0;
class UnitProbeLayer : public TLayer {
 public:
  using TLayer::TLayer;
  void DrawLayer(TScene*, const VRect&, unsigned char) override { glGetIntegerv(GL_ACTIVE_TEXTURE, &sUnitSeenAfter); }
};
class UnitProbeHandler : public TLayerHandler {
 public:
  UnitProbeHandler() : TLayerHandler(9900, 9900) {}
  TLayer* CreateNewLayer(TSituation* situation) override { return new UnitProbeLayer(situation, this); }
};

TEST_F(ContinentOutlinesInTheSky, WhatIsDrawnAfterTheOutlinesFindsTheFirstTextureUnitActive) {
  SKIP_UNLESS_READY();
  fRegistry->AddLayerHandler(new UnitProbeHandler);
  TScene* scene = SceneAt(kCapeTown, kJD, 100.0);
  sUnitSeenAfter = 0;
  const Frame frame = Draw(scene);
  ASSERT_GT(LitCount(frame), 0) << "the outlines were drawn";
  EXPECT_EQ(sUnitSeenAfter, GL_TEXTURE0);
}

// The dome editions draw the outlines with the dome program, through their fisheye view.
class ContinentOutlinesOnTheDome : public ContinentOutlinesInTheSky {
 protected:
  void SetUp() override {
    // The installed profile is the program's to delete.
    auto* edition = new TestEdition;
    edition->fDome = true;
    TProduct::SetProduct(edition);
    ContinentOutlinesInTheSky::SetUp();
  }
};

TEST_F(ContinentOutlinesOnTheDome, TheZenithOfCapeTownLiesOnACoastlineInTheFisheyeAndTheFlatView) {
  SKIP_UNLESS_READY();
  for (const bool fisheye : {false, true}) {
    SCOPED_TRACE(fisheye ? "fisheye" : "flat");
    TScene* scene = SceneAt(kCapeTown, kJD, 100.0);
    if (fisheye) {
      scene->SetProjection(cmd_ProjectionFisheye, 90.0 * kRadiansPerDegree, 0.0, 4.0 * kRadiansPerDegree, 3.0 * kRadiansPerDegree);
      scene->GetProjector()->SetPixelsPerRadian(100.0 / kRadiansPerDegree);
      scene->GetProjector()->SetGazeVector(kLocalCoordinates, TCartesian(0.02, 0.0, 1.0), false);
    }
    const Frame frame = Draw(scene);
    EXPECT_GT(LitCount(frame), 0);
    EXPECT_LT(NearestOutline(frame), 20.0);
  }
}

}  // namespace
}  // namespace scenetest
