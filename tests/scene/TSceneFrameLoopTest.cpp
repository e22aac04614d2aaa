// One frame of the scene: when the tick may draw, what a frame advances and computes, the
// drawing suspended around a surrounding view's size animation, and what two scenes of
// one situation show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "SceneTestFixture.h"
#include "document/TSituation.h"
#include "foundation/files/UPicture.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"
#include "time/TFlowingTime.h"

namespace scenetest {
namespace {

// Drives single frames of a scene, through SpendTime for a tick of the periodical and through Draw
// for a frame asked for directly. The effects are read from outside: frame counters, evaluation
// counts, the handlers' log, messages and pixels. Where a test needs layers, their handlers go
// into fRegistry before the scene is made. The window and the TOstrelGDI hooks outlast a single
// table case, so the tick test puts them back after each one.
class PrintingHooks : public TOstrelGDIHooks {
 public:
  bool IsPrinting() override { return true; }
};

class SceneFrameLoop : public SceneTest {
 protected:
  // Frames drawn by one tick of the periodical.
  static int FramesOfOneTick(TScene* scene) {
    const SInt32 before = scene->GetFrameCounter();
    EventRecord event{};
    scene->SpendTime(event);
    // The counter rises by two for a drawn frame, so the difference is halved: 2 means one frame,
    // 0 means the tick drew nothing.
    return (scene->GetFrameCounter() - before) / 2;
  }
};

TEST_F(SceneFrameLoop, TheTickDrawsOnlyWhenTheWindowShowsAndNothingElseHoldsTheScreen) {
  // One row: setUp brings scene, situation or window into the state named by what, and frames is
  // the number of frames a single tick may then draw.
  struct Case {
    const char* what;
    std::function<void(TScene*, TSituation*, LWindow*)> setUp;
    int frames;
  };
  LWindow modal(static_cast<GLContext*>(nullptr));
  modal.SetAttribute(windAttr_Modal);
  // Starts hidden, so that of all the rows just the modal one has a dialog up.
  modal.Hide();
  LWindow sheet(static_cast<GLContext*>(nullptr));
  PrintingHooks printing;

  // The first row is the baseline: the same tick with nothing in its way draws one frame, so a 0
  // further down comes from that row's setUp. The lambdas hold modal, sheet and printing by
  // reference, so these must outlive the loop.
  const Case cases[] = {
      {"a shown window", [](TScene*, TSituation*, LWindow*) {}, 1},
      {"a hidden window", [](TScene*, TSituation*, LWindow* window) { window->Hide(); }, 0},
      {"a scene outside any window",
       [](TScene* scene, TSituation*, LWindow*) {
         // Both ties are cut, the recorded window and the enclosing view.
         scene->SetRecordedWindow(nullptr);
         scene->PutInside(nullptr);
       },
       0},
      {"a scene being printed", [](TScene* scene, TSituation*, LWindow*) { scene->SetPrintingOrOffscreen(true); }, 0},
      {"a printout running", [&](TScene*, TSituation*, LWindow*) { TOstrelGDI::SetHooks(&printing); }, 0},
      {"a modal dialog up", [&](TScene*, TSituation*, LWindow*) { modal.Show(); }, 0},
      {"a sheet over a stopped time", [&](TScene*, TSituation*, LWindow* window) { window->SetSheet(&sheet); }, 0},
      {"a sheet over the present in real time",
       [&](TScene*, TSituation* situation, LWindow* window) {
         situation->GetTime()->SetToSystemTime(true);
         window->SetSheet(&sheet);
       },
       1},
      {"a sheet over a time flowing faster than real time",
       [&](TScene*, TSituation* situation, LWindow* window) {
         // The time flows here too, but ten times too fast, so the sheet stops the drawing.
         // Flowing alone is not enough to draw under a sheet.
         situation->GetTime()->SetRealtime(10.0, true);
         window->SetSheet(&sheet);
       },
       0},
  };
  for (const Case& c : cases) {
    // A new situation and scene for each row, so a time set flowing or a printing flag does not
    // carry over to the next.
    TSituation* situation = NewSituation();
    TScene* scene = NewScene(situation);
    c.setUp(scene, situation, fWindow.get());

    EXPECT_EQ(FramesOfOneTick(scene), c.frames) << c.what;

    // Window, dialog and hooks are shared by the rows, so all are reset whichever row ran.
    // EXPECT_EQ does not leave the function, so this is reached after a failed row as well. The
    // hooks must not stay set beyond the test, since printing is a local object.
    fWindow->SetSheet(nullptr);
    fWindow->Show();
    modal.Hide();
    TOstrelGDI::SetHooks(nullptr);
    delete scene;
  }
}

TEST_F(SceneFrameLoop, AFrameInWhichNothingMovedComputesNothingAgain) {
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  fRegistry->AddLayerHandler(new ConsumingHandler(20000, 20000));
  fRegistry->AddLayerHandler(new ConsumingHandler(30000, 30000));
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);

