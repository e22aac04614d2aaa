// The all-sky image in a sky view (the fixture, its test image and the ephemeris it is
// checked against: tests/scene/allsky/AllSkySceneFixture.h).

#include "tests/scene/allsky/AllSkySceneFixture.h"

namespace scenetest {
namespace {

#define SKIP_UNLESS_READY() \
  if (!fReady) GTEST_SKIP() << "needs the built data folder (target corvantis_data) and GLSL"

TEST_F(AllSkyImageInTheSky, TheGalacticCentreAndEquatorLieWhereTheEphemerisPutsThemThroughBothCoarsePaths) {
  SKIP_UNLESS_READY();
  for (bool shaders : {true, false}) {
    UseShaders(shaders);
    for (const Observer& observer : kObservers) {
      // 600 pixels a radian (level 0), looking at the galactic centre.
      TScene* scene = SceneAt(observer, 800, 600);
      scene->GetProjector()->SetPixelsPerRadian(600.0);
      scene->GetProjector()->SetGazeVector(kLocalCoordinates, AltAz(observer.points[0].alt, observer.points[0].az), false);
      const Frame frame = DrawSettled(scene);
      EXPECT_EQ(AllSky(scene->GetSituation())->GetFrameCounts().lastPath,
                shaders ? TAllSkyImageLayer::EPath::kGLSL : TAllSkyImageLayer::EPath::kGrid);
      for (const Point& point : observer.points) {
        FPoint expected;
        ASSERT_TRUE(scene->GetProjector()->CoordSphere2Window(kLocalCoordinates, AltAz(point.alt, point.az), expected));
        FPoint measured;
        ASSERT_TRUE(MarkCentre(frame, expected, 30, measured)) << observer.name << " ra " << point.ra;
        EXPECT_NEAR(measured.h, expected.h, 1.0) << observer.name << " ra " << point.ra << (shaders ? " GLSL" : " grid");
        EXPECT_NEAR(measured.v, expected.v, 1.0) << observer.name << " ra " << point.ra << (shaders ? " GLSL" : " grid");
      }
    }
  }
}

// The same view through two paths: they agree within a few levels of colour on all but a
// thin seam of pixels.
struct PathCase {
  const char* name;
  double pixelsPerRadian;
  bool fisheye;
  SInt32 flip;
  int level;
  // The first path: the shader program (level 0) or the grid; the second: the grid (level
  // 0) or the cube in perspective.
};
constexpr PathCase kPathCases[] = {
    {"level 0, flat", 500.0, false, 5812, 0},
    {"level 0, fisheye", 260.0, true, 5812, 0},
    {"level 0, mirrored", 500.0, false, 5809, 0},
    {"level 1, flat", 1800.0, false, 5812, 1},
    {"level 1, mirrored", 1800.0, false, 5811, 1},
    {"level 2, flat", 3000.0, false, 5812, 2},
};

TEST_F(AllSkyImageInTheSky, EveryPathShowsTheSamePicture) {
  SKIP_UNLESS_READY();
  // Across a cube corner, where three faces meet.
  const TCartesian gaze(0.58, 0.58, 0.57);
  for (const PathCase& c : kPathCases) {
    Frame first;
    Frame second;
    for (int pass = 0; pass < 2; ++pass) {
      if (c.level == 0) {
        UseShaders(pass == 0);
      } else {
        UseShaders(false);
        TAllSkyImageDI::sOrtho2DCutoffLevel = pass == 0 ? c.level + 1 : c.level;
      }
      TScene* scene = SceneLookingAt(gaze, c.pixelsPerRadian, 400, 300, c.fisheye);
      scene->SetFlip(c.flip);
      Frame frame = DrawSettled(scene);
      TAllSkyImageLayer* layer = AllSky(scene->GetSituation());
      EXPECT_EQ(layer->GetLevelIndex(), c.level) << c.name;
      const auto expected = c.level == 0 ? (pass == 0 ? TAllSkyImageLayer::EPath::kGLSL : TAllSkyImageLayer::EPath::kGrid)
                                         : (pass == 0 ? TAllSkyImageLayer::EPath::kGrid
                                                      : TAllSkyImageLayer::EPath::kPerspective);
      EXPECT_EQ(layer->GetFrameCounts().lastPath, expected) << c.name;
      (pass == 0 ? first : second) = std::move(frame);
    }
    TAllSkyImageDI::sOrtho2DCutoffLevel = 2;
    EXPECT_GT(first.MeanRed(), 40.0) << c.name;
    EXPECT_LT(DifferingShare(first, second, 6), c.fisheye ? 0.02 : 0.005) << c.name;
  }
}

// Every pixel of the sky shows the image: none is left dark along a tile border or where
// three faces meet at a corner of the cube, through every path and level, flat, fisheye
// and mirrored.
struct CoverCase {
  const char* name;
  TAllSkyImageLayer::EPath path;
  double pixelsPerRadian;
  bool fisheye;
  SInt32 flip;
};
constexpr CoverCase kCoverCases[] = {
    {"grid, level 0", TAllSkyImageLayer::EPath::kGrid, 500.0, false, 5812},
    {"grid, level 0, fisheye", TAllSkyImageLayer::EPath::kGrid, 260.0, true, 5812},
    {"grid, level 0, mirrored", TAllSkyImageLayer::EPath::kGrid, 500.0, false, 5809},
    {"grid, level 1", TAllSkyImageLayer::EPath::kGrid, 1800.0, false, 5812},
    {"grid, level 1, mirrored", TAllSkyImageLayer::EPath::kGrid, 1800.0, false, 5811},
    {"program, level 0", TAllSkyImageLayer::EPath::kGLSL, 500.0, false, 5812},
    {"program, level 0, fisheye", TAllSkyImageLayer::EPath::kGLSL, 260.0, true, 5812},
    {"perspective, level 2", TAllSkyImageLayer::EPath::kPerspective, 3000.0, false, 5812},
    {"perspective, level 3", TAllSkyImageLayer::EPath::kPerspective, 6000.0, false, 5812},
};

TEST_F(AllSkyImageInTheSky, NoPixelOfTheSkyIsLeftDarkAtTileBordersOrCubeCorners) {
  SKIP_UNLESS_READY();
  // Two corners of the cube, where three faces meet; the middles of an edge between two side
  // faces and of one between a side face and a pole's; and the middle of a face, where four
  // tiles of the finer levels meet.
  const TCartesian gazes[] = {{1.0, 1.0, 1.0}, {-1.0, 1.0, -1.0}, {1.0, 1.0, 0.05}, {0.05, 1.0, 1.0}, {1.0, 0.02, 0.03}};
  for (const CoverCase& c : kCoverCases) {
    UseShaders(c.path == TAllSkyImageLayer::EPath::kGLSL);
    for (const TCartesian& gaze : gazes) {
      TScene* scene = SceneLookingAt(gaze, c.pixelsPerRadian, 400, 300, c.fisheye);
      scene->SetFlip(c.flip);
      const Frame frame = DrawSettled(scene);
      ASSERT_EQ(AllSky(scene->GetSituation())->GetFrameCounts().lastPath, c.path) << c.name;
      const ImageComparison result = CompareWithImage(scene, frame, 12);
      const std::string where = std::string(c.name) + " looking at (" + std::to_string(gaze.x) + ", " +
                                std::to_string(gaze.y) + ", " + std::to_string(gaze.z) + "): " + result.Describe();
      ASSERT_GT(result.onSky, 10000) << where;
      EXPECT_EQ(result.dark, 0) << where;
      EXPECT_LT(result.differ, result.onSky / 200) << where;
    }
  }
}

TEST_F(AllSkyImageInTheSky, ADifferentPictureIsNoticed) {
  SKIP_UNLESS_READY();
  // The comparison above catches a picture turned by a few degrees.
  UseShaders(false);
  const Frame a = DrawSettled(SceneLookingAt(TCartesian(0.58, 0.58, 0.57), 500.0));
  const Frame b = DrawSettled(SceneLookingAt(TCartesian(0.60, 0.56, 0.57), 500.0));
  EXPECT_GT(DifferingShare(a, b, 6), 0.2);
}

TEST_F(AllSkyImageInTheSky, TheSkyDarknessDimsTheImageAndDaylightHidesIt) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  struct Case {
    SInt16 magnitude;
    double factor;
  };
  const Case cases[] = {{800, 1.0}, {700, 1.0}, {450, 0.25}, {200, 0.0}, {150, 0.0}};
  fSky.fMagnitude = 800;
  const double full = DrawSettled(SceneLookingAt(TCartesian(1, 0, 0), 500.0)).MeanRed();
  for (const Case& c : cases) {
    fSky.fMagnitude = c.magnitude;
    TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 500.0);
    const double red = DrawSettled(scene).MeanRed();
    EXPECT_NEAR(red, full * c.factor, 2.0) << c.magnitude;
    EXPECT_EQ(AllSky(scene->GetSituation())->IsVisible(), c.magnitude > 200) << c.magnitude;
  }
  fSky.fMagnitude = 800;
}

