// What the sky view does around each frame it draws in the running program: with the panorama
// tool chosen, holding Shift zooms in at the pointer and holding Control zooms out, a step a
// frame; a fixed point in space turns about the object the view is locked on; and Reset All
// cross-fades from the view as it was.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/NCursor.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TTimer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TStationaryLocation.h"
#include "panels/toolbar/TTools.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneTimeServices.h"
#include "tests/support/scene/StoppedComputerClock.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/MovieTools.h"
#include "tests/support/PlanetIDs.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"

namespace {

// A clock for the cross-fade that stands where the test puts it (restarting it changes
// nothing).
class HandClock : public TTimer {
 public:
  explicit HandClock(const double* seconds) : fSeconds(seconds) {}
  void Reset() override {}
  double ElapsedSeconds() override { return *fSeconds; }
  double ElapsedMicroseconds() override { return *fSeconds * 1e6; }

 private:
  const double* fSeconds;
};

using testsupport::StoppedComputerClock;

class SkyViewFrame : public ApplicationTest {
 protected:
  SkyViewFrame() : ApplicationTest("sky-view-frame") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    fSituation = fScene->GetSituation();
    fSituation->GetTime()->SetFlowState(kFlowStopped);
    fSituation->GetTime()->SetJulianDirect(2460676.5, true);  // 2025 January 1, 0h UT
    if (LWindow* window = fScene->GetWindow()) window->Activate();
    LCommander::SwitchTarget(fScene);
    fScene->Draw(nullptr);
  }

  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    TTools::GetInstance()->ResetForTesting();
    ApplicationTest::TearDown();
  }

  // The pointer at a local point of the sky view, as the event loop last saw it.
  void PointAt(Point local) {
    fScene->LocalToPortPoint(local);
    fScene->PortToGlobalPoint(local);
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = local.h;
    motion.motion.y = local.v;
    SDL_PushEvent(&motion);
  }

  double FieldHeight() {
    double width = 0.0, height = 0.0;
    fScene->GetProjector()->GetFieldOfView(width, height, false);
    return height;
  }

  // The whole view as it was last drawn, R, G, B rows.
  std::vector<std::uint8_t> ReadView() {
    SDimension16 size;
    fScene->GetFrameSize(size);
    TOpenGLDrawer& drawer = fScene->GetDrawer();
    drawer.StartDrawing();
    GWorldPtr world = drawer.CopyOpenGLToNewGWorld(VRect(0, 0, size.height, size.width));
    drawer.StopDrawing();
    std::vector<std::uint8_t> rgb = world != nullptr ? testsupport::RGBOfWorld(world) : std::vector<std::uint8_t>{};
    if (world != nullptr) TOpenGLDrawer::DeleteOpenGLGWorld(world);
    return rgb;
  }

  TScene* fScene = nullptr;
  TSituation* fSituation = nullptr;
};

