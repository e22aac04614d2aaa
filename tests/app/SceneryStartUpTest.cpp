// The Geneva scenery in the program's start-up window: with the horizon's 3D style the
// skyline of the built Geneva scenery stands around the observer, its ground painted below
// the hills and the night sky above them; in the horizon edit mode the skyline's nodes are
// marked, and the element under the mouse is a node or a picture. Screenshots of the window
// are kept in CORVANTIS_SCREENSHOT_DIR when it is set. A frame timer (not asserted) draws
// the scenery with 50 pictures in a wide and a narrow field.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SceneryStartUpFixture.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "framework/LControl.h"
#include "foundation/geometry/TPolar.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonOptions.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TPictureSelection.h"
#include "horizon/TSceneryPopup.h"
#include "horizon/TTextureCache.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "platform/ImagePNG.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TSceneServices.h"
#include "scene/TSceneRenderServices.h"
#include "render/TOpenGLDrawer.h"
#include "plugins/THUDPlugin.h"
#include "render/LWindow.h"
#include "render/TFontFace.h"
#include "scene/TScene.h"
#include "selection/TTrackingPrefs.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace {

using namespace scenerytest;

TEST_F(SceneryStartUp, GenevasSkylineStandsAroundTheObserverWithItsTrees) {
  // Towards the Salève (south-east), trees and a house before it.
  Look(230.0, 6.0, 60.0);
  Draw();
  std::printf("screenshot: %s\n", SaveScreenshot("h32-scenery-geneva").c_str());
  THorizonProfile* skyline = Skyline();
  ASSERT_NE(skyline, nullptr);
  // The skyline's window point at the middle of the view: ground below it, sky above.
  FPoint edge;
  ASSERT_TRUE(skyline->AzimuthToWindow(226.0, fDrawer, edge));
  Rect frame;
  fScene->CalcLocalFrameRect(frame);
  const int x = int(edge.h), y = int(edge.v);
  ASSERT_GT(y, 20);
  ASSERT_LT(y, frame.bottom - frame.top - 20);
  const TOpenGLColour ground = Pixel(x, y + 12);
  const RGBColor night = skyline->GetNightColour();
  EXPECT_NEAR(ground.green, night.green / 65535.0f, 0.03f);
  EXPECT_NEAR(ground.blue, night.blue / 65535.0f, 0.03f);
  const TOpenGLColour sky = Pixel(x, y - 12);
  EXPECT_FALSE(std::fabs(sky.green - ground.green) < 0.005f && std::fabs(sky.red - ground.red) < 0.005f);
  // One texture for the two oaks.
  EXPECT_LE(T3DHorizonDrawer::sTextureCache->CountEntries(), 4);
}

// Drawn as an outline only, the skyline is a line 4 pixels thick at the view's line scale,
// and twice as thick where lines are drawn twice as wide (a printer's scale).
TEST_F(SceneryStartUp, TheSkylinesOutlineWidensWithTheLineScale) {
  Look(230.0, 6.0, 60.0);
  auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
  auto* options = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
  options->SetTrees(false);
  ASSERT_TRUE(options->SetTranslucency(THorizonOptions::kOutlineOnly));
  THorizonProfile* skyline = Skyline();
  ASSERT_NE(skyline, nullptr);
  const RGBColor night = skyline->GetNightColour();
  // The outline's thickness: pixels of its colour across it, the median of a few columns.
  auto thickness = [&] {
    Draw();
    std::vector<int> counts;
    for (double azimuth = 215.0; azimuth <= 240.0; azimuth += 2.5) {
      FPoint edge;
      if (!skyline->AzimuthToWindow(azimuth, fDrawer, edge)) continue;
      int n = 0;
      for (int y = int(edge.v) - 20; y <= int(edge.v) + 20; ++y) {
        const TOpenGLColour c = Pixel(int(edge.h), y);
        n += std::fabs(c.red - night.red / 65535.0f) < 0.04f && std::fabs(c.green - night.green / 65535.0f) < 0.04f &&
             std::fabs(c.blue - night.blue / 65535.0f) < 0.04f;
      }
      counts.push_back(n);
    }
    std::sort(counts.begin(), counts.end());
    return counts.empty() ? 0 : counts[counts.size() / 2];
  };
  const int plain = thickness();
  EXPECT_GE(plain, 3);
  EXPECT_LE(plain, 6);
  struct Doubled : TSceneRenderServices {
    double GetLineScale(TScene*) override { return 2.0; }
  } doubled;
  TSceneServices::Set(&doubled);
  const int wide = thickness();
  TSceneRenderServices::Install();
  EXPECT_GE(wide, plain + 3) << "twice as thick";
}

