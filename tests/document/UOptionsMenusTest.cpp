// The option manager's menus: the option sets' items by category, and the menu of stored
// option files with loading the file of one of its items.

#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentTestFixture.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/MenuIDs.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Items = std::vector<std::string>;

// The manager fills the menus in its constructor, so the fixture only prepares them. Each test
// registers its handlers first and creates gOptions last.
class ManagerMenusTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    fViewStars = fMenus.Add(MENU_ViewStars, 155);
    fSettingsStars = fMenus.Add(MENU_SettingsStars, 181);
    fLabels = fMenus.Add(MENU_Labels, 1615);
  }

  TestMenuBar fMenus;
  LMenu* fViewStars;
  LMenu* fSettingsStars;
  LMenu* fLabels;
};

TEST_F(ManagerMenusTest, TheManagerAddsTheItemsByCategoryWithASeparatorAfterEach) {
  // In the registry's order; the menus list them by category: 2000, then 3000.
  fRegistry->AddLayerHandler(new CategoryHandler(9000, "Stars", 3000, 0, 0, 9002));
  fRegistry->AddLayerHandler(new CategoryHandler(10000, "Planets", 2000, 0, 0, 10002));
  fRegistry->AddLayerHandler(new CategoryHandler(12000, "Comets", 2000, 0, 0, 12002));
  fRegistry->AddLayerHandler(new CategoryHandler(11000, "Clouds", 4500, 0, 0, 11002));
  gOptions = new UOptions(fRegistry.get());
  // Planets and Comets share category 2000 and keep the order in which they were registered, while
  // Stars, registered first, moves behind them as category 3000.
  EXPECT_EQ(ItemsOf(fLabels),
            (Items{"Planets=10002", "Comets=12002", "-", "Stars=9002", "-", "Clouds=11002"}))
      << "no separator after the last category";
}

TEST_F(ManagerMenusTest, TheEditionWithoutOptionMenusAddsNoItems) {
  class NoMenusEdition : public TProduct {
   public:
    char GetProductChar() const override { return 'k'; }
  };
  TProduct::SetProduct(new NoMenusEdition());
  // This handler has a command for all three menus, so empty menus can only come from the edition
  // and not from missing commands.
  fRegistry->AddLayerHandler(new CategoryHandler(9000, "Stars", 3000, 9001, 9003, 9002));
  gOptions = new UOptions(fRegistry.get());
  // The edition matters while the manager is being built. It is reset before the checks so that a
  // failing one cannot leave it to later tests.
  TProduct::SetProduct(nullptr);
  EXPECT_EQ(fViewStars->CountItems(), 0);
  EXPECT_EQ(fSettingsStars->CountItems(), 0);
  EXPECT_EQ(fLabels->CountItems(), 0);
}

// An edition whose view and settings menus are its category menus: the separators between
// the categories land in those menus too.
class SharedMenusTest : public DocumentTest {
 protected:
  TestMenuBar fMenus;
};

TEST_F(SharedMenusTest, TheViewAndSettingsMenusGetTheSeparatorsWhenTheCategoriesShareThem) {
  LMenu* view = fMenus.Add(MENU_View, 150);
  LMenu* settings = fMenus.Add(MENU_Settings, 151);
  // The menu numbers are global variables. Pointing three categories at menu 150 and three at 151
  // makes each of the two menus collect the items of all categories.
  MENU_ViewSolarSystem = MENU_ViewStars = MENU_ViewOther = 150;
  MENU_SettingsSolarSystem = MENU_SettingsStars = MENU_SettingsOther = 151;
  fRegistry->AddLayerHandler(new CategoryHandler(9000, "Stars", 3000, 9001, 9003, 0));
  fRegistry->AddLayerHandler(new CategoryHandler(10000, "Planets", 2000, 10001, 10003, 0));
  fRegistry->AddLayerHandler(new CategoryHandler(11000, "Clouds", 4500, 11001, 11003, 0));
  gOptions = new UOptions(fRegistry.get());
  EXPECT_EQ(ItemsOf(view), (Items{"Planets=10001", "-", "Stars=9001", "-", "Clouds=11001"}));
  // Settings items get three dots after the handler's name, view items do not. Both lists follow
  // the categories 2000, 3000, 4500 and not the order of registration.
  EXPECT_EQ(ItemsOf(settings), (Items{"Planets...=10003", "-", "Stars...=9003", "-", "Clouds...=11003"}));
}

// ---------------------------------------------------------------- the menu of option files

class OptionFilesMenuTest : public OptionFilesTest {
 protected:
  // The handler and the menu must be in place before the manager is built, and fStars is kept
  // because the tests read loaded values from its scrap.
  void SetUp() override {
    OptionFilesTest::SetUp();
    fStars = new OptionsHandler(9000, 9000, "Stars");
    fRegistry->AddLayerHandler(fStars);
    fMenu = fMenus.Add(MENU_UseOptions, 163);
    gOptions = new UOptions(fRegistry.get());
  }

  // An option file in which the stars' brightness is the value.
  void WriteOptions(const std::string& path, double brightness) const {
    // Scrap2File writes what the scrap holds, so the brightness is borrowed for the write and put
    // back. A test that later finds the file's value in the scrap knows it was loaded.
    const double kept = fStars->Scrap()->GetBrightness();
    fStars->Scrap()->SetBrightness(brightness);
    gOptions->Scrap2File(LFile(path), UOptions::kBothGroups);
    fStars->Scrap()->SetBrightness(kept);
  }

