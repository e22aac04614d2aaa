// The time menu of a sky window's date and time displays, clicked as the window hands a click
// to the pane under the mouse: the toolbar's clock opens it from the arrow at its right end;
// the bottom bar's display, drawn without an arrow, opens nothing there; and neither does the
// toolbar's clock of the two editions whose clock offers no time shortcuts.

#include <gtest/gtest.h>

#include <vector>

#include "ApplicationTest.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMenu.h"
#include "framework/LScriptedTracking.h"
#include "framework/PopUpMenus.h"
#include "panels/time/TEditTimeView.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

class TimeDisplayPopup : public ApplicationTest {
 protected:
  TimeDisplayPopup() : ApplicationTest("time-display-popup") {}
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    ApplicationTest::TearDown();
  }

  LWindow* StartEdition(char edition) {
    ReplaceApplicationAs(edition);
    // The edition's own preferences folder knows the home place: no question at start.
    AnswerTheHomeQuestion();
    fApp->MakeMenuBar();
    fApp->InstallEventHandlers();
    fApp->Initialize();
    fApp->StartUp();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document == nullptr || document->GetScene() == nullptr) return nullptr;
    return document->GetScene()->GetWindow();
  }

  // Clicks the display 5 pixels in from its right end, where its arrow is drawn when it has
  // one; the number of menus that came up, and the commands of the last one.
  static int MenusFromRightEnd(LWindow* window, TEditTimeView* display, std::vector<SInt32>& commands) {
    SDimension16 size;
    display->GetFrameSize(size);
    const SPoint32 at = display->GetPortLocation();
    const Point port{SInt16(at.v + size.height / 2), SInt16(at.h + size.width - 5)};
    EXPECT_EQ(window->FindDeepSubPaneContaining(port.h, port.v), display) << "the right end is the display's own";
    // No question holds the window: a click it refused would open nothing either.
    EXPECT_EQ(UDesktop::FetchTopModal(), nullptr);
    EXPECT_FALSE(window->HasSheet());
    int shown = 0;
    UPopUpMenus::SetScriptedAnswer([&](LMenu* menu, Point, SInt16) {
      ++shown;
      commands.clear();
      for (SInt16 i = 1; i <= menu->CountItems(); ++i) commands.push_back(menu->CommandFromIndex(i));
      return SInt32(0);  // dismissed
    });
    EventRecord press{};
    press.what = mouseDown;
    press.where = port;
    LScriptedTracking held({{port, 1}});
    window->HandleClick(press, port, 1, 1);
    UPopUpMenus::SetScriptedAnswer(nullptr);
    return shown;
  }
};

constexpr SInt32 kNowCommand = 1100;
constexpr CommandT kShowScrollBarsCommand = 7003;

TEST_F(TimeDisplayPopup, OnlyADisplayWithItsArrowOpensTheTimeMenu) {
  if (!StartedUp()) return;
  LWindow* window = StartEdition('p');
  ASSERT_NE(window, nullptr);
  auto* clock = dynamic_cast<TEditTimeView*>(window->FindPaneByID('EdTi'));
  auto* bottom = dynamic_cast<TEditTimeView*>(window->FindPaneByID('TimD'));
  ASSERT_NE(clock, nullptr);
  ASSERT_NE(bottom, nullptr);
  // The bottom bar shows with the scroll bars: View > Scroll Bars.
  if (!bottom->IsVisible()) {
    LCommander::SwitchTarget(TCorvantisDoc::GetTopDocument()->GetScene());
    ASSERT_TRUE(testsupport::ChooseMenuItem(kShowScrollBarsCommand));
  }
  ASSERT_TRUE(bottom->IsVisible());
  ASSERT_TRUE(clock->GetHasPopup());
  ASSERT_FALSE(bottom->GetHasPopup());

  std::vector<SInt32> commands;
  EXPECT_EQ(MenusFromRightEnd(window, clock, commands), 1);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), kNowCommand) << "the time menu begins with Now";
  EXPECT_EQ(MenusFromRightEnd(window, bottom, commands), 0) << "the bottom bar's display has no arrow";
}

class TimeDisplayPopupWithoutShortcuts : public TimeDisplayPopup, public ::testing::WithParamInterface<char> {};

TEST_P(TimeDisplayPopupWithoutShortcuts, TheToolbarsClockOpensNoMenu) {
  if (!StartedUp()) return;
  LWindow* window = StartEdition(GetParam());
  ASSERT_NE(window, nullptr);
  auto* clock = dynamic_cast<TEditTimeView*>(window->FindPaneByID('EdTi'));
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(clock->GetHasPopup()) << "the clock is drawn with its arrow";
  std::vector<SInt32> commands;
  EXPECT_EQ(MenusFromRightEnd(window, clock, commands), 0);
}

INSTANTIATE_TEST_SUITE_P(Tessary, TimeDisplayPopupWithoutShortcuts, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, TimeDisplayPopupWithoutShortcuts, ::testing::Values('i'));

}  // namespace
