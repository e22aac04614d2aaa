// The View menu's ways in, chosen as a user chooses them from the menu bar of the started
// program (the Cobalt edition, its menus filled at start): the guides' submenus, the
// constellations' switches and asterism groups, the mirror toggles and the distance cut at
// the end of the star settings.

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>

#include "ApplicationTest.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

class ViewMenu : public ApplicationTest {
 protected:
  ViewMenu() : ApplicationTest("view-menu") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    ASSERT_TRUE(Frame(30.0));
  }

  void TearDown() override {
    ResetMenuIDs();
    ApplicationTest::TearDown();
    // The scratch data folder is gone: later tests must not find it cached.
    UOptions::ForgetFolders();
  }

  // Runs the event loop until the scene draws one more frame; false when none came within
  // the seconds given (a frame the view owes comes however loaded the machine: wait long).
  bool Frame(double seconds = 2.0) {
    const SInt32 before = fScene->GetFrameCounter();
    const Uint32 start = SDL_GetTicks();
    while (fScene->GetFrameCounter() == before && SDL_GetTicks() - start < Uint32(seconds * 1000.0))
      RunEventLoopOnce(0.005);
    return fScene->GetFrameCounter() != before;
  }

  // The item's check mark as the menu shows it when it opens; -1 without an item.
  static int Mark(CommandT command) {
    SInt16 item = 0;
    const LMenu* menu = testsupport::FindMenuItem(command, item);
    return menu != nullptr ? int(menu->GetItemMark(item)) : -1;
  }
  static std::string MenuTitleOf(CommandT command) {
    SInt16 item = 0;
    const LMenu* menu = testsupport::FindMenuItem(command, item);
    return menu != nullptr ? menu->GetTitle() : std::string();
  }

  TScene* fScene = nullptr;
};

TEST_F(ViewMenu, AGuideItemSwitchesItsGuideAndTheMenuShowsIt) {
  // View > Guides > <system> > Grid, for each coordinate system.
  struct Case {
    CommandT grid;
    const char* system;
  };
  constexpr Case kCases[] = {{5022, "Local"}, {5032, "Equatorial"}, {5042, "Ecliptic"}, {5052, "Galactic"}, {5082, "Supergalactic"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.system);
    EXPECT_EQ(MenuTitleOf(c.grid), c.system);
    const int before = Mark(c.grid);
    ASSERT_TRUE(testsupport::ChooseMenuItem(c.grid));
    Frame();
    EXPECT_NE(Mark(c.grid), before) << "switched";
    ASSERT_TRUE(testsupport::ChooseMenuItem(c.grid));
    Frame();
    EXPECT_EQ(Mark(c.grid), before) << "and back";
  }
}

TEST_F(ViewMenu, TheConstellationsMenuListsTheAsterismGroupsAndShowsTheChosenOnesFigures) {
  // The shipped data holds two groups: the first two group commands, named in the menu.
  SInt16 item = 0;
  LMenu* menu = testsupport::FindMenuItem(6013, item);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuID(), MENU_Constellations);
  EXPECT_FALSE(menu->GetItemText(item).empty());
  ASSERT_NE(testsupport::FindMenuItem(6014, item), nullptr);
  EXPECT_EQ(testsupport::FindMenuItem(6015, item), nullptr) << "no third group";
  // A number no group took is not offered by the view either.
  Boolean enabled = true, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fScene->ProcessCommandStatus(6015, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled);

  // Stick figures off, then a group chosen: its figures show and it is the checked group.
  if (Mark(6007) != 0) ASSERT_TRUE(testsupport::ChooseMenuItem(6007));
  ASSERT_EQ(Mark(6007), 0);
  ASSERT_TRUE(testsupport::ChooseMenuItem(6014));
  Frame();
  EXPECT_NE(Mark(6007), 0) << "the figures show";
  EXPECT_NE(Mark(6014), 0) << "the chosen group is checked";
  EXPECT_EQ(Mark(6013), 0);
}

TEST_F(ViewMenu, TheMirrorItemsToggleEachDirectionOfTheFlip) {
  // From no mirroring: left to right, then top to bottom as well, then left to right off.
  if (fScene->GetFlip() != 5812) ASSERT_TRUE(testsupport::ChooseMenuItem(5812));
  const std::pair<CommandT, SInt32> kSteps[] = {{5814, 5809}, {5815, 5811}, {5814, 5810}, {5815, 5812}};
  for (const auto& [command, flip] : kSteps) {
    ASSERT_TRUE(testsupport::ChooseMenuItem(command)) << command;
    EXPECT_EQ(fScene->GetFlip(), flip) << command;
    EXPECT_EQ(Mark(5814) != 0, flip == 5809 || flip == 5811);
    EXPECT_EQ(Mark(5815) != 0, flip == 5810 || flip == 5811);
  }
}

TEST_F(ViewMenu, TheDistanceCutEndsTheStarSettingsAndOpensItsSettings) {
  SInt16 item = 0;
  LMenu* menu = testsupport::FindMenuItem(4502, item);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetMenuID(), MENU_SettingsStars);
  EXPECT_EQ(item, menu->CountItems()) << "the last item";
  EXPECT_EQ(menu->GetItemText(item), "Distance Cut\xC9");  // Mac Roman ellipsis
  const size_t windows = LWindow::GetWindowList().size();
  ASSERT_TRUE(testsupport::ChooseMenuItem(4502));
  RunEventLoopFor(0.05);
  EXPECT_GT(LWindow::GetWindowList().size(), windows) << "its settings window opened";
}

}  // namespace
