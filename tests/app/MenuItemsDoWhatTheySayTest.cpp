// Menu items chosen as a click chooses them in the running program, each doing what its text
// says: Go ▸ Down to the Surface stands the observer on the ground from any height, View ▸
// Stars ▸ Star Labels switches the star names, each item of View ▸ Side Panels shows the tab
// it names, and View ▸ Columns opens only on the columns of a list that has the keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "document/TLabelOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LCarbonApp.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "layers/TLayer.h"
#include "layers/stars/TStarOptions.h"
#include "location/TPlanetLocation.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "side_panels/TSceneTabs.h"
#include "tests/support/ui/MenuChoice.h"
#include "ui/browser/TDataBrowser.h"

namespace {

constexpr CommandT kDownToTheSurface = 4024;
constexpr CommandT kStarLabelsItem = 5113;
constexpr SInt16 kSidePanelsMenu = 197;
constexpr CommandT kColumnsMenu = 4511;

class MenuItemsDoWhatTheySay : public ApplicationTest {
 protected:
  MenuItemsDoWhatTheySay() : ApplicationTest("menu-items") {}

  void TearDown() override {
    ResetMenuIDs();
    ApplicationTest::TearDown();
  }

  // The program started as the edition, as its entry starts it; the sky view of its window.
  TScene* StartAs(char edition) {
    ReplaceApplicationAs(edition);
    AnswerTheHomeQuestion();
    TScene* scene = StartAsTheProgramDoes();
    RunEventLoopFor(0);
    return scene;
  }

  static Boolean Status(CommandT command, UInt16& mark, std::string* text = nullptr) {
    Boolean enabled = false, usesMark = false;
    mark = 0;
    Str255 name = {0};
    LCommander::GetTarget()->ProcessCommandStatus(command, enabled, usesMark, mark, name);
    if (text != nullptr) *text = std::string(reinterpret_cast<const char*>(name + 1), name[0]);
    return enabled;
  }

  static TPlanetLocation* Observer(TScene* scene) {
    return dynamic_cast<TPlanetLocation*>(scene->GetSituation()->GetLocation());
  }
};

TEST_F(MenuItemsDoWhatTheySay, DownToTheSurfaceStandsTheObserverOnTheGroundFromAnyHeight) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('p');
  ASSERT_NE(scene, nullptr);
  struct Case {
    const char* what;
    double metres;
    bool hovering;
  };
  // An Earth's diameter up; a metre off the ground; hovering over the ground in orbit.
  const Case cases[] = {{"12,756 km up", 12756e3, false}, {"a metre up", 1.0, false}, {"hovering", 400e3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPlanetLocation* observer = Observer(scene);
    ASSERT_NE(observer, nullptr);
    observer->SetElevation(c.metres, 0);
    if (c.hovering) observer->SetHover(kHoverOrbital, nullptr);
    ASSERT_TRUE(testsupport::ChooseMenuItem(kDownToTheSurface));
    RunEventLoopFor(0);
    observer = Observer(scene);
    ASSERT_NE(observer, nullptr);
    EXPECT_FALSE(observer->InsidePlanet());
    EXPECT_EQ(observer->GetHoverType(), kOnSurface) << "landed";
    EXPECT_GE(observer->GetElevation(), 0.0);
    EXPECT_LE(observer->GetElevation(), 2.0) << "on the ground";
  }
}

// The item of the stars' menu switches the star names, not the labels of whichever layer comes
// first; in the editions with layer menus and in the one whose View menu carries the item.
TEST_F(MenuItemsDoWhatTheySay, StarLabelsSwitchesTheStarNames) {
  if (!StartedUp()) return;
  for (char edition : {'p', 'k'}) {
    SCOPED_TRACE(edition);
    TScene* scene = StartAs(edition);
    ASSERT_NE(scene, nullptr);
    // The star names and the labels of the first labelled layer before the stars'.
    TLabelOptions* stars = nullptr;
    TLabelOptions* before = nullptr;
    for (TLayer* layer : scene->GetSituation()->GetLayers()) {
      if (dynamic_cast<TStarOptions*>(layer->GetOptions()) != nullptr) {
        stars = dynamic_cast<TLabelOptions*>(layer->GetOptions());
        break;
      }
      if (before == nullptr) before = dynamic_cast<TLabelOptions*>(layer->GetOptions());
    }
    ASSERT_NE(stars, nullptr);
    const bool shown = stars->GetLabelsAppearOnToUser();
    const bool otherShown = before != nullptr && before->GetLabelsAppearOnToUser();
    ASSERT_TRUE(testsupport::ChooseMenuItem(kStarLabelsItem));
    RunEventLoopFor(0);
    EXPECT_NE(stars->GetLabelsAppearOnToUser(), shown) << "the star names switched";
    if (before != nullptr) EXPECT_EQ(before->GetLabelsAppearOnToUser(), otherShown) << "no other labels";
    UInt16 tick = 0;
    Status(kStarLabelsItem, tick);
    EXPECT_EQ(tick != 0, stars->GetLabelsAppearOnToUser()) << "the item's tick follows the star names";
    ASSERT_TRUE(testsupport::ChooseMenuItem(kStarLabelsItem));
    EXPECT_EQ(stars->GetLabelsAppearOnToUser(), shown) << "and back";
  }
}

// Every enabled item of View ▸ Side Panels brings up the tab whose title its text names, in the
// editions whose windows have side panels (the dome controllers among them).
TEST_F(MenuItemsDoWhatTheySay, EachSidePanelsItemShowsTheTabItNames) {
  if (!StartedUp()) return;
  for (char edition : {'p', 'k', 'g', 'o'}) {
    SCOPED_TRACE(edition);
    TScene* scene = StartAs(edition);
    ASSERT_NE(scene, nullptr);
    auto* tabs = dynamic_cast<TSceneTabs*>(scene->GetWindow()->FindPaneByID('TabP'));
    ASSERT_NE(tabs, nullptr) << "a strip of side panels";
    ASSERT_GT(tabs->GetTabButtonCount(), 0);
    LMenu* menu = LMenuBar::GetCurrentMenuBar()->FetchMenu(kSidePanelsMenu);
    ASSERT_NE(menu, nullptr);
    int chosen = 0;
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      LCarbonApp::UpdateMenuEnabling(menu);
      if (menu->IsSeparator(item) || !menu->IsItemEnabled(item)) continue;
      const std::string text = menu->GetItemText(item);
      if (!tabs->IsCollapsed()) tabs->Collapse(false);
      ASSERT_TRUE(LCarbonApp::SendMenuCommand(menu, item)) << text;
      RunEventLoopFor(0);
      EXPECT_FALSE(tabs->IsCollapsed()) << text;
      Str255 title = {0};
      ASSERT_TRUE(tabs->FindTabTitleByIndex(title, tabs->GetCurrentTabIndex())) << text;
      const std::string shown = ToStdString(LStr255(title));
      EXPECT_NE(text.find(shown), std::string::npos) << "\"" << text << "\" showed the " << shown << " tab";
      ++chosen;
    }
    EXPECT_GE(chosen, 2);
  }
}