TEST_F(SceneryStartUp, InTheEditModeNodesAreMarkedAndPicked) {
  Look(226.0, 3.0, 40.0);
  T3DHorizonDrawer::SetEditMode(fSituation, true);
  ASSERT_TRUE(T3DHorizonDrawer::sIsEditing);
  Draw();
  THorizonProfile* skyline = Skyline();
  ASSERT_NE(skyline, nullptr);
  // A node of the skyline in view: marked yellow, and picked as a node.
  const TProfilePoint& point = skyline->GetPoints()[std::size_t(226.0 / 0.5)];
  FPoint node;
  ASSERT_TRUE(fDrawer->Node2Window(point.azimuth, point.height, skyline->GetDistance(fDrawer), node));
  const TOpenGLColour mark = Pixel(int(node.h), int(node.v));
  EXPECT_GT(mark.red, 0.8f);
  EXPECT_GT(mark.green, 0.8f);
  EXPECT_LT(mark.blue, 0.3f);
  double best = 0.0;
  std::unique_ptr<TSelection> picked(fDrawer->GetClosest(fScene, fLocation->GetPlanet(), node, best));
  auto* nodeSelection = dynamic_cast<TNodeSelection*>(picked.get());
  ASSERT_NE(nodeSelection, nullptr);
  EXPECT_NEAR(nodeSelection->GetAngle(), point.azimuth, 0.51);
  EXPECT_LE(best, 1.0);
  // The oak before the Salève is picked as a picture at its middle.
  THorizonPict* oak = nullptr;
  for (THorizonElement* element : fDrawer->GetElements())
    if (auto* picture = dynamic_cast<THorizonPict*>(element); picture != nullptr && picture->fAzimuth == 236.0)
      oak = picture;
  ASSERT_NE(oak, nullptr);
  FPoint foot, top;
  ASSERT_TRUE(oak->GetWindowLocation(fDrawer, foot, top));
  const FPoint middle((foot.v + top.v) / 2.0f, foot.h);
  picked.reset(fDrawer->GetClosest(fScene, fLocation->GetPlanet(), middle, best));
  auto* pictureSelection = dynamic_cast<TPictureSelection*>(picked.get());
  ASSERT_NE(pictureSelection, nullptr);
  EXPECT_EQ(pictureSelection->GetPicture(), oak);
  EXPECT_EQ(best, THorizonPict::kHitDistance);
  // Selected, the picture is framed in red.
  fSituation->SetSelected(pictureSelection);
  Draw();
  std::printf("screenshot: %s\n", SaveScreenshot("h32-scenery-edit").c_str());
  // The up arrow moves the selected picture 5 m away, through the sky view.
  const double before = oak->GetDistance(fDrawer);
  EventRecord key;
  key.what = keyDown;
  key.message = THorizonSelection::kUpArrow;
  EXPECT_TRUE(fScene->HandleKeyPress(key));
  EXPECT_EQ(oak->GetDistance(fDrawer), before + 5.0);
  EXPECT_TRUE(fDrawer->IsEdited());
  // Turning the view away from the local orientation ends the edit mode (through the
  // situation). The edits are dropped first: an edited scenery would ask, in a modal alert,
  // whether to save it.
  fDrawer->SetEdited(false);
  fSituation->SetSelected(nullptr);
  fSituation->SetHorizonEditMode(false);
  EXPECT_FALSE(T3DHorizonDrawer::sIsEditing);
}

