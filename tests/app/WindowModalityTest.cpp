// Which windows hold the program behind them. A window the user keeps open beside the sky
// (the interesting-events window a start shows, the planner, the equipment window) lets the
// sky draw and its time flow through the event loop; the home-location question a first
// start asks stays modal.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "ApplicationTest.h"
#include "document/TSituation.h"
#include "events/panel/TInterestingDialog.h"
#include "framework/UReanimator.h"
#include "location/TLocationServices.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"

namespace {

constexpr ResIDT kInterestingEventsLayout = 2100;
constexpr CommandT kPlannerWindow = 4530, kEquipmentWindow = 4550;
constexpr SInt32 kEnoughFrames = 10;

class WindowModality : public ApplicationTest {
 protected:
  WindowModality() : ApplicationTest("window-modality") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    fScene = StartAndTakeTopScene();
    ASSERT_NE(fScene, nullptr);
    ASSERT_NE(fScene->GetSituation(), nullptr);
    // The sky flows in real time, as a start leaves it.
    ASSERT_NE(fScene->GetSituation()->GetTime()->GetFlowState(), kFlowStopped);
  }

  // The window that came up last (the window list keeps the order of making).
  static LWindow* NewestWindow() {
    const std::vector<LWindow*>& windows = LWindow::GetWindowList();
    return windows.empty() ? nullptr : windows.back();
  }

  struct Flow {
    SInt32 frames;
    double days;  // of the sky's time
  };
  // Runs the event loop until the sky has drawn enough frames, or for at most the seconds;
  // what the sky did meanwhile.
  Flow RunLoop(double seconds) {
    const SInt32 frames = TScene::GetTotalScenesMade();
    const double jd = fScene->GetSituation()->GetTime()->GetJulianDate();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (TScene::GetTotalScenesMade() - frames < kEnoughFrames && std::chrono::steady_clock::now() < until)
      RunEventLoopFor(0.02);
    return {TScene::GetTotalScenesMade() - frames, fScene->GetSituation()->GetTime()->GetJulianDate() - jd};
  }

  TScene* fScene = nullptr;
};

TEST_F(WindowModality, TheSkyFlowsBesideTheWindowsAUserKeepsOpen) {
  if (!StartedUp()) return;
  struct Case {
    const char* what;
    CommandT command;  // the application's command that opens it; 0 for the events window
  };
  const Case cases[] = {{"the interesting-events window", 0},
                        {"the planner window", kPlannerWindow},
                        {"the equipment window", kEquipmentWindow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LWindow* window = nullptr;
    if (c.command == 0) {
      // Made from its layout and shown in front of the sky, as a start shows it.
      window = UReanimator::CreateWindow(kInterestingEventsLayout, fScene);
      ASSERT_NE(dynamic_cast<TInterestingDialog*>(window), nullptr);
      window->Show();
      window->Select();
    } else {
      fApp->ObeyCommand(c.command, nullptr);
      window = NewestWindow();
    }
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsModal());
    EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);
    const Flow flow = RunLoop(60.0);
    EXPECT_GE(flow.frames, kEnoughFrames) << "the sky draws behind the window";
    EXPECT_GT(flow.days, 0.0) << "and its time flows";
    window->DoClose();
  }
}

TEST_F(WindowModality, TheHomeLocationQuestionStaysModal) {
  if (!StartedUp()) return;
  // As a first start asks it: nothing else is taken until it is answered.
  TLocationServices::Get().RunHomeLocationDialog();
  LWindow* question = UDesktop::FetchTopModal();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->IsModal());
  question->DoClose();
  EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);
  const Flow freed = RunLoop(60.0);
  EXPECT_GE(freed.frames, kEnoughFrames);
  EXPECT_GT(freed.days, 0.0);
}

}  // namespace
