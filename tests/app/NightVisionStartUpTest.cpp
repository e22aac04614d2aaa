// Night vision chosen from the menu in the running program, on a screen whose display refuses
// gamma ramps (a stand-in screen has no display to take them): the program draws the dim red
// view itself, and the window's own colours come back when night vision goes off.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ApplicationTest.h"
#include "app/TGammaDisplays.h"
#include "app/TXApplication.h"
#include "app/UGamma.h"
#include "foundation/system/TTimer.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "platform/GLContext.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ui/MenuChoice.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr CommandT kNightVisionCommand = 4019;

// The screens' own displays, with a stopwatch that ends each fade at its second reading.
class QuickFades : public TGammaDisplays {
 public:
  std::unique_ptr<TTimer> StartTimer() override { return std::make_unique<Quick>(); }

 private:
  class Quick : public TTimer {
   public:
    double ElapsedMicroseconds() override { return fReads++ == 0 ? 0.0 : 10e6; }

   private:
    int fReads = 0;
  };
};

int gQuestions = 0;
void AnswerOK(LWindow* dialog) {
  ++gQuestions;
  if (auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
}

// The largest value of each channel over the window as it is shown.
struct Brightest {
  int red = 0, green = 0, blue = 0;
};
Brightest BrightestOf(TScene* scene) {
  Brightest most;
  std::vector<UInt8> rgba;
  int width = 0, height = 0;
  // The window the sky view's pane is composed into.
  GLContext* pane = scene->GetDrawer().GetContext();
  GLContext* context = pane != nullptr ? pane->GetDrawable() : nullptr;
  EXPECT_NE(context, nullptr);
  if (context == nullptr || !context->ReadComposedWindow(rgba, width, height)) {
    ADD_FAILURE() << "the window cannot be read back";
    return most;
  }
  for (std::size_t p = 0; p + 3 < rgba.size(); p += 4) {
    most.red = std::max<int>(most.red, rgba[p]);
    most.green = std::max<int>(most.green, rgba[p + 1]);
    most.blue = std::max<int>(most.blue, rgba[p + 2]);
  }
  return most;
}

class NightVisionStartUp : public ApplicationTest {
 protected:
  NightVisionStartUp() : ApplicationTest("night-vision") {}
  void SetUp() override {
    ApplicationTest::SetUp();
    // The windows on a screen: what the window shows is what is read back.
    LWindow::sMakeSystemWindows = true;
    GDevice screen;
    screen.gdRect = Rect{0, 0, 800, 1280};
    SetScreenDevices({screen});
    UGamma::Forget();
    TGammaDisplays::Set(&fDisplays);
    gQuestions = 0;
    UModalDialogs::SetShownProc(&AnswerOK);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    ApplicationTest::TearDown();
    TGammaDisplays::Set(nullptr);
    UGamma::Forget();
    SetScreenDevices({});
  }
  // The menu item, enabled, chosen as a click chooses it; the command comes back handled, so
  // the menu bar lets go of the menu's title.
  static void ChooseNightVision() {
    SInt16 item = 0;
    LMenu* menu = testsupport::FindMenuItem(kNightVisionCommand, item, true);
    ASSERT_NE(menu, nullptr) << "an enabled Night Vision item";
    EXPECT_TRUE(LCarbonApp::SendMenuCommand(menu, item)) << "the command came back not handled";
  }

  QuickFades fDisplays;
};

TEST_F(NightVisionStartUp, ADisplayThatRefusesTheRampIsShownTheDimRedViewByTheProgram) {
  if (!StartedUp()) return;
  ReplaceApplicationAs('l');  // the Cobaltine edition, whose menus hold Night Vision
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  RunEventLoopFor(0);
  ASSERT_NE(scene, nullptr);
  LWindow* window = scene->GetRecordedWindow();
  ASSERT_NE(window, nullptr);
  window->DrawAll();
  const Brightest day = BrightestOf(scene);
  ASSERT_GT(day.green, 150) << "the window's controls in their light colours";

  ChooseNightVision();
  ASSERT_TRUE(fApp->GetPreferences().nightViewing);
  // The night formula at the factory brightness 0.5: red up to 0.25 + 0.35 x 0.5 of full,
  // green and blue up to 0.1 x 0.5.
  const Brightest night = BrightestOf(scene);
  EXPECT_GT(night.red, 60) << "the view is still there, in red";
  EXPECT_LE(night.red, int(0.425 * 255 + 2));
  EXPECT_LE(night.green, int(0.05 * 255 + 2));
  EXPECT_LE(night.blue, int(0.05 * 255 + 2));

  ChooseNightVision();
  EXPECT_EQ(gQuestions, 1) << "asked before it goes off";
  ASSERT_FALSE(fApp->GetPreferences().nightViewing);
  const Brightest after = BrightestOf(scene);
  EXPECT_GT(after.green, 150) << "the window's own colours are back";
}

// Night vision on at the quit: the screens come back to their own colours, and the next start
// is in night vision again (the switch is a stored preference, not a state of the screens).
TEST_F(NightVisionStartUp, NightVisionOnAtTheQuitIsOnAgainAtTheNextStart) {
  if (!StartedUp()) return;
  ReplaceApplicationAs('l');
  AnswerTheHomeQuestion();
  TScene* scene = StartAsTheProgramDoes();
  RunEventLoopFor(0);
  ASSERT_NE(scene, nullptr);
  ChooseNightVision();
  ASSERT_TRUE(fApp->GetPreferences().nightViewing);

  // The quit: the application goes, saving its preferences.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  EXPECT_EQ(gQuestions, 0) << "the quit turns the screens back without asking";

  LFile file;
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, false),
            noErr);
  std::unique_ptr<TValueList> saved(TValueList::File2ValueList(file, true));
  ASSERT_NE(saved, nullptr);
  unsigned char night = 0;
  EXPECT_TRUE(saved->GetBoolean(10108, 112, night));
  EXPECT_EQ(night, 1) << "saved as it stood at the quit";

  // The next start.
  fApp = std::make_unique<TXApplication>();
  gXApplication = fApp.get();
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  EXPECT_TRUE(fApp->GetPreferences().nightViewing);
}

// A render machine never enters night vision: its Night Vision item, where its menus hold
// one, is greyed.
class NightVisionOnTheRenderMachine : public NightVisionStartUp, public ::testing::WithParamInterface<char> {};

TEST_P(NightVisionOnTheRenderMachine, TheItemIsGreyed) {
  if (!StartedUp()) return;
  ReplaceApplicationAs(GetParam());
  AnswerTheHomeQuestion();
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  SInt16 item = 0;
  EXPECT_EQ(testsupport::FindMenuItem(kNightVisionCommand, item, true), nullptr);
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fApp->ProcessCommandStatus(kNightVisionCommand, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);
}

INSTANTIATE_TEST_SUITE_P(Lumenvault, NightVisionOnTheRenderMachine, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, NightVisionOnTheRenderMachine, ::testing::Values('m'));

}  // namespace
