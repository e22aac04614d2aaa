#pragma once
// The all-sky image in a sky view, drawn as the program draws it: the handler made from a
// layer description, its tiles read from a data folder of the test's own (or the built data
// folder's Milky Way), the shader programs of the built data folder, and the real Earth of
// the planets' data files.
//
// The test image is smooth colour in red and green (a function of the J2000 direction) with
// Gaussian marks in blue at the galactic centre and at galactic longitudes 20 and 340
// degrees on the equator. Where the marks must fall comes from ERFA (g2icrs) and PyEphem:
// tests/fixtures/allsky/galactic_points_altaz.py.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bodies/PlanetTypes.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayerServices.h"
#include "layers/TSkyLimitSource.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageLayer.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "layers/allsky/TCubeFaceTile.h"
#include "location/TPlanetLocation.h"
#include "platform/GLContext.h"
#include "platform/Image.h"
#include "projection/TProjector.h"
#include "render/TGLSLObject.h"
#include "render/TGLSLProgram.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"


namespace scenetest {


constexpr int kTileSize = 128;
constexpr const char* kRoot = "Marks";
constexpr double kMarkSigma = 1.2 * kRadiansPerDegree;

// ERFA g2icrs of (l, b) = (0, 0), (20, 0), (340, 0) and PyEphem's altitude and azimuth
// (degrees, azimuth from north through east) for each observer.
struct Point {
  double ra, dec, alt, az;
};
struct Observer {
  const char* name;
  double latitude, longitude, julianDate;
  Point points[3];
};
constexpr Observer kObservers[] = {
    {"Siding Spring", -31.2730, 149.0610, 2461237.00000000, {{266.404994801, -28.936173960, 85.527635617, 59.796619127}, {276.882297163, -11.488615330, 65.913039868, 37.959278331}, {251.743572403, -45.246239556, 73.888883988, 206.628235149}}},
    {"Greenwich", 51.4769, 0.0000, 2461273.39583333, {{266.404994801, -28.936173960, 6.643717322, 201.769703026}, {276.882297163, -11.488615330, 25.812621883, 195.785924558}, {251.743572403, -45.246239556, -12.591552773, 207.287430366}}},
    {"La Palma", 28.7606, -17.8816, 2461201.58333333, {{266.404994801, -28.936173960, 32.182031124, 183.859990796}, {276.882297163, -11.488615330, 49.250346010, 169.924670021}, {251.743572403, -45.246239556, 14.087638262, 193.186969277}}},
};

inline TCartesian RaDec(double raDegrees, double decDegrees) {
  return TCartesian(TPolar(raDegrees * kRadiansPerDegree, decDegrees * kRadiansPerDegree, 1.0));
}
// The local direction of an altitude and an azimuth (from north through east); the local
// frame's longitude runs the other way round.
inline TCartesian AltAz(double altDegrees, double azDegrees) {
  return TCartesian(TPolar(modpi2(-azDegrees * kRadiansPerDegree), altDegrees * kRadiansPerDegree, 1.0));
}

// The test image's colour at a J2000 direction, 0..255 each.
inline void ImageColour(const TCartesian& d, UInt8 rgba[4]) {
  // Waves some fifteen degrees long: a picture shifted by a degree differs plainly, one
  // shifted by a pixel hardly.
  rgba[0] = UInt8(10.0 + 100.0 * (0.5 + 0.5 * std::sin(25.0 * d.z) * std::cos(20.0 * d.x)));
  rgba[1] = UInt8(10.0 + 100.0 * (0.5 + 0.5 * std::sin(23.0 * d.y + 10.0 * d.x)));
  double blue = 0.0;
  for (const Point& p : kObservers[0].points) {
    const TCartesian mark = RaDec(p.ra, p.dec);
    const double angle = std::acos(std::clamp(d.x * mark.x + d.y * mark.y + d.z * mark.z, -1.0, 1.0));
    blue += std::exp(-0.5 * (angle / kMarkSigma) * (angle / kMarkSigma));
  }
  rgba[2] = UInt8(std::min(255.0, 250.0 * blue));
  rgba[3] = 255;
}

// The tiles of 1, 2 and 4 per side, as the tile builder lays them out.
inline void WriteTiles(const std::string& root) {
  for (int n : {1, 2, 4})
    for (int face = 0; face < 6; ++face)
      for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
          std::vector<UInt8> rgba(std::size_t(kTileSize) * kTileSize * 4);
          for (int j = 0; j < kTileSize; ++j)
            for (int i = 0; i < kTileSize; ++i) {
              const double u = (x + (i + 0.5) / kTileSize) / n;
              const double v = (y + (j + 0.5) / kTileSize) / n;
              ImageColour(cube_faces::FacePointDirection(face, 2.0 * u - 1.0, 1.0 - 2.0 * v),
                          &rgba[(std::size_t(j) * kTileSize + i) * 4]);
            }
          const std::string name = TAllSkyImageTextureManager::GetTextureFileName(n, face, x, y);
          const std::string folder = root + "/" + name.substr(0, 3);
          std::filesystem::create_directories(folder);
          ASSERT_TRUE(WritePNG(folder + "/" + name + ".png", rgba.data(), kTileSize, kTileSize));
        }
}

