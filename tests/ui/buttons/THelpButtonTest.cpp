// The help button's addresses (the template's "_1_", "_2_" and first "*"), opening only with
// an internet connection (a recording opener here, never a browser), the well's two looks and
// the pace of the busy arrows.

#include "foundation/strings/LStringBytes.h"
#include "tests/support/InternetForTests.h"
#include "tests/support/Text.h"
#include "ui/controls/THelpButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/containers/LArray.h"
#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "tests/ui/buttons/ButtonsTestFixture.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/buttons/TWellView.h"

using namespace buttonstest;

namespace {

// Checks three small panes: the help button through the addresses it opens, the well through its
// state, and the busy arrows through their step count. The opener is a plain function with no
// object behind it, so the addresses it receives go into this one list, which SetUp clears before
// a help test. A click builds the address from the static settings and hands it to the opener, and
// the test then reads the list. The arrow tests replace the stopwatch with one that reads a
// variable, so they need no waiting.
std::vector<std::string>& Opened() {
  static std::vector<std::string> opened;
  return opened;
}

bool RecordingOpener(const std::string& url) {
  Opened().push_back(url);
  return true;
}

class HelpButton : public ::testing::Test {
 protected:
  void SetUp() override {
    Opened().clear();
    // These settings are static and shared by all help buttons, so a test that changes them would
    // otherwise affect the next one. TearDown restores them by index, so the order here and there
    // must match.
    fSaved = {THelpButton::sInternetBase, THelpButton::sLocalBase, THelpButton::sExtension};
    fSavedUseInternet = THelpButton::sUseInternetHelp;
    testsupport::ConnectInternet(&RecordingOpener);
  }
  void TearDown() override {
    testsupport::DisconnectInternet();
    THelpButton::sInternetBase = fSaved[0];
    THelpButton::sLocalBase = fSaved[1];
    THelpButton::sExtension = fSaved[2];
    THelpButton::sUseInternetHelp = fSavedUseInternet;
  }
  std::vector<LStr255> fSaved;
  bool fSavedUseInternet = true;
};


}  // namespace

TEST_F(HelpButton, TheTemplatesPlaceholdersAreFilledOnceEach) {
  THelpButton::sExtension = ".html";
  struct Case {
    const char* base;
    const char* url;
  };
  const Case cases[] = {
      {"https://help.example/_1_v_2_/*", "https://help.example/v0/Sky.html"},
      {"https://help.example/*/*", "https://help.example/Sky.html/*"},  // a second "*" stays
      {"https://help.example/_1__1_*", "https://help.example/_1_Sky.html"},
      {"https://help.example/", "https://help.example/"},  // absent placeholders are skipped
  };
  for (const Case& c : cases) {
    THelpButton::sInternetBase = c.base;
    EXPECT_EQ(Text(THelpButton::BuildHelpURL(LStr255("Sky"), 0)), c.url) << c.base;
  }
}

TEST_F(HelpButton, AClickOpensThePageOfTheChosenBaseWithoutBroadcasting) {
  THelpButton::sInternetBase = "https://help.example/*";
  THelpButton::sLocalBase = "file:///usr/share/corvantis/help/*";
  THelpButton::sExtension = ".htm";
  Record record;
  // After the control fields come the picture type, two picture numbers and the name of the help
  // page.
  record.Pane(PaneInfo(20, 20)).Control(55, 0, 0, 0).Int32('PICT').Int16(200).Int16(201).Text("Telescopes");
  THelpButton button(record.Stream());
  Listener listener;
  button.AddListener(&listener);
  button.SimulateHotSpotClick(1);
  // The flag is switched between two clicks of the same button, which shows that the base is
  // chosen at the click and not when the button is made.
  THelpButton::sUseInternetHelp = false;
  button.SimulateHotSpotClick(1);
  EXPECT_EQ(Opened(), (std::vector<std::string>{"https://help.example/Telescopes.htm",
                                                "file:///usr/share/corvantis/help/Telescopes.htm"}));
  // The button carries message 55, yet its listener hears nothing: the click ends in opening the
  // page.
  EXPECT_TRUE(listener.heard.empty());
}

