// The animated grass ground in the program's start-up window: its band mirrors the drawn
// picture at the picture's edge, and the mirror line shows no seam. The edge of a drawn
// picture once clamped to its transparent border, so a line of sky ran down the ground
// there; the ground near the line is now brown earth or green blades, never sky blue.

#include <gtest/gtest.h>

#include <algorithm>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/TAnimatedPanorama.h"
#include "horizon/TAnimatedTexture.h"
#include "horizon/THorizonOptions.h"
#include "horizon/TPanoramaChunk.h"
#include "horizon/TPanoramaList.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

// 17 December 2026, 12:00 UT: noon at Greenwich.
constexpr double kGreenwichNoon = 2461392.0;

class GrassGroundStartUp : public ApplicationTest {
 protected:
  GrassGroundStartUp() : ApplicationTest("grass_ground") {}
};

TEST_F(GrassGroundStartUp, TheMirroredBandClosesWithoutASeam) {
  TakeTheWholeDataFolder();
  if (IsSkipped() || HasFatalFailure()) return;
  TScene* scene = StartAndTakeTopScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  if (!TAnimatedTexture::DoesHardwareSupportAnimatedTextures()) GTEST_SKIP() << "no pixel buffers or GLSL here";
  TSituation* situation = scene->GetSituation();
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  ASSERT_NE(list, nullptr);
  TAnimatedPanorama* grass = nullptr;
  long reference = 0;
  for (long r = 1; r <= list->GetCount() && grass == nullptr; ++r)
    if ((grass = dynamic_cast<TAnimatedPanorama*>(list->GetPanoramaFromReference(r))) != nullptr) reference = r;
  ASSERT_NE(grass, nullptr) << "the grass panorama is listed";
  auto* planets = dynamic_cast<TPlanetLayer*>(situation->FindLayer(10000));
  ASSERT_NE(planets, nullptr);
  auto* options = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
  ASSERT_NE(options, nullptr);
  LStr255 name;
  ASSERT_TRUE(list->GetPanoramaNameFromReference(reference, name));
  options->SetStyle(THorizonOptions::kGrassStyle);
  options->SetPanoramaName(name);
  auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
  ASSERT_NE(location, nullptr);
  location->SetElevationQuiet(0.0, false);
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(kGreenwichNoon, true);
  scene->Draw(nullptr);
  ASSERT_EQ(grass->fChunks.size(), 8u) << "the grass was drawn";

  // The mirror line: where the fourth chunk's right edge (the picture's right edge) meets the
  // fifth chunk's left edge. The view looks along it, level with the horizon.
  const auto& corners = grass->fChunks[3]->fCorners;
  const TPolar edge(corners[TPanoramaChunk::kTopRight].fPosition);
  scene->SetFieldOfView(40.0 * kRadiansPerDegree, 30.0 * kRadiansPerDegree);
  scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(edge.phi, 0.0, 1.0), false);
  scene->Draw(nullptr);
  scene->Draw(nullptr);
  FPoint top, bottom;
  ASSERT_TRUE(scene->GetProjector()->CoordSphere2Window(kLocalCoordinates, corners[TPanoramaChunk::kTopRight].fPosition, top));
  ASSERT_TRUE(
      scene->GetProjector()->CoordSphere2Window(kLocalCoordinates, corners[TPanoramaChunk::kBottomRight].fPosition, bottom));
  ASSERT_GT(bottom.v - top.v, 20.0f);
  Rect frame;
  scene->CalcLocalFrameRect(frame);
  const int height = frame.bottom - frame.top;

  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  int skyBlue = 0, looked = 0;
  // Below the horizon, in the lower half of the view, the band is earth under the blades:
  // no sky shows there.
  for (int row = 0; row < 10; ++row) {
    const int y = std::min(int(bottom.v), height * (60 + 4 * row) / 100);
    for (int x = int(top.h) - 2; x <= int(top.h) + 2; ++x) {
      TOpenGLColour c(0, 0, 0, 0);
      drawer.GetPixel(x, y, c);
      ++looked;
      if (c.blue > 0.45f && c.blue > c.green) ++skyBlue;
    }
  }
  drawer.StopDrawing();
  EXPECT_EQ(skyBlue, 0) << "of " << looked << " pixels along the mirror line";
}

}  // namespace
