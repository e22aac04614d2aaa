// The preferences window's boxes for what the sky view draws around its layers: the zenith
// and nadir marks of the frames drawn while the view moves, and the Sky Overlay kept to places
// near the ground. A click on either acts at once in the sky window, and the next start keeps
// what the user left.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VPoint.h"
#include "framework/LControl.h"
#include "location/TLocation.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "platform/EventLoop.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScenePreferences.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

constexpr CommandT kSkyOverlayCommand = 6005;
constexpr double kDegree = M_PI / 180.0;

class SkyMarkPreferenceBoxes : public ApplicationTest {
 protected:
  SkyMarkPreferenceBoxes() : ApplicationTest("sky-mark-preference-boxes") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(fScene->OpenGLAvailable());
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    gScenePreferences.fZenithNadirRefs = false;
    ApplicationTest::TearDown();
  }

  static void OpenThePreferences() {
    ASSERT_TRUE(testsupport::ChooseMenuItem(TPreferenceDialog::kPreferencesCommand));
    ASSERT_NE(TPreferenceDialog::sClientInstance, nullptr);
  }
  static void CloseThePreferences() {
    TPreferenceDialog::sClientInstance->AttemptClose();
    for (int i = 0; i < 5; ++i) RunEventLoopOnce(0.01);
    ASSERT_EQ(TPreferenceDialog::sClientInstance, nullptr);
  }
  // The control of the open preferences window (on whichever page it is), or null.
  static LControl* Box(PaneIDT id) {
    TPreferenceDialog* dialog = TPreferenceDialog::sClientInstance;
    return dialog != nullptr ? dynamic_cast<LControl*>(dialog->FindPaneByID(id)) : nullptr;
  }

  // Brightness of the frame's pixel (0 to 765).
  int Brightness(int x, int y) {
    TOpenGLColour colour(0, 0, 0, 0);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    drawer.GetPixel(x, y, colour);
    drawer.StopDrawing();
    return int(std::lround((colour.red + colour.green + colour.blue) * 255.0));
  }

  // Points of the zenith's ring that a frame drawn while the view moves makes plainly brighter
  // than a still frame of the same view, the gaze high up so that the zenith is in sight.
  int LitPointsOfTheZenithMark() {
    TProjector* projector = fScene->GetProjector();
    const CoordinateSystemEnum system =
        fScene->GetSituation()->GetLocalizer()->GetCoordinateSystemOfOrientation();
    projector->SetFieldOfView(100 * kDegree, 75 * kDegree, false);
    projector->SetGazePolar(system, TPolar(0.0, 70 * kDegree, 1.0), false);
    fScene->Draw(nullptr);
    VPoint zenith;
    if (!projector->Orientation2WindowVPointFloat(TCartesian(0, 0, 1), zenith)) return -1;
    const int h = int(zenith.h), v = int(zenith.v);
    const int ring[4][2] = {{h + 8, v}, {h - 8, v}, {h, v + 8}, {h, v - 8}};
    int still[4];
    for (int i = 0; i < 4; ++i) still[i] = Brightness(ring[i][0], ring[i][1]);
    fScene->DrawForZoomEtc(TScene::kAnimationDrawing);
    int lit = 0;
    for (int i = 0; i < 4; ++i) lit += Brightness(ring[i][0], ring[i][1]) > still[i] + 150 ? 1 : 0;
    return lit;
  }

  TScene* fScene = nullptr;
};

TEST_F(SkyMarkPreferenceBoxes, TheZenithAndNadirBoxMarksThemWhileTheViewMovesAndIsKept) {
  OpenThePreferences();
  LControl* box = Box('Nadi');
  ASSERT_NE(box, nullptr) << "the Moving page's box";
  box->SetValue(1);  // the user ticks it
  EXPECT_GE(LitPointsOfTheZenithMark(), 3) << "ticked: the zenith is marked";
  box->SetValue(0);
  EXPECT_EQ(LitPointsOfTheZenithMark(), 0) << "unticked: no mark";
  CloseThePreferences();

  // The next start keeps it off (the factory has it on), and ticked again it marks at once.
  fScene = EndAndStartAgainAsTheProgramDoes();
  ASSERT_NE(fScene, nullptr);
  EXPECT_EQ(LitPointsOfTheZenithMark(), 0) << "after a restart";
  OpenThePreferences();
  box = Box('Nadi');
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue(), 0) << "the box shows what the user left";
  box->SetValue(1);
  EXPECT_GE(LitPointsOfTheZenithMark(), 3);
  CloseThePreferences();
}

TEST_F(SkyMarkPreferenceBoxes, TheOverlayBoxKeepsTheSkyOverlayToPlacesNearTheGroundAndIsKept) {
  SInt16 item = 0;
  auto overlayItemEnabled = [&] { return testsupport::FindMenuItem(kSkyOverlayCommand, item, true) != nullptr; };
  TLocation* here = fScene->GetSituation()->GetLocation();
  ASSERT_NE(here, nullptr);
  here->SetElevation(400e3, false);  // hovering high above the ground
  ASSERT_GT(here->GetElevation(), 120e3);
  ASSERT_TRUE(overlayItemEnabled()) << "the factory lets the overlay be shown at any height";

  OpenThePreferences();
  LControl* box = Box('Feet');
  ASSERT_NE(box, nullptr) << "the General page's box";
  EXPECT_EQ(box->GetValue(), 0);
  box->SetValue(1);
  EXPECT_FALSE(overlayItemEnabled()) << "400 km up";
  here->SetElevation(0.0, false);
  EXPECT_TRUE(overlayItemEnabled()) << "on the ground";
  CloseThePreferences();

  fScene = EndAndStartAgainAsTheProgramDoes();
  ASSERT_NE(fScene, nullptr);
  here = fScene->GetSituation()->GetLocation();
  here->SetElevation(400e3, false);
  EXPECT_FALSE(overlayItemEnabled()) << "after a restart, 400 km up";
  OpenThePreferences();
  box = Box('Feet');
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetValue(), 1) << "the box shows what the user left";
  CloseThePreferences();
}

}  // namespace