// The tiles put into a folder: made once a process (no test changes them) and hard-linked
// (or copied) into each test's own data folder.
inline void TakeTiles(const std::string& root) {
  static std::unique_ptr<testsupport::ScratchFolder> made;
  if (made == nullptr) {
    auto folder = std::make_unique<testsupport::ScratchFolder>("allsky-tiles");
    WriteTiles(folder->String());
    if (testing::Test::HasFatalFailure()) return;
    made = std::move(folder);
  }
  std::error_code notLinked;
  std::filesystem::copy(made->Path(), root,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links,
                        notLinked);
  if (notLinked)
    std::filesystem::copy(made->Path(), root,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The background's sky: a limiting magnitude (hundredths) the test sets.
class FixedSky : public TSkyLimitSource {
 public:
  SInt16 GetSkyLimitingMagnitude(TSituation*) override { return fMagnitude; }
  SInt16 fMagnitude = 800;
};

class AllSkyEdition : public TLayerServices {
 public:
  bool AllowAllSkyImage() override { return true; }
};

// An RGBA frame read back from a scene, top row first.
struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(std::size_t(height - 1 - y) * width + x) * 4]; }
  double MeanRed() const {
    double sum = 0.0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) sum += At(x, y)[0];
    return sum / (double(width) * height);
  }
};

// The share of pixels on which two frames differ by more than `levels` in a channel.
inline double DifferingShare(const Frame& a, const Frame& b, int levels) {
  int differ = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.At(x, y)[c]) - int(b.At(x, y)[c])) > levels) {
          ++differ;
          break;
        }
  return double(differ) / (double(a.width) * a.height);
}

// A frame set against the test image itself: at each pixel the layer should show the
// image's colour at the direction the projector gives that pixel's centre. Red and green
// never fall below 10 in the image, so a pixel the layer leaves uncovered (a crack along a
// tile border, a cell left out) shows as dark against the image.
struct ImageComparison {
  int onSky = 0;
  int dark = 0;     // red and green together under half of the image's
  int differ = 0;   // red or green off by more than the allowance
  std::vector<std::pair<int, int>> darkPixels;  // the first few, for the message
  std::string Describe() const {
    std::string text = std::to_string(dark) + " dark and " + std::to_string(differ) + " differing of " +
                       std::to_string(onSky) + " pixels; dark at";
    for (const auto& [x, y] : darkPixels) text += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return text;
  }
};