  TestMenuBar fMenus;
  LMenu* fMenu = nullptr;
  OptionsHandler* fStars = nullptr;
};

TEST_F(OptionFilesMenuTest, TheFilesFollowTheDefaultsItemAndEveryBuildListsThemAfresh) {
  for (const char* name : {"Bright.cvoptions", "Notes.txt", "Old Night.corvantis", "Picture.png"})
    testsupport::WriteFileBytes(DataOptions() + "/" + name, "");
  // A folder with a matching extension must not be listed, nor must Picture.png.
  std::filesystem::create_directory(DataOptions() + "/Folder.cvoptions");
  testsupport::WriteFileBytes(PreferenceOptions() + "/Mine.cvoptions", "");

  fMenu->InsertCommand(LStr255("Open"), cmd_OpenOptions, 0);
  fMenu->InsertSeparator(1);
  fMenu->InsertCommand(LStr255("Defaults"), cmd_UseDefaultOptions, 2);
  // An item left behind the defaults item, as from an earlier build. It uses command 4704, which
  // the new list gives to "Notes".
  fMenu->InsertCommand(LStr255("Stale"), 4704, 3);
  // The command is 4700 plus the item's position counted from 0: Bright is the fourth item and
  // gets 4703, Mine the seventh and gets 4706. The data folder's files come first, then the user's
  // own, with extensions removed.
  const Items expected = {"Open=4506", "-",           "Defaults=4501",  "Bright=4703",
                          "Notes=4704", "Old Night=4705", "Mine=4706"};
  UOptions::BuildOptionsMenu();
  EXPECT_EQ(ItemsOf(fMenu), expected);
  UOptions::BuildOptionsMenu();
  EXPECT_EQ(ItemsOf(fMenu), expected);

  std::vector<LFile> files;  // a menu the menu bar lacks lists nothing
  UOptions::AddOptionsToMenu(TOptionsToolkitServices::EMenu::kViewOther, 4700, 0, files);
  EXPECT_TRUE(files.empty());
}

TEST_F(OptionFilesMenuTest, TheSeparatorUnderTheFirstItemIsPutThereOnce) {
  testsupport::WriteFileBytes(PreferenceOptions() + "/Mine.cvoptions", "");
  // Without the data folder's options the preferences folder must still be read.
  std::filesystem::remove_all(DataOptions());  // the user's own are listed all the same
  fMenu->InsertCommand(LStr255("Open"), cmd_OpenOptions, 0);
  fMenu->InsertCommand(LStr255("Defaults"), cmd_UseDefaultOptions, 1);
  UOptions::BuildOptionsMenu();
  UOptions::BuildOptionsMenu();
  EXPECT_EQ(ItemsOf(fMenu), (Items{"Open=4506", "-", "Defaults=4501", "Mine=4703"}));
}

TEST_F(OptionFilesMenuTest, NoMoreFilesAreListedThanTheWindowsHaveCommandsFor) {
  for (int n = 0; n < 60; ++n)
    testsupport::WriteFileBytes(DataOptions() + "/Set " + std::to_string(100 + n) + ".cvoptions", "");
  fMenu->InsertCommand(LStr255("Defaults"), cmd_UseDefaultOptions, 0);
  UOptions::BuildOptionsMenu();
  // Sixty files are there, but only 49 fit: the first takes 4701 at the second position, and the
  // last takes cmd_LastOptionFile. One more would run into a command outside the range.
  EXPECT_EQ(fMenu->CountItems(), 1 + 49);
  EXPECT_EQ(fMenu->CommandFromIndex(fMenu->CountItems()), cmd_LastOptionFile);
}

TEST_F(OptionFilesMenuTest, AnItemLoadsTheFileOfItsNameWithOrWithoutTheExtension) {
  WriteOptions(DataOptions() + "/Exact", 0.25);
  WriteOptions(PreferenceOptions() + "/Dim.cvoptions", 0.5);
  fMenu->InsertCommand(LStr255("Defaults"), cmd_UseDefaultOptions, 0);
  fMenu->InsertCommand(LStr255("Exact"), 4701, 1);
  fMenu->InsertCommand(LStr255("Dim"), 4702, 2);
  fMenu->InsertCommand(LStr255("Gone"), 4703, 3);
  // This text leads out of the folder and back into one that may hold Dim.cvoptions. It has to
  // fail although a file of that name exists.
  fMenu->InsertCommand(LStr255("../Options/Dim.cvoptions"), 4704, 4);

  // The default differs from both 0.25 and 0.5, so neither expected value can come from the
  // defaults.
  fStars->Default()->SetBrightness(0.9);
  EXPECT_TRUE(gOptions->MenuItem2Scrap(4701));
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.25);
  EXPECT_TRUE(gOptions->MenuItem2Scrap(4702));
  EXPECT_EQ(fStars->Scrap()->GetBrightness(), 0.5);

  EXPECT_FALSE(gOptions->MenuItem2Scrap(4703));
  EXPECT_FALSE(gOptions->MenuItem2Scrap(4704)) << "item texts name files in the options folders only";
  EXPECT_FALSE(gOptions->MenuItem2Scrap(4799)) << "no such item";
  // Without the menu there is no item text to look up, so even command 4701, which worked above,
  // now fails.
  MENU_UseOptions = kNoMenuID;
  EXPECT_FALSE(gOptions->MenuItem2Scrap(4701));
}

}  // namespace