TEST_F(AllSkyImageInTheSky, TheBrightnessSettingDimsBelowTheMiddleAndBoostsAbove) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  struct Case {
    double brightness;
    double factor;
  };
  const Case cases[] = {{0.25, 0.5}, {0.6, 1.8}, {1.0, 5.0}};
  const TCartesian gaze(-1, -1, -1);
  const Frame middle = DrawSettled(SceneLookingAt(gaze, 500.0));
  // Dim pixels of the picture, so that five times as bright stays below white.
  std::vector<std::pair<int, int>> dim;
  for (int y = 10; y < middle.height - 10 && dim.size() < 50; y += 7)
    for (int x = 10; x < middle.width - 10 && dim.size() < 50; x += 7)
      if (middle.At(x, y)[0] >= 20 && middle.At(x, y)[0] <= 45) dim.push_back({x, y});
  ASSERT_GE(dim.size(), 10u);
  for (const Case& c : cases) {
    TScene* scene = SceneLookingAt(gaze, 500.0);
    AllSky(scene->GetSituation())->GetAllSkyOptions()->fAllSkyBrightness = c.brightness;
    const Frame frame = DrawSettled(scene);
    for (const auto& [x, y] : dim)
      EXPECT_NEAR(frame.At(x, y)[0], middle.At(x, y)[0] * c.factor, 2.0 + 0.04 * middle.At(x, y)[0] * c.factor)
          << c.brightness << " at " << x << ", " << y;
  }
}

