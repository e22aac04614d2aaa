/*
 * Gives each indicator test a scratch folder and a 400 x 300 sky view, and reads its drawn pixels
 * back. Show fills the handler, situation, layer and scene pointers, so it must run before Aim,
 * PixelsPerRadian or RedNear, which work through fScene.
 */
#include "foundation/geometry/MathUtilities.h"
#include "tests/scene/fov/IndicatorSceneFixture.h"

#include <cmath>
#include <filesystem>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "layers/background/TIndicatorBase.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace scenetest {

namespace {
}

// Unit vector from spherical angles: (90, 30) gives about (0, 0.866, 0.5).
TCartesian J2000Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * kRadiansPerDegree;
  const double dec = decDegrees * kRadiansPerDegree;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

void IndicatorScene::SetUp() {
  SceneTest::SetUp();
  fFolders = std::make_unique<testsupport::ScopedFolders>("fov");
  UOptions::ForgetFolders();
  std::filesystem::create_directories(fFolders->DataPath(""));
  ASSERT_TRUE(UOptions::CachePrefsFolder());
}

void IndicatorScene::TearDown() {
  SceneTest::TearDown();  // the registry, and with it the handler, which saves its file
  UOptions::ForgetFolders();
  // Removed last, because the handler still writes its file during the base teardown.
  fFolders.reset();
}

void IndicatorScene::Show(const TCartesian& gaze, double fieldDegrees) {
  fHandler = new TTelradLH;
  fRegistry->AddLayerHandler(fHandler);
  fSituation = NewSituation();
  fLayer = dynamic_cast<TTelradLayer*>(fSituation->FindLayer(kTelradLayerID));
  // On failure this returns from Show only, before fScene is set.
  ASSERT_NE(fLayer, nullptr);
  fScene = NewScene(fSituation, 400, 300);
  Aim(gaze, fieldDegrees);
}

void IndicatorScene::Aim(const TCartesian& gaze, double fieldDegrees) {
  TProjector* projector = fScene->GetProjector();
  // The height scales with the pane's 4:3 shape: 20 degrees across gives 15 down.
  projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * 300.0 / 400.0, false);
  projector->SetGazeVector(kJ2000Coordinates, gaze, false);
}

double IndicatorScene::PixelsPerRadian() const { return fScene->GetProjector()->GetPixelsPerRadian(); }

bool IndicatorScene::RedNear(double x, double y, int radius) {
  // Floor, unlike a plain cast, sends -0.5 to pixel -1. Radius 1 at x = 200.5 scans columns 199 to
  // 201; pixels outside the pane are skipped.
  for (int yy = int(std::floor(y)) - radius; yy <= int(std::floor(y)) + radius; ++yy)
    for (int xx = int(std::floor(x)) - radius; xx <= int(std::floor(x)) + radius; ++xx)
      if (xx >= 0 && yy >= 0 && xx < 400 && yy < 300 && IsRed(PixelAt(fScene, xx, yy))) return true;
  return false;
}

}  // namespace scenetest