// With the sky taking the keys the Columns submenu is greyed (it lists nothing); a list that
// takes the keys fills it with its columns, each ticked while shown, and choosing one hides it.
TEST_F(MenuItemsDoWhatTheySay, TheColumnsSubmenuListsTheColumnsOfTheListThatHasTheKeyboard) {
  if (!StartedUp()) return;
  TScene* scene = StartAs('p');
  ASSERT_NE(scene, nullptr);
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  LMenu* view = bar->FetchMenu(MENU_View);
  ASSERT_NE(view, nullptr);
  SInt16 columnsItem = 0;
  for (SInt16 item = 1; item <= view->CountItems(); ++item)
    if (view->GetSubmenuID(item) == MENU_Columns) columnsItem = item;
  ASSERT_NE(columnsItem, 0) << "View > Columns";
  LCarbonApp::UpdateMenus();
  EXPECT_FALSE(view->IsItemEnabled(columnsItem)) << "nothing to list while the sky has the keys";

  // The lists of the window's panels, made the keyboard's target as a click in them makes it.
  std::vector<TDataBrowser*> browsers;
  std::vector<LPane*> panes{scene->GetWindow()};
  while (!panes.empty()) {
    LPane* pane = panes.back();
    panes.pop_back();
    if (auto* browser = dynamic_cast<TDataBrowser*>(pane)) browsers.push_back(browser);
    if (auto* holder = dynamic_cast<LView*>(pane))
      for (LPane* sub : holder->GetSubPanes()) panes.push_back(sub);
  }
  TDataBrowser* listed = nullptr;
  for (TDataBrowser* browser : browsers) {
    LCommander::SwitchTarget(browser);
    LCarbonApp::UpdateMenus();
    if (view->IsItemEnabled(columnsItem)) {
      listed = browser;
      break;
    }
  }
  ASSERT_NE(listed, nullptr) << "a list of the window's panels with columns, among " << browsers.size();
  LMenu* columns = bar->FetchMenu(MENU_Columns);
  ASSERT_GT(columns->CountItems(), 0);
  LCarbonApp::UpdateMenuEnabling(columns);
  SInt16 hideable = 0;
  for (SInt16 item = 1; item <= columns->CountItems() && hideable == 0; ++item)
    if (columns->IsItemEnabled(item) && columns->GetItemMark(item) != 0) hideable = item;
  ASSERT_NE(hideable, 0) << "a shown column the user may hide";
  ASSERT_TRUE(LCarbonApp::SendMenuCommand(columns, hideable));
  LCarbonApp::UpdateMenuEnabling(columns);
  EXPECT_EQ(columns->GetItemMark(hideable), 0) << "hidden";

  LCommander::SwitchTarget(scene);
  LCarbonApp::UpdateMenus();
  EXPECT_FALSE(view->IsItemEnabled(columnsItem)) << "the sky has the keys again";
}

}  // namespace