inline ImageComparison CompareWithImage(TScene* scene, const Frame& frame, int levels) {
  ImageComparison result;
  TProjector* projector = scene->GetProjector();
  const int w = frame.width;
  const int h = frame.height;
  std::vector<TCartesian> directions(std::size_t(w) * h);
  std::vector<char> onSky(std::size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      onSky[std::size_t(y) * w + x] = projector->Window2CoordSphere(
          kJ2000Coordinates, FPoint(float(y + 0.5), float(x + 0.5)), directions[std::size_t(y) * w + x]);
  // The rim of the sky, where a pixel is only partly on it, is left out.
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const std::size_t i = std::size_t(y) * w + x;
      if (!onSky[i] || !onSky[i - 1] || !onSky[i + 1] || !onSky[i - w] || !onSky[i + w]) continue;
      UInt8 expected[4];
      ImageColour(directions[i], expected);
      const unsigned char* drawn = frame.At(x, y);
      ++result.onSky;
      if (2 * (int(drawn[0]) + int(drawn[1])) < int(expected[0]) + int(expected[1])) {
        ++result.dark;
        if (result.darkPixels.size() < 8) result.darkPixels.push_back({x, y});
      }
      if (std::abs(int(drawn[0]) - int(expected[0])) > levels || std::abs(int(drawn[1]) - int(expected[1])) > levels)
        ++result.differ;
    }
  return result;
}