  scene->Draw(nullptr);
  // The counter is static and may already stand above zero, so the still frames are compared with
  // a snapshot taken after the first frame instead of a fixed number.
  const int evaluations = CountingBody::sEvaluations;
  const SInt32 frames = situation->GetLocalizer()->GetChangeCount();
  // Without a single evaluation in the first frame, the equalities below would hold for an empty
  // reason.
  ASSERT_GT(evaluations, 0);

  for (int still = 0; still < 2; ++still) {
    scene->Draw(nullptr);
    EXPECT_EQ(CountingBody::sEvaluations, evaluations) << "body positions of still frame " << still;
    EXPECT_EQ(situation->GetLocalizer()->GetChangeCount(), frames) << "frame matrices of still frame " << still;
  }

  // A new date computes once more, however many layers ask.
  situation->GetTime()->SetJulianDate(2451546.0);
  scene->Draw(nullptr);
  EXPECT_GT(CountingBody::sEvaluations, evaluations);
  // A second snapshot, at the new date: the next frame has the same date and must leave the count
  // where it is.
  const int afterChange = CountingBody::sEvaluations;
  scene->Draw(nullptr);
  EXPECT_EQ(CountingBody::sEvaluations, afterChange);
}

TEST_F(SceneFrameLoop, EveryFrameAdvancesAFlowingTime) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  situation->GetTime()->SetToSystemTime(true);
  scene->Draw(nullptr);
  const double first = situation->GetTime()->GetJulianDate();
  // Long enough to show in a double: near 2451545 neighbouring Julian dates lie about 40
  // microseconds apart, and 30 ms is hundreds of such steps.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  scene->Draw(nullptr);
  EXPECT_GT(situation->GetTime()->GetJulianDate(), first);
}

TEST_F(SceneFrameLoop, AFrameCountsTwiceAndLeavesTheFullRedrawAndTheSituationTold) {
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  MessageRecorder recorder;
  situation->AddListener(&recorder);
  // The flag must be set beforehand, or finding it cleared after the frame would prove nothing.
  ASSERT_TRUE(scene->NeedsFullRedraw());
  const SInt32 frameCounter = scene->GetFrameCounter();
  // A static count over all scenes. Despite its name it goes up by one with each drawn frame,
  // while the scene's own counter goes up by two.
  const SInt32 framesOfAllScenes = TScene::GetTotalScenesMade();

  scene->Draw(nullptr);

  EXPECT_EQ(scene->GetFrameCounter(), frameCounter + 2);
  EXPECT_EQ(TScene::GetTotalScenesMade(), framesOfAllScenes + 1);
  EXPECT_FALSE(scene->NeedsFullRedraw());
  EXPECT_FALSE(scene->IsDrawingInProgress());
  EXPECT_EQ(recorder.Count(msg_SceneDrewFrame), 1);

  scene->RefreshInvalidate();
  EXPECT_TRUE(scene->NeedsFullRedraw());
  // The recorder is a local object and has to be off the listener list before it goes out of
  // scope.
  situation->RemoveListener(&recorder);
}

TEST_F(SceneFrameLoop, DrawingWaitsOutASurroundingViewsSizeAnimationAndCatchesUpOnItsSteps) {
  Log log;
  fRegistry->AddLayerHandler(new LoggingHandler(1, 1000, &log));
  TSituation* situation = NewSituation();
  TScene* scene = NewScene(situation);
  // Hands the message straight to the scene, so no animated side view is needed.
  auto tell = [scene](SInt32 number) {
    const TMessage message(number, 0);
    scene->ListenToMessage(&message);
  };

  tell(msg_SideViewAnimationBegins);
  // Cleared after the begin message, so that the log holds what the Draw call alone causes.
  log.clear();
  scene->Draw(nullptr);
  EXPECT_TRUE(log.empty()) << "no frame while suspended";
  // The refused frame is remembered as a request, which the next step message serves.
  EXPECT_TRUE(scene->IsDrawRequestedWhileSuspended());

  tell(msg_SideViewAnimationStep);
  EXPECT_EQ(log, (Log{"calculate 1 animation", "draw 1 animation"})) << "one catch-up frame, as an animation step";
  // The catch-up frame does not end the suspension, and the drawing method it used is set back to
  // normal afterwards.
  EXPECT_TRUE(scene->IsDrawingSuspended());
  EXPECT_EQ(scene->GetDrawingMethod(), TScene::kNormalDrawing);

  log.clear();
  tell(msg_SideViewAnimationStep);
  EXPECT_TRUE(log.empty()) << "a step without a request draws nothing";

  tell(msg_SideViewAnimationEnded);
  scene->Draw(nullptr);
  // The log was empty before the end message, so exactly one frame was drawn since, and without
  // the animation mark: normal drawing is back.
  EXPECT_EQ(log, (Log{"calculate 1", "draw 1"}));
}