// The edit mode's caption is written in the heads-up display's font and text colour.
TEST_F(SceneryStartUp, TheEditModesCaptionIsInTheHeadsUpDisplaysFontAndColour) {
  ASSERT_NE(gMouseInfo, nullptr);
  TTrackingPrefs& set = gMouseInfo->prefs;
  const RGBColor savedColour = set.textColour;
  const SInt16 savedSize = set.font->GetFontSize();
  Look(226.0, 40.0, 40.0);  // the sky behind the caption
  T3DHorizonDrawer::SetEditMode(fSituation, true);
  Rect info;
  fScene->GetOnscreenInfoRect(info);
  Rect frame;
  fScene->CalcLocalFrameRect(frame);
  // The caption's pixels of the colour, and the columns they span.
  struct Caption {
    int pixels = 0, left = 10000, right = -1;
  };
  auto caption = [&](bool (*isColour)(const TOpenGLColour&)) {
    Draw();
    Caption found;
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    for (int y = info.top + 10; y <= info.top + 36; ++y)
      for (int x = 0; x < frame.right - frame.left; ++x) {
        TOpenGLColour c(0, 0, 0, 0);
        drawer.GetPixel(x, y, c);
        if (!isColour(c)) continue;
        ++found.pixels;
        found.left = std::min(found.left, x);
        found.right = std::max(found.right, x);
      }
    drawer.StopDrawing();
    return found;
  };
  auto green = [](const TOpenGLColour& c) { return c.green > 0.6f && c.red < 0.25f && c.blue < 0.25f; };
  auto magenta = [](const TOpenGLColour& c) { return c.red > 0.6f && c.blue > 0.6f && c.green < 0.25f; };

  set.textColour = RGBColor{0, 65535, 0};
  set.font->SetFontSize(12);
  const Caption small = caption(green);
  set.textColour = RGBColor{65535, 0, 65535};
  const Caption magentaCaption = caption(magenta);
  set.font->SetFontSize(20);
  const Caption large = caption(magenta);
  std::printf("screenshot: %s\n", SaveScreenshot("h32-scenery-edit-caption").c_str());
  set.textColour = savedColour;
  set.font->SetFontSize(savedSize);
  fSituation->SetHorizonEditMode(false);

  EXPECT_GT(small.pixels, 20) << "the caption in green";
  EXPECT_GT(magentaCaption.pixels, 20) << "then in magenta";
  EXPECT_GT(large.right - large.left, (small.right - small.left) * 3 / 2) << "a larger font, a wider caption";
}

TEST_F(SceneryStartUp, FrameTimerOfGenevaWithFiftyPictures) {
  // 46 more trees around the observer, for 50 pictures in all.
  long pictures = 0;
  for (THorizonElement* element : fDrawer->GetElements()) pictures += dynamic_cast<THorizonPict*>(element) != nullptr;
  for (long i = pictures; i < 50; ++i)
    fDrawer->AddElement(new THorizonPict(LStr255(i % 2 ? "Oak.png" : "Poplar.png"), double(i * 7 % 360),
                                         60.0 + double(i * 13 % 400), 10.0 + double(i % 7), 0.0, 1));
  const long loadsBefore = T3DHorizonDrawer::sTextureCache->GetLoadCount();
  for (const double field : {100.0, 10.0}) {
    Look(230.0, 5.0, field);
    Draw();  // the textures are loaded in the first frame
    constexpr int kFrames = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) Draw();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
    std::printf("frame timer: Geneva, 50 pictures, field %.0f degrees: %.2f ms a frame, %ld skyline vertices\n",
                field, ms, THorizonProfile::sLastVertices);
  }
  // The texture cache loads each image once: the 46 new pictures share two images.
  EXPECT_LE(T3DHorizonDrawer::sTextureCache->GetLoadCount() - loadsBefore, 2);
}

// The horizon dialog (View > Other Settings > Horizon...) on a place whose scenery is the
// empty default one, which its scenery pop-up does not offer: the pop-up shows its first
// scenery, and choosing the 3D scenery style gives the place that scenery, whose ground is
// then drawn, where the place kept the empty one and the window showed no ground at all.
TEST_F(SceneryStartUp, ChoosingTheSceneryStyleInTheDialogGivesThePlaceTheSceneryItShows) {
  if (!StartedUp()) return;
  auto* planets = dynamic_cast<TPlanetLayer*>(fSituation->FindLayer(10000));
  auto* options = dynamic_cast<THorizonOptions*>(planets->GetHorizonOptions());
  options->SetStyle(THorizonOptions::kPanoramaStyle);
  fLocation->SetSceneryName(LStr255(""));
  bool isDefault = false;
  ASSERT_NE(fLocation->GetHorizonDrawer(isDefault), nullptr);
  ASSERT_TRUE(isDefault) << "the place starts with the empty default scenery";

  const std::size_t windows = LWindow::GetWindowList().size();
  options->ShowSettingsDialog(fSituation, options->GetSettingsDialogID());
  ASSERT_EQ(LWindow::GetWindowList().size(), windows + 1);
  LWindow* dialog = LWindow::GetWindowList().back();
  auto* popup = dynamic_cast<LControl*>(dialog->FindPaneByID(THorizonOptions::kSceneryPopup));
  ASSERT_NE(popup, nullptr);
  dialog->FindPaneByID(THorizonOptions::kSceneryRadio)->SetValue(1);
  EXPECT_EQ(options->GetStyle(), THorizonOptions::kSceneryStyle);
  LStr255 shown;
  static_cast<TSceneryPopup*>(popup)->GetSelectedSceneryName(shown);
  delete dialog;

  EXPECT_EQ(fLocation->GetHorizonDrawer(isDefault), fDrawer) << "the place has the scenery the pop-up showed";
  EXPECT_FALSE(isDefault);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(shown.ConstTextPtr()), shown.Length()), "Geneva");
}

}  // namespace