class AllSkyImageInTheSky : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    fWindow->ResizeFrameTo(1100, 800, false);
    if (!testsupport::PlanetsDataFolder::IsBuilt({"/Planets.ssd", "/shaders/fragment/AllSkyRes0.frag"})) return;
    fContext = GLContext::OpenOffscreen(16, 16, GLPixelFormat());
    if (fContext == nullptr || !TGLSLObject::DoesHardwareSupportGLSL()) return;
    TLayerServices::Set(new AllSkyEdition);
    TSkyLimitSource::Set(&fSky);
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    // The tiles and the shaders in a data folder of the test's own.
    TValueList description(1, 2);
    if (fUseBuiltTiles) {
      description.Set(LStr255(TAllSkyImageLH::kKeyStrings, 4), std::string("Milky Way"), 0);
      description.Set(LStr255(TAllSkyImageLH::kKeyStrings, 5), std::string("jpg"), 0);
    } else {
      fFolders = std::make_unique<testsupport::ScopedFolders>("allsky");
      ASSERT_TRUE(fFolders->TakeBuiltDataFile("shaders"));
      TakeTiles(fFolders->DataPath(kRoot));
      if (HasFatalFailure()) return;
      description.Set(LStr255(TAllSkyImageLH::kKeyStrings, 4), std::string(kRoot), 0);
      description.Set(LStr255(TAllSkyImageLH::kKeyStrings, 5), std::string("png"), 0);
    }
    fHandler = new TAllSkyImageLH(&description);
    fRegistry->AddLayerHandler(fHandler);

    fRegistry->AddLayerHandler(new ClearToBlackHandler);
    fPlanets->Install();
    fSavedFadeSwitch = gXApplication->fFadeSwitch;
    fSavedShaders = gXApplication->fShadersOn;
    fSavedAllSkyShader = gXApplication->fAllSkyImageShaderOn;
    gXApplication->fFadeSwitch = 0;  // fades end at once
    gXApplication->fShadersOn = 1;
    fReady = true;
  }
  void TearDown() override {
    if (fReady) {
      gXApplication->fFadeSwitch = fSavedFadeSwitch;
      gXApplication->fShadersOn = fSavedShaders;
      gXApplication->fAllSkyImageShaderOn = fSavedAllSkyShader;
      gXApplication->fDeveloperShaderReload = 0;
      TAllSkyImageDI::sOrtho2DCutoffLevel = 2;
      TOpenGLDrawer::sRectangularTexturesAvailable = fRectangles;
      TAllSkyImageLayer::sAskToUnflip = nullptr;
      TAllSkyImageLayer::sReloadKeyDown = fSavedReloadKey;
    }
    SceneTest::TearDown();
    fFolders.reset();
    if (fPlanets) fPlanets->Finish();
    TSkyLimitSource::Set(nullptr);
    TLayerServices::Set(nullptr);
    fContext.reset();
  }

  TAllSkyImageLayer* AllSky(TSituation* situation) {
    return dynamic_cast<TAllSkyImageLayer*>(situation->FindLayer(TAllSkyImageLH::kDefaultID));
  }

  // A scene of the observer at the Julian date, only the black layer and the image on.
  TScene* SceneAt(const Observer& observer, SInt16 width = 400, SInt16 height = 300) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(kEarthID);
    location->SetLongitude(observer.longitude * kRadiansPerDegree, false, true, false);
    location->SetLatitude(observer.latitude * kRadiansPerDegree, true, false);
    location->SetElevationQuiet(0.0, false);
    situation->SetLocation(location, false, false);
    situation->GetTime()->SetJulianDate(observer.julianDate);
    for (TLayer* layer : situation->GetLayers())
      if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions()); options != nullptr && layer != AllSky(situation))
        options->SetLayerOnImmediate(false);
    AllSky(situation)->GetAllSkyOptions()->SetLayerOnImmediate(true);
    return NewScene(situation, width, height);
  }
  // A scene looking at a J2000 direction with the pixels per radian.
  TScene* SceneLookingAt(const TCartesian& gaze, double pixelsPerRadian, SInt16 width = 400, SInt16 height = 300,
                         bool fisheye = false) {
    TScene* scene = SceneAt(kObservers[0], width, height);
    if (fisheye) scene->SetProjection(4817, 0.5, 0.5, -1.0, -1.0);
    scene->GetProjector()->SetPixelsPerRadian(pixelsPerRadian);
    scene->GetProjector()->SetGazeVector(kJ2000Coordinates, gaze, false);
    return scene;
  }

  Frame Draw(TScene* scene) {
    // The program has passed its first-use test: on a software renderer its timing would
    // otherwise decide which path the tests see.
    if (TGLSLProgram* program = fHandler->GetShaderProgram(); program != nullptr && program->IsInitialised())
      program->SetTested(true, 0.0);
    scene->RefreshInvalidate();
    scene->Draw(nullptr);
    Frame frame;
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    TOpenGLColour first(0, 0, 0, 0);
    drawer.GetPixel(0, 0, first);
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
  // Draws until the tiles the view asked for are in (one loads in each frame), then once more.
  Frame DrawSettled(TScene* scene) {
    TAllSkyImageTextureManager* manager = fHandler->GetDataInterface()->GetTextureManager();
    for (int i = 0; i < 200; ++i) {
      Draw(scene);
      manager = fHandler->GetDataInterface()->GetTextureManager();
      if (manager != nullptr && manager->GetPendingLoads().empty() && !manager->fShowAtOnce) break;
    }
    return Draw(scene);
  }
  void UseShaders(bool on) { gXApplication->fAllSkyImageShaderOn = on ? 1 : 0; }

  // The centre of the blue mark nearest to a window point, within a square of `reach` pixels.
  static bool MarkCentre(const Frame& frame, FPoint near, int reach, FPoint& centre) {
    double sum = 0.0, sx = 0.0, sy = 0.0;
    for (int y = int(near.v) - reach; y <= int(near.v) + reach; ++y)
      for (int x = int(near.h) - reach; x <= int(near.h) + reach; ++x) {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return false;
        const double w = frame.At(x, y)[2];
        sum += w;
        sx += w * (x + 0.5);
        sy += w * (y + 0.5);
      }
    if (sum <= 0.0) return false;
    centre = FPoint(float(sy / sum), float(sx / sum));
    return true;
  }

  // The built data folder's Milky Way instead of the test image (benchmarks).
  bool fUseBuiltTiles = false;
  std::unique_ptr<GLContext> fContext;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  TAllSkyImageLH* fHandler = nullptr;
  FixedSky fSky;
  bool fReady = false;
  bool fRectangles = TOpenGLDrawer::sRectangularTexturesAvailable;
  UInt8 fSavedFadeSwitch = 1;
  UInt8 fSavedShaders = 1;
  UInt8 fSavedAllSkyShader = 0;
  std::function<bool()> fSavedReloadKey = TAllSkyImageLayer::sReloadKeyDown;
};

}  // namespace scenetest
