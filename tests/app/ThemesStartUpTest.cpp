// The themes reach the running program: the start-up reads the themes folder of the data
// folder into the themes menu and starts on the stored theme; a theme command switches the
// pictures and colours and keeps the choice in the preferences; saving the preferences writes
// the themes' edited colours back into their own files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ApplicationTest.h"
#include "app/EditionMenuBars.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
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

  // An edit of the current theme goes to its own file when the preferences are saved.
  TThemeManager::SetThemeOverrideBGColour(RGBColor{1, 2, 3});
  fApp->SavePreferences();
  std::ifstream in(std::filesystem::path(fFolders->DataPath("Interface/Themes/A Light/Theme.txt")), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"1, 2, 3\""), std::string::npos) << text.str();
}

}  // namespace
