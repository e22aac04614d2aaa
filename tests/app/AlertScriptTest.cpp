// Alerts answered by script: each alert takes the next answer as soon as it is up, an answer
// for a button the alert lacks presses nothing, and a word that names no answer is refused.

#include "app/AlertScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/strings/LString.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kButtons = 10030;  // any list: its item 25 ("Quit") names a button

class ScriptedAlerts : public ::testing::Test {
 protected:
  void SetUp() override {
    LWindow::sMakeSystemWindows = false;
    ASSERT_TRUE(InitEventLoop());
    fApp = std::make_unique<LCarbonApp>();
    fApp->InstallEventHandlers();
  }
  void TearDown() override {
    InstallAlertScript("");
    fApp.reset();
    LWindow::sMakeSystemWindows = true;
    RunEventLoopFor(0);
  }

  SInt32 Ask() {
    return UModalDialogs::AskUser(2, kButtons, LStr255("Replace the file?"), LStr255("It exists."), 25,
                                  UModalDialogs::kDefaultText, 25, nullptr);
  }

  std::unique_ptr<LCarbonApp> fApp;
};

TEST_F(ScriptedAlerts, EachAlertTakesTheNextAnswerInTurn) {
  ASSERT_TRUE(InstallAlertScript("ok,other,cancel"));
  EXPECT_EQ(Ask(), UModalDialogs::kAnswerOK);
  EXPECT_EQ(Ask(), UModalDialogs::kAnswerOther);
  EXPECT_EQ(Ask(), UModalDialogs::kAnswerCancel);
  // The answers are used up: the next alert would wait for the user.
  std::unique_ptr<LWindow> alert(UReanimator::CreateWindow(UModalDialogs::kStandardAlertLayout, nullptr));
  alert->Show();
  EXPECT_FALSE(AnswerAlertByScript(alert.get()));
}

TEST_F(ScriptedAlerts, AnAnswerForAButtonTheAlertHasNotPressesNothing) {
  ASSERT_TRUE(InstallAlertScript("cancel,ok"));
  std::unique_ptr<LWindow> alert(UReanimator::CreateWindow(UModalDialogs::kStandardAlertLayout, nullptr));
  alert->Show();
  alert->FindPaneByID(901)->Hide();
  EXPECT_FALSE(AnswerAlertByScript(alert.get()));
  // That answer is spent; the next one is given to the next alert.
  EXPECT_EQ(Ask(), UModalDialogs::kAnswerOK);
}

// A panel without the alert's texts (the first start's home-place question) is named in the
// answer's line by its window's title.
TEST_F(ScriptedAlerts, APanelWithoutAlertTextsIsNamedByItsTitle) {
  ASSERT_TRUE(InstallAlertScript("ok"));
  std::unique_ptr<LWindow> panel(UReanimator::CreateWindow(UModalDialogs::kStandardAlertLayout, nullptr));
  for (PaneIDT text : {PaneIDT('Titl'), PaneIDT('Expl')}) delete panel->FindPaneByID(text);
  panel->SetDescriptor(LStr255("Home Location"));
  panel->Show();
  testing::internal::CaptureStderr();
  const bool answered = AnswerAlertByScript(panel.get());
  const std::string line = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(answered);
  EXPECT_EQ(line, "Alert answered by script with \"ok\": Home Location\n");
}

TEST_F(ScriptedAlerts, AWordThatNamesNoAnswerIsRefusedAndTheScriptStaysAsItWas) {
  ASSERT_TRUE(InstallAlertScript("other"));
  for (const char* bad : {"ok,yes", "OK", "ok,,cancel", "1"}) EXPECT_FALSE(InstallAlertScript(bad)) << bad;
  EXPECT_EQ(Ask(), UModalDialogs::kAnswerOther);
}

}  // namespace