TEST_F(AllSkyImageInTheSky, TheImageFadesOutWhenZoomedInBeyondTwoSecondsOfArcAPixel) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  const double radiansPerSecond = 1.0 / 206264.80624709636;
  TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 1.0 / (1.9 * radiansPerSecond));
  EXPECT_EQ(DrawSettled(scene).MeanRed(), 0.0);
  scene->GetProjector()->SetPixelsPerRadian(1.0 / (2.1 * radiansPerSecond));
  EXPECT_GT(DrawSettled(scene).MeanRed(), 40.0);
  // Without the setting it stays at every zoom.
  AllSky(scene->GetSituation())->GetAllSkyOptions()->fHideWhenZoomedIn = 0;
  scene->GetProjector()->SetPixelsPerRadian(1.0 / (1.0 * radiansPerSecond));
  EXPECT_GT(DrawSettled(scene).MeanRed(), 40.0);
}

TEST_F(AllSkyImageInTheSky, TheGridHasOnePointInEverySpacingPlusTheEdges) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  struct Case {
    SInt16 height;
    double pixelsPerRadian;
    SInt32 rows, spacing;
  };
  const Case cases[] = {{700, 500.0, 21, 35}, {700, 1800.0, 11, 70}, {710, 1800.0, 12, 70}};
  for (const Case& c : cases) {
    TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), c.pixelsPerRadian, 400, c.height);
    Draw(scene);
    TAllSkyImageLayer* layer = AllSky(scene->GetSituation());
    EXPECT_EQ(layer->GetGridRows(), c.rows) << c.height << " at " << c.pixelsPerRadian;
    EXPECT_EQ(layer->GetGridSpacing(), c.spacing);
    EXPECT_EQ(layer->GetGridColumns(), 400 / c.spacing + 1 + (400 % c.spacing != 0));
  }
}

TEST_F(AllSkyImageInTheSky, ZoomingInHoldsTheCoarseLevelThenCrossFadesWhileZoomingOutSwitchesAtOnce) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 1800.0);  // level 1
  DrawSettled(scene);
  TAllSkyImageLayer* layer = AllSky(scene->GetSituation());
  ASSERT_EQ(layer->GetLevelIndex(), 1);
  scene->GetProjector()->SetPixelsPerRadian(6000.0);  // level 3
  Draw(scene);
  EXPECT_EQ(layer->GetLevelIndex(), 3);
  EXPECT_EQ(layer->GetTransitionFromLevel(), 1);
  EXPECT_EQ(layer->GetTransitionToLevel(), 3);
  TAllSkyImageTextureManager* manager = fHandler->GetDataInterface()->GetTextureManager();
  EXPECT_TRUE(manager->fShowAtOnce);
  // Entering the perspective levels without shaders holds for eight seconds of frames (the
  // scene has no frame rate yet: 100 frames a two seconds).
  EXPECT_GE(manager->fHoldOffSerial, 10000 + 2 * 100 * 4);
  // Back out: level 1 again, drawn at once without a transition.
  manager->fShowAtOnce = 0;
  scene->GetProjector()->SetPixelsPerRadian(1800.0);
  Draw(scene);
  EXPECT_EQ(layer->GetLevelIndex(), 1);
  EXPECT_FALSE(manager->fShowAtOnce);
  EXPECT_EQ(layer->GetFrameCounts().passes, 1);
  EXPECT_EQ(layer->GetFrameCounts().lastPath, TAllSkyImageLayer::EPath::kGrid);
}

