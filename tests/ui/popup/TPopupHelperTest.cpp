// The pop-up helper builds its menu once, hands the chosen item's command to DoPopup (a
// submenu's item with that submenu's command), and deletes only a menu it made itself. The
// user's choices come from the pop-up menus' scripted answer.

#include "ui/popup/TPopupHelper.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"

namespace {

ConstStr255Param P(const char* text) { return reinterpret_cast<ConstStr255Param>(text); }

constexpr SInt16 kSubID = 253;

// Two commands, then an item opening a submenu of two commands whose first item's command
// differs from the main menu's first.
class CountingHelper : public TPopupHelper {
 public:
  using TPopupHelper::TPopupHelper;
  void BuildPopup(LMenu* menu) override {
    ++fBuilds;
    menu->InsertCommand(P("\x03" "One"), 500, 99);
    menu->InsertCommand(P("\x03" "Two"), 501, 99);
    menu->InsertCommand(P("\x04" "More"), 0, 99);
    auto* sub = new LMenu(kSubID, nullptr);
    sub->InsertCommand(P("\x05" "Sub 1"), 721, 99);
    sub->InsertCommand(P("\x05" "Sub 2"), 722, 99);
    menu->SetItemSubmenu(3, sub);
    fSubmenus.push_back(sub);
  }
  bool DoPopup(SInt32 command) override {
    fCommands.push_back(command);
    return TPopupHelper::DoPopup(command);
  }
  int fBuilds = 0;
  std::vector<SInt32> fCommands;
};

class PopupHelper : public ::testing::Test {
 protected:
  void TearDown() override { UPopUpMenus::SetScriptedAnswer(nullptr); }
  // The user chooses the answer (menu id << 16 | item; 0 dismisses).
  void Choose(SInt32 answer) {
    UPopUpMenus::SetScriptedAnswer([this, answer](LMenu* menu, Point where, SInt16 item) {
      fShownMenus.push_back(menu);
      fWhere = where;
      fItemUnder = item;
      return answer;
    });
  }
  std::vector<LMenu*> fShownMenus;
  Point fWhere{};
  SInt16 fItemUnder = -1;
};

}  // namespace

TEST_F(PopupHelper, AHelperGivenAMenuUsesItAndNeverDeletesIt) {
  LMenu given(77, nullptr);  // on the stack: deleting it would abort the test
  given.InsertCommand(P("\x04" "Keep"), 900, 0);
  {
    TPopupHelper helper(0, 0, &given);
    EXPECT_EQ(helper.GetMenu(), &given);
    EXPECT_FALSE(helper.OwnsMenu());
    Choose((SInt32(77) << 16) | 1);
    helper.ShowAndTrack(nullptr, Point{5, 6});
    EXPECT_EQ(helper.GetChosenCommand(), 900);
  }
  EXPECT_EQ(given.CountItems(), 1);
  EXPECT_EQ(given.GetItemText(1), "Keep");
}

TEST_F(PopupHelper, WithoutAMenuItMakesAnEmptyMenuOfItsOwn) {
  TPopupHelper helper(12, 1, nullptr);
  ASSERT_NE(helper.GetMenu(), nullptr);
  EXPECT_TRUE(helper.OwnsMenu());
  EXPECT_EQ(helper.GetMenu()->GetMenuID(), 63);
  EXPECT_EQ(helper.GetMenu()->CountItems(), 0);
  EXPECT_EQ(helper.GetFlag(), 1);
  EXPECT_EQ(helper.GetItemUnderMouse(), 1);
  EXPECT_EQ(helper.GetChosenCommand(), 0);
}

TEST_F(PopupHelper, ShowAndTrackTwiceBuildsTheMenuOnlyTheFirstTime) {
  CountingHelper helper(0, 0, nullptr);
  Choose(0);
  helper.ShowAndTrack(nullptr, Point{10, 20});
  helper.ShowAndTrack(nullptr, Point{10, 20});
  EXPECT_EQ(helper.fBuilds, 1);
  EXPECT_EQ(helper.GetMenu()->CountItems(), 3);
  EXPECT_EQ(fShownMenus.size(), 2u);
  EXPECT_TRUE(helper.fCommands.empty()) << "dismissing calls nothing";
}

TEST_F(PopupHelper, TheChosenItemsCommandIsFoundInTheMenuThatHoldsIt) {
  struct Case {
    SInt32 answer;
    SInt32 command;
    const char* what;
  };
  const Case cases[] = {
      {(SInt32(63) << 16) | 2, 501, "an item of the main menu"},
      {(SInt32(kSubID) << 16) | 1, 721, "a listed submenu's item: the submenu's command, not the main menu's"},
      {(SInt32(kSubID) << 16) | 2, 722, "the submenu's second item"},
      {(SInt32(999) << 16) | 1, 500, "an id found nowhere: the main menu's item"},
  };
  for (const Case& c : cases) {
    CountingHelper helper(0, 0, nullptr);
    Choose(c.answer);
    helper.ShowAndTrack(nullptr, Point{0, 0});
    EXPECT_EQ(helper.fCommands, std::vector<SInt32>{c.command}) << c.what;
    EXPECT_EQ(helper.GetChosenCommand(), c.command) << c.what;
  }
}

TEST_F(PopupHelper, TheMenuPopsUpAtThePointWithTheItemChosenToLieUnderIt) {
  CountingHelper helper(0, 0, nullptr);
  helper.SetItemUnderMouse(0);
  Choose(0);
  helper.ShowAndTrack(nullptr, Point{31, 47});
  ASSERT_EQ(fShownMenus.size(), 1u);
  EXPECT_EQ(fShownMenus[0], helper.GetMenu());
  EXPECT_EQ(fWhere.v, 31);
  EXPECT_EQ(fWhere.h, 47);
  EXPECT_EQ(fItemUnder, 0);
}