TEST_F(SkyViewFrame, ThePanoramaToolZoomsAtThePointerWhileShiftOrControlIsHeld) {
  SDimension16 size;
  fScene->GetFrameSize(size);
  // Off the middle, so that a zoom at the pointer also turns the view toward it.
  PointAt(Point{SInt16(size.height / 3), SInt16(size.width / 4)});
  struct Case {
    const char* what;
    UInt8 tool;
    SDL_Keymod keys;
    int change;  // -1 narrower, 0 the same, +1 wider
  };
  // Control is the key the event loop reports as the Super key.
  const Case kCases[] = {
      {"panorama tool, Shift", TTools::kVRTracker, KMOD_LSHIFT, -1},
      {"panorama tool, Control", TTools::kVRTracker, KMOD_LGUI, +1},
      {"panorama tool, no key", TTools::kVRTracker, KMOD_NONE, 0},
      {"grabber, Shift", TTools::kGrabber, KMOD_LSHIFT, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fScene->GetProjector()->SetFieldOfView(0.5, 0.5, false);
    TTools::GetInstance()->SetCurrentTool(c.tool);
    SDL_SetModState(c.keys);
    const double before = FieldHeight();
    TPolar gazeBefore;
    fScene->GetProjector()->GetGazePolarRaw(gazeBefore);
    fScene->Draw(nullptr);
    const double after = FieldHeight();
    SDL_SetModState(KMOD_NONE);
    if (c.change < 0) EXPECT_LT(after, 0.99 * before);
    if (c.change > 0) EXPECT_GT(after, 1.01 * before);
    if (c.change == 0) EXPECT_DOUBLE_EQ(after, before);
    TPolar gazeAfter;
    fScene->GetProjector()->GetGazePolarRaw(gazeAfter);
    if (c.change < 0) EXPECT_NE(gazeAfter.phi, gazeBefore.phi) << "the view closes in on the pointer";
    if (c.change != 0) {
      EXPECT_FALSE(fScene->IsLocked());
      EXPECT_TRUE(fScene->NeedsFullRedraw()) << "the next frame zooms on while the key is held";
    }
  }

  // Held for several frames, the zoom goes on a step a frame.
  TTools::GetInstance()->SetCurrentTool(TTools::kVRTracker);
  fScene->GetProjector()->SetFieldOfView(0.5, 0.5, false);
  SDL_SetModState(KMOD_LSHIFT);
  double last = FieldHeight();
  for (int frame = 0; frame < 3; ++frame) {
    fScene->Draw(nullptr);
    const double now = FieldHeight();
    EXPECT_LT(now, last) << "frame " << frame;
    last = now;
  }
}

TEST_F(SkyViewFrame, AFixedPointInSpaceTurnsAboutTheObjectTheViewIsLockedOn) {
  fSituation->SwitchLocationToFixed(false, false, 0, 0);
  auto* fixed = dynamic_cast<TStationaryLocation*>(fSituation->GetLocation());
  ASSERT_NE(fixed, nullptr);
  fScene->SetLocked(new TPlanetSelection(testsupport::kJupiterID), kZoomStateKeep, false, false);
  for (int frame = 0; frame < 3; ++frame) fScene->Draw(nullptr);
  TCartesian jupiter;  // AU, heliocentric J2000
  ASSERT_NE(fScene->GetLockedSelection(), nullptr);
  ASSERT_TRUE(fScene->GetLockedSelection()->Get3DLocation(jupiter, fSituation));
  const TCartesian centre = fixed->GetRotationCentreJ2000();
  EXPECT_NEAR((centre - jupiter).GetLength(), 0.0, 1e-9 * jupiter.GetLength())
      << "the centre the location scroller turns about";

  // Unlocked, the centre stays where the lock left it.
  fScene->SetLocked(nullptr, kZoomStateKeep, false, false);
  fScene->Draw(nullptr);
  EXPECT_NEAR((fixed->GetRotationCentreJ2000() - centre).GetLength(), 0.0, 1e-12);
}

TEST_F(SkyViewFrame, ResetAllCrossFadesFromTheViewAsItWas) {
  ASSERT_TRUE(fScene->OpenGLAvailable());
  // The reset brings back the present time too: the present is fixed, so that the view it
  // brings back is the same whenever the test runs. At noon UT on New Year's Day the sky at
  // Greenwich (the home place of a computer on UTC) is bright: a bright sky replaces a
  // narrow night one. (The fixture's view is at 0h UT.)
  TTimeServices::Set(new StoppedComputerClock(2460677.0));  // 2025 January 1, 12h UT
  const double savedFade = gXApplication->fCrossFadeDuration;
  // A view far from the one the reset brings back: ten degrees, high in the north.
  TProjector* projector = fScene->GetProjector();
  projector->SetFieldOfView(10.0 * kRadiansPerDegree, 10.0 * kRadiansPerDegree, false);
  projector->SetGazePolar(kLocalCoordinates, TPolar(0.0, 60.0 * kRadiansPerDegree, 1.0), false);
  // The fade's clock is moved by hand.
  double elapsed = 0.0;  // seconds
  fScene->SetCrossFadeTimer(std::make_unique<HandClock>(&elapsed));
  gXApplication->fCrossFadeDuration = 2.0;
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  const std::vector<std::uint8_t> before = ReadView();
  ASSERT_TRUE(testsupport::ChooseMenuItem(6131)) << "Go > Reset All";
  EXPECT_TRUE(fScene->IsCrossFading());
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  const std::vector<std::uint8_t> first = ReadView();
  elapsed = 2.0;  // the whole fade's time
  fScene->RefreshInvalidate();
  fScene->Draw(nullptr);
  EXPECT_FALSE(fScene->IsCrossFading());
  const std::vector<std::uint8_t> last = ReadView();
  const double change = testsupport::MeanDifference(before, last);
  ASSERT_GT(change, 0.5) << "the reset changes the view";
  EXPECT_LT(testsupport::MeanDifference(before, first), 0.2 * change)
      << "the first frame after the reset still shows the old view";

  // Without a fade preference the reset shows its view at once.
  gXApplication->fCrossFadeDuration = 0.0;
  projector->SetFieldOfView(10.0 * kRadiansPerDegree, 10.0 * kRadiansPerDegree, false);
  ASSERT_TRUE(testsupport::ChooseMenuItem(6131));
  EXPECT_FALSE(fScene->IsCrossFading());
  gXApplication->fCrossFadeDuration = savedFade;
}

}  // namespace