TEST_F(AllSkyImageInTheSky, AMirroredPerspectiveLevelWithoutRectangleTexturesAsksTheUser) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  for (bool allow : {true, false}) {
    TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 3000.0);  // level 2: perspective
    TOpenGLDrawer::sRectangularTexturesAvailable = false;  // after the scene's OpenGL started
    scene->SetFlip(5809);
    int asked = 0;
    TAllSkyImageLayer::sAskToUnflip = [&asked, allow] {
      ++asked;
      return allow;
    };
    Draw(scene);
    EXPECT_EQ(asked, 1);
    TAllSkyImageLayer* layer = AllSky(scene->GetSituation());
    if (allow) {
      EXPECT_EQ(scene->GetProjector()->GetFlipMode(), 5812);
      EXPECT_TRUE(layer->GetAllSkyOptions()->GetLayerOn());
    } else {
      EXPECT_FALSE(layer->GetAllSkyOptions()->GetLayerOn());
      EXPECT_TRUE(scene->GetProjector()->GetFlipHorizontal());
    }
  }
  // With rectangle textures nothing is asked.
  TOpenGLDrawer::sRectangularTexturesAvailable = true;
  TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 3000.0);
  scene->SetFlip(5809);
  TAllSkyImageLayer::sAskToUnflip = [] {
    ADD_FAILURE() << "asked";
    return false;
  };
  Draw(scene);
  EXPECT_TRUE(scene->GetProjector()->GetFlipHorizontal());
  EXPECT_TRUE(scene->AllSkyFlipCheck(1, 0));
}

TEST_F(AllSkyImageInTheSky, TheFieldWithoutShadersStopsAtTheImagesWidest) {
  SKIP_UNLESS_READY();
  UseShaders(false);
  TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 100.0, 400, 300, true);
  double width = 0.0, height = 0.0;
  scene->CalcNewFieldsUsingZoomFactor(0, 50.0, width, height);
  EXPECT_LE(std::max(width, height), TAllSkyImageLayer::MaximumFieldWithoutShaders() + 1e-9);
}

TEST_F(AllSkyImageInTheSky, TheReloadKeyReloadsTheShadersOnlyWithTheDeveloperPreference) {
  SKIP_UNLESS_READY();
  UseShaders(true);
  TScene* scene = SceneLookingAt(TCartesian(1, 0, 0), 500.0);
  DrawSettled(scene);
  TAllSkyImageLayer* layer = AllSky(scene->GetSituation());
  ASSERT_EQ(layer->GetFrameCounts().lastPath, TAllSkyImageLayer::EPath::kGLSL);
  // A broken source on disk: read only when the key reloads it.
  const std::string source = fFolders->DataPath("shaders/fragment/AllSkyRes0.frag");
  std::string good;
  {
    std::ifstream in(source);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(source);  // a hard link to the built file: write a new one
  std::ofstream(source) << "void main() { this is not GLSL }\n";
  int presses = 0;
  TAllSkyImageLayer::sReloadKeyDown = [&presses] {
    ++presses;
    return true;
  };
  Draw(scene);
  EXPECT_EQ(layer->GetFrameCounts().lastPath, TAllSkyImageLayer::EPath::kGLSL) << "reloaded without the preference";
  gXApplication->fDeveloperShaderReload = 1;
  Draw(scene);
  EXPECT_EQ(layer->GetFrameCounts().lastPath, TAllSkyImageLayer::EPath::kGrid) << "a failing source falls back";
  // The good source back, and the program with it.
  std::ofstream(source, std::ios::trunc) << good;
  fHandler->GetShaderProgram()->Reload();
  EXPECT_TRUE(fHandler->GetShaderProgram()->IsUsable());
}

}  // namespace
}  // namespace scenetest
