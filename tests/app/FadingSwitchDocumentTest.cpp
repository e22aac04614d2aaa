// A switch of the sky fades through the running program: the equatorial grid turned on and
// off with its key fades in and out over its fade time on the agents' clock, which the test
// moves between frames; the scene keeps drawing while the fade runs and stops asking when it
// has ended.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ApplicationTest.h"
#include "document/TAgent.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "platform/EventLoop.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "time/TFlowingTime.h"

namespace {

double sFadeClock = 100.0;
double FadeClock() { return sFadeClock; }

class FadingSwitchDocument : public ApplicationTest {
 protected:
  FadingSwitchDocument() : ApplicationTest("fading_switch") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    TAgent::SetClock(&FadeClock);
  }
  void TearDown() override {
    ApplicationTest::TearDown();
    UOptions::ForgetFolders();
    TAgent::SetClock(nullptr);
  }

  // How much of the grid's dark red the frame shows: the red above the blue of every
  // red-dominated pixel, summed.
  static double GridRed(TScene* scene) {
    Rect frame;
    scene->CalcLocalFrameRect(frame);
    double red = 0.0;
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    for (int y = 0; y < frame.bottom - frame.top; y += 2)
      for (int x = 0; x < frame.right - frame.left; x += 2) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        if (c.red > 2.0f * c.blue && c.red > 2.0f * c.green) red += c.red - c.blue;
      }
    drawer.StopDrawing();
    return red;
  }

  // The frame as a PNG file in CORVANTIS_SCREENSHOT_DIR, when that is set.
  static void KeepScreenshot(TScene* scene, const std::string& name) {
    const char* folder = std::getenv("CORVANTIS_SCREENSHOT_DIR");
    if (folder == nullptr || *folder == 0) return;
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    Rect frame;
    scene->CalcLocalFrameRect(frame);
    OpaqueGrafPtr* world = drawer.CopyOpenGLToNewGWorld(VRect(frame));
    drawer.StopDrawing();
    if (world == nullptr) return;
    auto* bytes = reinterpret_cast<UInt8*>(GetPixBaseAddr(GetGWorldPixMap(world)));
    const std::size_t count = std::size_t(frame.right - frame.left) * std::size_t(frame.bottom - frame.top);
    for (std::size_t i = 0; i < count; ++i) {
      UInt8* p = bytes + 4 * i;
      const UInt8 r = p[1], g = p[2], b = p[3];
      p[0] = b;
      p[1] = g;
      p[2] = r;
      p[3] = 0xFF;
    }
    PNGEncoder::WriteBGRA(std::string(folder) + "/" + name + ".png", bytes, frame.right - frame.left,
                          frame.bottom - frame.top, false, nullptr);
    TOpenGLDrawer::DeleteOpenGLGWorld(world);
  }

  static void PressG() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_g;
    key.key.keysym.scancode = SDL_SCANCODE_G;
    SDL_PushEvent(&key);
    for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  }
};

TEST_F(FadingSwitchDocument, TheGridFadesInAndOutOverItsFadeTime) {
  fApp->Initialize();
  fApp->StartUp();
  fApp->InstallEventHandlers();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  if (!scene->OpenGLAvailable()) GTEST_SKIP() << "no OpenGL";
  TSituation* situation = document->GetSituation();
  auto* layer = dynamic_cast<TGuidesLayerBase*>(situation->FindLayer(5000));
  ASSERT_NE(layer, nullptr);
  auto* options = dynamic_cast<TEquatorialOptions*>(layer->GetGuideOptions());
  ASSERT_NE(options, nullptr);
  // Night at the start-up place, the time standing still.
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461388.65, true);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The start-up fade-in and any other fade end before the grid's.
  sFadeClock += 1000.0;
  scene->Draw(nullptr);
  ASSERT_FALSE(situation->AgentsAreActive());
  const double off = GridRed(scene);

  PressG();
  ASSERT_TRUE(options->fGrid.GetBoolean()) << "G reached the equatorial grid";
  ASSERT_TRUE(situation->AgentsAreActive()) << "the grid fades in";
  const double duration = options->fGrid.GetFadeDuration();
  ASSERT_GT(duration, 0.0);

  const struct {
    double fraction;  // of the fade time since the switch
    double level;
  } steps[] = {{0.25, 0.25}, {0.5, 0.5}, {1.01, 1.0}};
  double previous = off;
  double elapsed = 0.0;
  for (const auto& step : steps) {
    sFadeClock += (step.fraction - elapsed) * duration;
    elapsed = step.fraction;
    scene->Draw(nullptr);
    EXPECT_NEAR(options->fGrid.GetFadeLevel(), step.level, 1e-9) << step.fraction;
    const double red = GridRed(scene);
    EXPECT_GT(red, previous) << "brighter at " << step.fraction << " of the fade";
    previous = red;
    if (step.fraction == 0.5) KeepScreenshot(scene, "fade_grid_half_way_in");
  }
  const double on = previous;
  EXPECT_FALSE(situation->AgentsAreActive()) << "the fade has ended";
  KeepScreenshot(scene, "fade_grid_on");

  // Off again: half way out the grid shows about half its red.
  PressG();
  ASSERT_FALSE(options->fGrid.GetBoolean());
  EXPECT_TRUE(situation->AgentsAreActive());
  sFadeClock += 0.5 * duration;
  scene->Draw(nullptr);
  EXPECT_NEAR(options->fGrid.GetFadeLevel(), 0.5, 1e-9);
  const double halfOut = GridRed(scene);
  EXPECT_GT(halfOut, off + 0.2 * (on - off));
  EXPECT_LT(halfOut, off + 0.8 * (on - off));
  KeepScreenshot(scene, "fade_grid_half_way_out");
  sFadeClock += 0.6 * duration;
  scene->Draw(nullptr);
  EXPECT_EQ(options->fGrid.GetFadeLevel(), 0.0);
  EXPECT_FALSE(situation->AgentsAreActive());
  EXPECT_NEAR(GridRed(scene), off, 0.05 * (on - off) + 1.0);
}

}  // namespace
