// The coordinate guides in the program's start-up window, over the real stars: the key G
// pressed through the window system's event queue switches the equatorial grid on, and the
// horizon line with its compass points and the ecliptic are switched on by their commands.
// A screenshot of the window is kept in CORVANTIS_SCREENSHOT_DIR when it is set.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "SceneScreenshot.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/TLHList.h"
#include "layers/guides/TEquatorialOptions.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "platform/EventLoop.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "foundation/geometry/VRect.h"
#include "render/LWindow.h"
#include "render/LabelLegibility.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneTimeServices.h"
#include "time/TFlowingTime.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"

namespace {

constexpr double kMidnightOfNewYear2025 = 2460676.5;  // 2025 January 1, 0h UT

class GuidesStartUp : public ApplicationTest {
 protected:
  GuidesStartUp() : ApplicationTest("guides_startup") {}

  // The pixels whose red stands well above their blue: the equatorial grid's dark red. With
  // minimumContrast, only those that stand at least that far from black (WCAG's ratio).
  static int RedPixels(TScene* scene, double minimumContrast = 1.0) {
    Rect frame;
    scene->CalcLocalFrameRect(frame);
    int red = 0;
    TOpenGLDrawer& drawer = scene->GetDrawer();
    drawer.StartDrawing();
    for (int y = 0; y < frame.bottom - frame.top; y += 2)
      for (int x = 0; x < frame.right - frame.left; x += 2) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        if (c.red > 0.15f && c.red > 3.0f * c.blue && c.red > 3.0f * c.green &&
            LabelLegibility::ContrastRatio(LabelLegibility::RelativeLuminance(c.red, c.green, c.blue), 0.0) >=
                minimumContrast)
          ++red;
      }
    drawer.StopDrawing();
    return red;
  }

  // The window as shown, as a PNG file in CORVANTIS_SCREENSHOT_DIR (else the scratch folder).
  std::string SaveScreenshot(TScene* scene, const std::string& name) {
    return testsupport::SaveSceneScreenshot(scene, fFolders->Root().PathTo(""), name);
  }

};

TEST_F(GuidesStartUp, GShowsTheEquatorialGridOverTheStars) {
  fApp->Initialize();
  fApp->StartUp();
  fApp->InstallEventHandlers();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TScene* scene = document->GetScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OpenGLAvailable());
  TSituation* situation = document->GetSituation();
  auto* equatorial = dynamic_cast<TGuidesLayerBase*>(situation->FindLayer(5000));
  ASSERT_NE(equatorial, nullptr) << "the guide handlers are registered at start";
  auto* options = dynamic_cast<TEquatorialOptions*>(equatorial->GetGuideOptions());
  ASSERT_NE(options, nullptr);
  // A dark night at the home location, whatever the clock says: in twilight the grid's red
  // blends into the blue sky.
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(kMidnightOfNewYear2025, true);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // A night sky whatever the hour the test runs at: a daylit sky hides the grid's dark red.
  // 14 December 2026, 03:36 UT, is night at the start-up place.
  situation->GetTime()->SetFlowState(kFlowStopped);
  situation->GetTime()->SetJulianDirect(2461388.65, true);

  scene->Draw(nullptr);
  const int before = RedPixels(scene);
  EXPECT_FALSE(options->fGrid.GetBoolean());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_g;
  key.key.keysym.scancode = SDL_SCANCODE_G;
  SDL_PushEvent(&key);
  for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  ASSERT_TRUE(options->fGrid.GetBoolean()) << "G reached the equatorial guide";
  situation->FinalizeNonStarballAgents();  // the frame shows the end of the grid's fade

  // The horizon with its compass points, and the ecliptic.
  situation->ObeyCommand(5020, nullptr);
  situation->ObeyCommand(5040, nullptr);
  scene->Draw(nullptr);
  EXPECT_GT(RedPixels(scene), before + 200) << "the grid's lines";
  // Bright enough to see on the night sky: the lines' cores stand at least 3:1 against black,
  // in their own red (the factory's dark red once peaked at 1.6:1; the lines' smoothed edges
  // are fainter).
  EXPECT_GT(RedPixels(scene, 3.0), 150) << "the grid's lines read 3:1 or better";
  std::printf("screenshot: %s\n", SaveScreenshot(scene, "guides_equatorial_grid").c_str());
}

}  // namespace
