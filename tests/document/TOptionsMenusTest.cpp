// The option sets' commands as items of the view, settings and labels menus.

#include <gtest/gtest.h>

#include "DocumentTestFixture.h"
#include "foundation/strings/LString.h"
#include "framework/LMenu.h"
#include "framework/MenuIDs.h"

namespace {

using Items = std::vector<std::string>;

class OptionsMenusTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // The numbers given here are those by which the cases below fetch the menus from the bar.
    fViewSolarSystem = fMenus.Add(MENU_ViewSolarSystem, 154);
    fViewStars = fMenus.Add(MENU_ViewStars, 155);
    fViewDeepSpace = fMenus.Add(MENU_ViewDeepSpace, 157);
    fViewOther = fMenus.Add(MENU_ViewOther, 158);
    fConstellations = fMenus.Add(MENU_Constellations, 164);
    fSettingsSolarSystem = fMenus.Add(MENU_SettingsSolarSystem, 180);
    fSettingsStars = fMenus.Add(MENU_SettingsStars, 181);
    fSettingsDeepSpace = fMenus.Add(MENU_SettingsDeepSpace, 182);
    fSettingsOther = fMenus.Add(MENU_SettingsOther, 183);
    fLabels = fMenus.Add(MENU_Labels, 1615);
  }

  TestMenuBar fMenus;
  LMenu* fViewSolarSystem;
  LMenu* fViewStars;
  LMenu* fViewDeepSpace;
  LMenu* fViewOther;
  LMenu* fConstellations;
  LMenu* fSettingsSolarSystem;
  LMenu* fSettingsStars;
  LMenu* fSettingsDeepSpace;
  LMenu* fSettingsOther;
  LMenu* fLabels;
};

TEST_F(OptionsMenusTest, EachCategoryHasItsViewAndSettingsMenus) {
  struct Case {
    SInt32 category;
    SInt16 viewMenu;
    SInt16 settingsMenu;
    Items settingsItems;  // after "Old" was there
  };
  // Categories 5000 and 1000 have view menus of their own but share settings menu 183, one reason
  // why the loop empties its menus after each case.
  const Case cases[] = {
      {2000, 154, 180, {"Moons...=7201", "Old"}},  // the solar system's settings go on top
      {3000, 155, 181, {"Old", "Moons...=7201"}},
      {4000, 157, 182, {"Old", "Moons...=7201"}},
      {5000, 164, 183, {"Old", "Moons...=7201"}},
      {1000, 158, 183, {"Old", "Moons...=7201"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.category);
    // Adding the category gives each handler its own identifier, 9000 for category 2000 and 10000
    // for 3000, since handlers of earlier rounds are still registered. The three commands are for
    // the view, settings and labels items, in that order.
    auto* handler = new CategoryHandler(7000 + c.category, "Moons", c.category, 7200, 7201, 7202);
    fRegistry->AddLayerHandler(handler);
    LMenu* view = fMenus.fBar.FetchMenu(c.viewMenu);
    LMenu* settings = fMenus.fBar.FetchMenu(c.settingsMenu);
    // An item already in place shows whether the new one goes above or below it.
    view->InsertCommand(LStr255("Old"), 0, 0);
    settings->InsertCommand(LStr255("Old"), 0, 0);

    // A set asked for a category not its own returns false and must leave the menus as they were,
    // so the view menu still has its one item.
    EXPECT_FALSE(handler->Scrap()->AddMenuItem(c.category + 1)) << "another category";
    EXPECT_EQ(view->CountItems(), 1);
    EXPECT_TRUE(handler->Scrap()->AddMenuItem(c.category));
    EXPECT_EQ(ItemsOf(view), (Items{"Old", "Moons=7200"}));
    EXPECT_EQ(ItemsOf(settings), c.settingsItems);
    EXPECT_EQ(ItemsOf(fLabels), (Items{"Moons=7202"}));

    while (view->CountItems() > 0) view->RemoveItem(1);
    while (settings->CountItems() > 0) settings->RemoveItem(1);
    while (fLabels->CountItems() > 0) fLabels->RemoveItem(1);
  }
}

TEST_F(OptionsMenusTest, MissingMenusArePassedOverAndASetWithoutCommandsAddsNothing) {
  // The last argument, 0, means there is no labels command, so the labels menu has to stay empty.
  auto* handler = new CategoryHandler(7300, "Nebulae", 4000, 7300, 7301, 0);
  fRegistry->AddLayerHandler(handler);
  MENU_ViewDeepSpace = kNoMenuID;
  // The result is still true with the view menu missing: the set belongs to the category and its
  // settings item is added all the same.
  EXPECT_TRUE(handler->Scrap()->AddMenuItem(4000));
  EXPECT_EQ(ItemsOf(fViewDeepSpace), Items{});
  EXPECT_EQ(ItemsOf(fSettingsDeepSpace), (Items{"Nebulae...=7301"}));
  EXPECT_EQ(ItemsOf(fLabels), Items{});

  CategorySet orphan(4000, 0);
  orphan.SetOptionsID(4242, LStr255("Orphan"));
  EXPECT_FALSE(orphan.AddMenuItem(4000)) << "no handler: no commands";

  // The menu bar is a static pointer, so it is set back to the fixture's bar below before the
  // fixture is taken down.
  LMenuBar::sMenuBar = nullptr;
  EXPECT_FALSE(handler->Scrap()->AddMenuItem(4000)) << "no menu bar";
  LMenuBar::sMenuBar = &fMenus.fBar;
}

}  // namespace