TEST_F(SceneFrameLoop, TwoScenesOfOneSituationShowTheSameSky) {
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  fRegistry->AddLayerHandler(new MarkerHandler());
  TSituation* situation = NewSituation();
  TScene* left = NewScene(situation, 200, 150);
  TScene* right = NewScene(situation, 200, 150);
  // The left pane is 200 wide and the right one starts at 300, so neither can paint over the
  // other's pixels.
  right->PlaceInSuperImageAt(300, 0);
  // Both look at the Moon of J2000.0.
  const TCartesian moon = MarkerLayer::MoonDirection(situation);
  // The gaze is set once, with no lock. When the date changes later, the view does not follow the
  // Moon and the marker moves inside the pane.
  left->GetProjector()->SetGazeVector(kJNowCoordinates, moon, false);
  right->GetProjector()->SetGazeVector(kJNowCoordinates, moon, false);

  // The direction is asked for anew on each call, so the result belongs to the situation's current
  // date.
  auto markerOf = [situation](TScene* scene) {
    FPoint where;
    EXPECT_TRUE(scene->CoordSphere2Window(kJNowCoordinates, MarkerLayer::MoonDirection(situation), where));
    return where;
  };
  auto isRed = [this](TScene* scene, FPoint where) {
    // PixelAt takes the horizontal coordinate first.
    const TOpenGLColour colour = PixelAt(scene, int(where.h), int(where.v));
    return colour.red > 0.9f && colour.green < 0.1f;
  };

  left->Draw(nullptr);
  right->Draw(nullptr);
  const FPoint before = markerOf(left);
  EXPECT_TRUE(isRed(left, before));
  EXPECT_TRUE(isRed(right, before));

  // A fifth of a century later the Moon has moved on its orbit: both scenes show it where
  // the other does.
  situation->GetTime()->SetJulianDate(2451545.0 + 7305.0);
  left->Draw(nullptr);
  right->Draw(nullptr);
  const FPoint after = markerOf(left);
  // The distance also keeps the old spot clear of the moved marker, which the last two checks rely
  // on.
  EXPECT_GT(std::abs(after.v - before.v) + std::abs(after.h - before.h), 8.0f) << "the Moon moved";
  // Equal size and equal gaze give equal pane coordinates; the offset of 300 in the surrounding
  // image does not enter.
  EXPECT_FLOAT_EQ(markerOf(right).v, after.v);
  EXPECT_FLOAT_EQ(markerOf(right).h, after.h);
  EXPECT_TRUE(isRed(left, after));
  EXPECT_TRUE(isRed(right, after));
  EXPECT_FALSE(isRed(left, before));
  EXPECT_FALSE(isRed(right, before));
}

TEST_F(SceneFrameLoop, APictureAskedForIsTakenOfTheFinishedFrame) {
  fRegistry->AddLayerHandler(new CountingPlanetHandler(false));
  fRegistry->AddLayerHandler(new MarkerHandler());
  TScene* scene = NewScene(NewSituation(), 160, 120);
  scene->RequestPicture();
  scene->Draw(nullptr);
  PicHandle picture = scene->TakeCapturedPicture();
  ASSERT_NE(picture, nullptr);
  const Rect frame = UPicture::GetPictureFrame(picture);
  EXPECT_EQ(frame.right - frame.left, 160);
  EXPECT_EQ(frame.bottom - frame.top, 120);
  // Taking the picture hands it over and empties the scene's slot, so a second call gives null and
  // the test disposes of the picture itself.
  EXPECT_EQ(scene->TakeCapturedPicture(), nullptr) << "taken once";
  UPicture::DisposePicture(picture);

  // The request is used up by one frame: this one leaves no picture behind.
  scene->Draw(nullptr);
  EXPECT_EQ(scene->TakeCapturedPicture(), nullptr) << "only when asked";
}

}  // namespace
}  // namespace scenetest
