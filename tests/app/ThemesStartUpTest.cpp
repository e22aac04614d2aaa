// The themes reach the running program: the start-up reads the themes folder of the data
// folder into the themes menu and starts on the stored theme; a theme command switches the
// pictures and colours and keeps the choice in the preferences; saving the preferences writes
// the themes' edited colours into files of their own beside the preferences, never into the
// data folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ApplicationTest.h"
#include "app/EditionMenuBars.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "render/TTheme.h"
#include "render/TThemeManager.h"
#include "render/TUITexture.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

class ThemesStartUp : public ApplicationTest {
 protected:
  ThemesStartUp() : ApplicationTest("themes") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TThemeManager::Reset();
    InstallEditionMenuBar(kCobaltMenuBar);
    const std::string data = fFolders->DataPath("");
    testsupport::WriteThemeFolder(data, "A Light", testsupport::ThemeFileText("Light", 1,
        "<Entry name=\"ThemeFontColour\" value=\"100, 200, 300\">\r"));
    fDark = testsupport::WriteThemeFolder(data, "B Dark", testsupport::ThemeFileText("Dark", 2,
        "<Entry name=\"ThemeFontColour\" value=\"1000, 2000, 3000\">\r"));
  }
  void TearDown() override {
    TThemeManager::Reset();
    delete LMenuBar::sMenuBar;
    ResetMenuIDs();
    ApplicationTest::TearDown();
  }

  // Whether the application's answer for the command shows its check mark.
  bool Marked(CommandT command) {
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    fApp->FindCommandStatus(command, enabled, usesMark, mark, name);
    return usesMark && mark != 0;
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string fDark;
};

TEST_F(ThemesStartUp, TheMenuListsTheThemesAndACommandSwitchesAndKeepsTheChoice) {
  if (!StartedUp()) return;
  fApp->Initialize();
  fApp->StartUp();
  LMenu* menu = LMenuBar::GetCurrentMenuBar()->FetchMenu(MENU_Themes);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->CountItems(), 2);
  EXPECT_EQ(menu->CommandFromIndex(1), 6151);
  EXPECT_EQ(menu->CommandFromIndex(2), 6152);
  // The first start's stored setting (2) is past the two themes: the last one.
  EXPECT_EQ(TThemeManager::GetCurrentTheme(), 1);
  RGBColor colour;
  TThemeManager::GetThemeFontColour(colour);
  EXPECT_EQ(colour.green, 2000);
  LStr255 name;
  EXPECT_NE(TThemeManager::GetTexture(TThemeManager::kBackgroundLeftTexture, name), nullptr);

  // The menu marks the theme in use, not the setting that names none.
  EXPECT_EQ(fApp->GetPreferences().interfaceStyle, 2);
  EXPECT_FALSE(Marked(6151));
  EXPECT_TRUE(Marked(6152));

  fApp->ObeyCommand(6151, nullptr);
  EXPECT_EQ(TThemeManager::GetCurrentTheme(), 0);
  EXPECT_EQ(fApp->GetPreferences().interfaceStyle, 0);
  EXPECT_TRUE(Marked(6151));
  EXPECT_FALSE(Marked(6152));
  TThemeManager::GetThemeFontColour(colour);
  EXPECT_EQ(colour.green, 200);

  // An edit of the current theme goes to its own file beside the preferences when they are
  // saved; the data folder's file stays as it was.
  const std::string data = ReadText(fFolders->DataPath("Interface/Themes/A Light/Theme.txt"));
  TThemeManager::SetThemeOverrideBGColour(RGBColor{1, 2, 3});
  fApp->SavePreferences();
  const std::string edits = ReadText(fFolders->PreferencesPath("Themes/A Light/Theme.txt"));
  EXPECT_NE(edits.find("\"1, 2, 3\""), std::string::npos) << edits;
  EXPECT_EQ(ReadText(fFolders->DataPath("Interface/Themes/A Light/Theme.txt")), data);
  EXPECT_FALSE(std::filesystem::exists(fFolders->PreferencesPath("Themes/B Dark"))) << "not edited";

  // The next start reads the edit over the data folder's theme.
  TThemeManager::Reset();
  TThemeManager::ReadThemesFromDisk();
  ASSERT_GE(TThemeManager::GetThemesCount(), 1);
  const RGBColor edited = TThemeManager::GetTheme(TThemeManager::eThemeID(0))->fOverrideBackgroundColour;
  EXPECT_EQ(edited.red, 1);
  EXPECT_EQ(edited.green, 2);
  EXPECT_EQ(edited.blue, 3);
}

// A start, a theme switch and the saves of the preferences write nothing into the data folder,
// which may be read-only (an installed copy) and is shared with other running copies, and
// nothing beside the preferences while no theme was edited.
TEST_F(ThemesStartUp, NothingIsWrittenIntoTheDataFolderAndNothingForThemesNotEdited) {
  if (!StartedUp()) return;
  const std::filesystem::path themes = fFolders->DataPath("Interface/Themes");
  auto snapshot = [&] {
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(themes))
      if (entry.is_regular_file())
        all += entry.path().string() + "\n" + ReadText(entry.path().string()) + "\n" +
               std::to_string(entry.last_write_time().time_since_epoch().count()) + "\n";
    return all;
  };
  const std::string before = snapshot();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(themes))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  fApp->Initialize();
  fApp->StartUp();
  fApp->ObeyCommand(6151, nullptr);
  fApp->SavePreferences();
  fApp->SavePreferences();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(themes))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(std::filesystem::exists(fFolders->PreferencesPath("Themes")));
}

}  // namespace