TEST_F(HelpButton, WithoutAnInternetConnectionNothingOpens) {
  // SetUp has connected the recording opener, so the connection has to be taken away before the
  // click.
  testsupport::DisconnectInternet();
  THelpButton button(PaneInfo(20, 20), 'PICT', 200, 201, LStr255("Sky"));
  button.SimulateHotSpotClick(1);
  EXPECT_TRUE(Opened().empty());
}

TEST_F(HelpButton, StartUpFillsOnlyWhatThePreferencesLeftEmpty) {
  THelpButton::sInternetBase = "https://mine.example/*";
  THelpButton::sLocalBase = "";
  THelpButton::sExtension = "";
  THelpButton::InitializeHelpSystem();
  EXPECT_EQ(Text(THelpButton::sInternetBase), "https://mine.example/*");
  // The expected text is read from string list 9600 as well, so changing the wording there does
  // not break the test. The base set above is not replaced, because it was not empty.
  EXPECT_EQ(Text(THelpButton::sLocalBase), Text(LStr255(9600, 4)));
  EXPECT_EQ(Text(THelpButton::sExtension), Text(LStr255(9600, 6)));
}

TEST(WellView, ActiveOnlyWhileActiveAndEnabled) {
  TWellView well(PaneInfo(50, 30), SViewInfo());
  EXPECT_TRUE(well.DrawsActiveWell());
  well.Disable();
  EXPECT_FALSE(well.DrawsActiveWell());
  // Enabled again first, so that being inactive is the only reason left for the plain look.
  well.Enable();
  well.Deactivate();
  EXPECT_FALSE(well.DrawsActiveWell());
}

namespace {

// A stopwatch whose time the test sets.
class SetTimer : public TTimer {
 public:
  // Keeps the address of the test's variable, which must therefore outlive the timer. Time counts
  // from the variable's value at construction until Reset moves the start.
  explicit SetTimer(double* now) : fNow(now), fStart(*now) {}
  void Reset() override { fStart = *fNow; }
  double ElapsedSeconds() override { return *fNow - fStart; }

 private:
  double* fNow;
  double fStart;
};

}  // namespace

// More than 0.2 s must have passed since the last step. The step at 0.25 restarts the stopwatch,
// so 0.45 is exactly 0.2 s later and does nothing, while 0.4501 is past it and steps.
TEST(BusyArrows, StepAtMostEveryFifthOfASecondHoweverOftenCalled) {
  double now = 0.0;
  TSpinningArrowsPane arrows(PaneInfo(16, 16));
  arrows.SetStopwatch(std::make_unique<SetTimer>(&now));
  now = 0.25;
  arrows.SpinChasingArrows();
  EXPECT_EQ(arrows.GetStepCounter(), 1u);
  // A hundred calls within 0.1 s of the step draw nothing new.
  for (int i = 0; i < 100; ++i) {
    // The last call comes at 0.349, which is 0.099 s after the step.
    now = 0.25 + 0.001 * i;
    arrows.SpinChasingArrows();
  }
  EXPECT_EQ(arrows.GetStepCounter(), 1u);
  now = 0.45;  // exactly 0.2 s: not yet
  arrows.SpinChasingArrows();
  EXPECT_EQ(arrows.GetStepCounter(), 1u);
  now = 0.4501;
  arrows.SpinChasingArrows();
  EXPECT_EQ(arrows.GetStepCounter(), 2u);
  arrows.StopSpinningChasingArrows();
  EXPECT_EQ(arrows.GetStepCounter(), 2u) << "the count goes on from there next time";
}

TEST(BusyArrows, ArraySortsSpinThePaneTheyAreGiven) {
  double now = 0.0;
  TSpinningArrowsPane arrows(PaneInfo(16, 16));
  arrows.SetStopwatch(std::make_unique<SetTimer>(&now));
  // Moved on before the sort, so the first call is due at once. That step restarts the stopwatch,
  // and later calls during the sort find no time gone by.
  now = 1.0;
  TArray<int> numbers;
  for (int v : {5, 3, 9, 1}) numbers.AddItem(v);
  LArray::sSpinningArrowsPane = &arrows;
  numbers.Sort();
  // The pointer is static and the pane is a local, so it is cleared before the pane goes away; a
  // later sort would otherwise reach a dead pane.
  LArray::sSpinningArrowsPane = nullptr;
  EXPECT_EQ(arrows.GetStepCounter(), 1u) << "one step: the time did not move during the sort";
}
