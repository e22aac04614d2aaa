// The theme manager over theme folders a test writes: which themes are read and in what
// order, the menu's commands, the start on the stored setting, the colours by night viewing
// and edition, pictures loaded once, bad theme files and names, and the pixels of interface
// pictures (premultiplied, tinted).

#include "render/TThemeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "platform/LookupMisses.h"
#include "render/LPane.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneThemeAttachmentTexture.h"
#include "render/TSkyDrawingServices.h"
#include "render/TTheme.h"
#include "render/TUITexture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/ThemeFolders.h"

namespace {

class ThemedEdition : public TProduct {
 public:
  explicit ThemedEdition(bool themes) : fThemes(themes) {}
  bool HasThemes() const override { return fThemes; }
  bool fThemes;
};

class NightServices : public TSkyDrawingServices {
 public:
  bool IsNightViewing() override { return fNight; }
  bool fNight = false;
};

std::string Entry(const std::string& name, const std::string& value) {
  return "<Entry name=\"" + name + "\" value=\"" + value + "\">\r";
}

class ThemeManager : public ::testing::Test {
 protected:
  void SetUp() override {
    fData = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_DATA", fFolder.String());
    // A theme's edits are kept in the preferences folder under the theme's folder name: each
    // test has its own, or one test's edits of its theme "A" would colour the next one's.
    fConfig = std::make_unique<testsupport::ScopedEnv>("XDG_CONFIG_HOME", fFolder.PathTo("config"));
    TProduct::SetProduct(new ThemedEdition(true));
    TSkyDrawingServices::Set(&fNight);
    TThemeManager::Reset();
    TThemeManager::Hooks hooks;
    hooks.themeSetting = [this] { return fStored; };
    hooks.applicationReady = [] { return true; };
    hooks.refreshDocumentWindows = [this] { ++fRefreshes; };
    hooks.insertThemeCommand = [this](const LStr255& text, SInt32 command, SInt16 after) {
      fMenu.push_back({std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), std::size_t(text.Length())),
                       command, after});
      return true;
    };
    TThemeManager::SetHooks(hooks);
  }
  void TearDown() override {
    TThemeManager::Reset();
    TThemeManager::SetHooks({});
    TSkyDrawingServices::Set(nullptr);
    TProduct::SetProduct(nullptr);
  }

  std::string Theme(const std::string& folder, const std::string& text) {
    return testsupport::WriteThemeFolder(fFolder.String(), folder, text);
  }
  std::string ThemesFolder() const { return fFolder.PathTo("Interface/Themes"); }

  struct MenuItem {
    std::string text;
    SInt32 command;
    SInt16 after;
  };
  testsupport::ScratchFolder fFolder{"themes"};
  std::unique_ptr<testsupport::ScopedEnv> fData;
  std::unique_ptr<testsupport::ScopedEnv> fConfig;
  NightServices fNight;
  SInt16 fStored = 0;
  int fRefreshes = 0;
  std::vector<MenuItem> fMenu;
};

TEST_F(ThemeManager, TwelveThemeFoldersAreReadInNameOrderAndTheMenuGetsTheFirstTen) {
  for (int i = 11; i >= 0; --i) {
    const std::string name = "Theme " + std::string(i < 10 ? "0" : "") + std::to_string(i);
    Theme(name, testsupport::ThemeFileText(name, i));
  }
  // A folder without a theme file and a hidden one are not themes.
  std::filesystem::create_directories(ThemesFolder() + "/No File");
  Theme(".Hidden", testsupport::ThemeFileText("Hidden", 99));
  TThemeManager::BuildThemesMenu(true);
  EXPECT_EQ(TThemeManager::GetThemesCount(), 12);
  ASSERT_EQ(fMenu.size(), 10u);
  for (std::size_t i = 0; i < fMenu.size(); ++i) {
    EXPECT_EQ(fMenu[i].command, SInt32(6151 + i));
    EXPECT_EQ(fMenu[i].after, SInt16(i)) << "in the empty menu the themes stand in their order";
    EXPECT_EQ(fMenu[i].text, "Theme 0" + std::to_string(i));
  }
}

TEST_F(ThemeManager, TheStartTakesTheStoredSettingOrTheLastThemeAndASwitchRedrawsOnce) {
  for (const char* name : {"A", "B", "C"}) Theme(name, testsupport::ThemeFileText(name, 1));
  struct Case {
    SInt16 stored;
    int current;
  };
  for (const Case c : {Case{1, 1}, Case{5, 2}, Case{0x0100, 0}}) {  // the low byte of 0x0100 is 0
    TThemeManager::Reset();
    fStored = c.stored;
    TThemeManager::ReadThemesFromDisk();
    TThemeManager::StartupThemes();
    EXPECT_EQ(TThemeManager::GetCurrentTheme(), c.current) << "stored " << c.stored;
  }
  fRefreshes = 0;
  TThemeManager::SetTheme(0);
  EXPECT_EQ(fRefreshes, 0) << "the current theme again: nothing";
  TThemeManager::SetTheme(2);
  EXPECT_EQ(TThemeManager::GetCurrentTheme(), 2);
  EXPECT_EQ(fRefreshes, 1);
}

TEST_F(ThemeManager, ColoursFollowNightViewingOverridingAndTheEdition) {
  Theme("A", testsupport::ThemeFileText("A", 1, Entry("ThemeLabelFontColour", "1, 2, 3") +
                                                    Entry("ThemeLabelFontColourNV", "40000, 0, 0") +
                                                    Entry("ThemeFontColour", "10, 10, 10") +
                                                    Entry("ThemeOverrides", "Yes") +
                                                    Entry("ThemeOwnFontColour", "7, 8, 9") +
                                                    Entry("ThemeOverrideBackgroundColour", "100, 200, 300")));
  Theme("B", testsupport::ThemeFileText("B", 2));
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  RGBColor colour;
  TThemeManager::GetThemeLabelFontColour(colour);
  EXPECT_EQ(colour.red, 1);
  fNight.fNight = true;
  TThemeManager::GetThemeLabelFontColour(colour);
  EXPECT_EQ(colour.red, 40000) << "item 106 at night";
  EXPECT_TRUE(TThemeManager::OverrideBackground());
  TThemeManager::GetThemeFontColour(colour);
  EXPECT_EQ(colour.blue, 9) << "the own font colour while overriding";
  TThemeManager::GetThemeOverrideBGColour(colour);
  EXPECT_EQ(colour.green, 200);

  // An edition without themes reads one theme and never overrides: it keeps the first theme
  // made to be seen without overriding (B), or the first when every theme overrides (A).
  struct Case {
    bool bOverrides;
    const char* kept;
    UInt16 fontBlue;
  };
  for (const Case& c : {Case{false, "B", 20}, Case{true, "A", 10}}) {
    Theme("B", testsupport::ThemeFileText("B", 2, Entry("ThemeFontColour", "20, 20, 20") +
                                                      Entry("ThemeOverrides", c.bOverrides ? "Yes" : "No")));
    TProduct::SetProduct(new ThemedEdition(false));
    TThemeManager::Reset();
    TThemeManager::ReadThemesFromDisk();
    TThemeManager::StartupThemes();
    ASSERT_EQ(TThemeManager::GetThemesCount(), 1);
    EXPECT_EQ(LStr255(TThemeManager::GetTheme(0)->fName), LStr255(c.kept));
    EXPECT_FALSE(TThemeManager::OverrideBackground());
    fNight.fNight = false;
    TThemeManager::GetThemeFontColour(colour);
    EXPECT_EQ(colour.blue, c.fontBlue);
    TThemeManager::GetThemeOverrideBGColour(colour);
    EXPECT_EQ(colour.red, 65535) << "white without overriding";
  }
}

TEST_F(ThemeManager, BadThemeFilesKeepTheDefaultsAndColoursAreClamped) {
  Theme("A", "this is not a value list");
  Theme("B", testsupport::ThemeFileText("B", 2, Entry("ThemeFontColour", "70000, -5, 300") +
                                                    Entry("ThemeButtonFontColour", "12")));
  TThemeManager::ReadThemesFromDisk();
  ASSERT_EQ(TThemeManager::GetThemesCount(), 2);
  const TTheme* bad = TThemeManager::GetTheme(0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bad->fName.ConstTextPtr()), bad->fName.Length()), "Empty");
  EXPECT_EQ(bad->fIdentifier, -1);
  const TTheme* clamped = TThemeManager::GetTheme(1);
  EXPECT_EQ(clamped->fFontColour.red, 65535);
  EXPECT_EQ(clamped->fFontColour.green, 0);
  EXPECT_EQ(clamped->fFontColour.blue, 300);
  EXPECT_EQ(clamped->fButtonFontColour.red, 0) << "a colour without three parts is not read";
}

TEST_F(ThemeManager, NamesCannotReachOutsideTheThemesFolder) {
  const std::string folder = Theme("A", testsupport::ThemeFileText("A", 1));
  // A theme folder that is a link to a folder elsewhere is not read.
  testsupport::ScratchFolder elsewhere("themes-elsewhere");
  testsupport::WriteThemeFolder(elsewhere.String(), "Outside", testsupport::ThemeFileText("Outside", 2));
  std::filesystem::create_directory_symlink(elsewhere.PathTo("Interface/Themes/Outside"), ThemesFolder() + "/Z Link");
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  EXPECT_EQ(TThemeManager::GetThemesCount(), 1);
  LFile file;
  for (const char* name : {"..", "../A/Theme.txt", "/etc/passwd", ""})
    EXPECT_FALSE(TThemeManager::GetTextureFile(LStr255(name), file)) << name;
  ASSERT_TRUE(TThemeManager::GetTextureFile(LStr255("Tools.png"), file));
  EXPECT_EQ(*file.GetPathPtr(), folder + "/Tools.png");
}

TEST_F(ThemeManager, TexturesByIdentifierAndAMissingPictureIsReadOnce) {
  const std::string folder = Theme("A", testsupport::ThemeFileText("A", 1));
  std::filesystem::remove(folder + "/LCDColon.png");
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  LStr255 name("unchanged");
  EXPECT_EQ(TThemeManager::GetTexture(10, name), nullptr);
  EXPECT_EQ(name.Length(), 9) << "an identifier without a picture leaves the name";
  TUITexture* divider = TThemeManager::GetTexture(TThemeManager::kVerticalDarkDivider, name);
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), "DividerDarkVertical.png");
  EXPECT_GT(divider->GetWidth(), 0);

  EXPECT_EQ(TThemeManager::GetTexture(TThemeManager::kColonTexture, name), nullptr);
  // The picture appears afterwards: not looked for again on every draw ...
  std::filesystem::copy_file(testsupport::SourceFolder() + "/data/interface/LCDColon.png", folder + "/LCDColon.png");
  EXPECT_EQ(TThemeManager::GetTexture(TThemeManager::kColonTexture, name), nullptr);
  // ... but when the theme's pictures are loaded again.
  TThemeManager::DumpAllTextures();
  TThemeManager::LoadAllTextures();
  EXPECT_NE(TThemeManager::GetTexture(TThemeManager::kColonTexture, name), nullptr);
}

// What the interface asks for and does not find is noted: a picture the current theme lacks,
// a themes folder that is not there, an interface picture by a name the folder does not hold.
TEST_F(ThemeManager, APictureTheThemeOrTheInterfaceLacksIsNotedAsALookupThatMissed) {
  lookupmisses::Forget();
  TThemeManager::ReadThemesFromDisk();
  ASSERT_EQ(lookupmisses::Misses().size(), 1u);
  EXPECT_EQ(lookupmisses::Misses()[0].kind, lookupmisses::Kind::kTheme);
  EXPECT_NE(lookupmisses::Misses()[0].what.find("no themes folder"), std::string::npos) << lookupmisses::Misses()[0].what;

  const std::string folder = Theme("A", testsupport::ThemeFileText("A", 1));
  std::filesystem::remove(folder + "/LCDColon.png");
  TThemeManager::Reset();
  lookupmisses::Forget();
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  // (The committed pictures a test theme is made of are not all a theme has: the build draws
  // the others.)
  std::vector<lookupmisses::Miss> misses = lookupmisses::Misses();
  const auto Noted = [&misses](const std::string& picture) {
    return std::find_if(misses.begin(), misses.end(), [&](const lookupmisses::Miss& miss) {
      return miss.kind == lookupmisses::Kind::kTheme && miss.what == "picture '" + picture + "' of theme 'A' (missing or unreadable)";
    });
  };
  ASSERT_NE(Noted("LCDColon.png"), misses.end());
  EXPECT_FALSE(Noted("LCDColon.png")->callers.empty());
  EXPECT_EQ(Noted("DividerDarkVertical.png"), misses.end()) << "a picture the theme has";

  testsupport::CopyInterfacePictures(fFolder.String());
  lookupmisses::Forget();
  TUITexture picture;
  EXPECT_TRUE(picture.Load(LStr255("CheckBoxOff.png")));
  EXPECT_TRUE(lookupmisses::Misses().empty());
  EXPECT_FALSE(picture.Load(LStr255("Nowhere.png")));
  misses = lookupmisses::Misses();
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_EQ(misses[0].kind, lookupmisses::Kind::kPicture);
  EXPECT_EQ(misses[0].what, "'Nowhere.png' of the interface folder (missing or unreadable)");
  lookupmisses::Forget();
}

TEST_F(ThemeManager, EditedColoursAreWrittenToTheThemesOwnFile) {
  Theme("A", testsupport::ThemeFileText("A", 7, Entry("ThemeFlag", "Yes")));
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  TThemeManager::SetThemeDBGroupFontColour(RGBColor{11, 22, 33});
  TThemeManager::SetOverrideBackground(true);
  TThemeManager::WriteThemesToDisk();
  TThemeManager::Reset();
  TThemeManager::ReadThemesFromDisk();
  const TTheme* theme = TThemeManager::GetTheme(0);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->fIdentifier, 7);
  EXPECT_TRUE(theme->fUnusedFlag) << "kept as read";
  EXPECT_TRUE(theme->fOverrides);
  EXPECT_EQ(theme->fGroupFontColour.green, 22);
}

TEST(UIPixels, PremultipliedOnceAndTintedFromTheReadPixels) {
  // B, G, R, A bytes as the PNG reader leaves them.
  UInt8 pixel[4] = {200, 100, 50, 128};
  TUITexture::PrepareUIPixels(pixel, 1, 2, 1, 0, 3, nullptr);
  EXPECT_EQ(pixel[2], 25);  // red
  EXPECT_EQ(pixel[1], 50);  // green
  EXPECT_EQ(pixel[0], 100);  // blue
  EXPECT_EQ(pixel[3], 128);

  // Threshold 0.5, pure red: white turns red, a pixel of mean 0.4 keeps its colour.
  const TUITexture::Tint red{1.0f, 0.0f, 0.0f, 0.5f};
  UInt8 pixels[8] = {255, 255, 255, 255, 102, 102, 102, 255};
  TUITexture::PrepareUIPixels(pixels, 2, 2, 1, 0, 3, &red);
  EXPECT_EQ(pixels[2], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[4], 102);
  EXPECT_EQ(pixels[6], 102);
}

TEST(TexturedControls, ButtonCellsByStateAndValue) {
  struct Case {
    UInt32 state;
    UInt16 value;
    SInt16 cell, group;
  };
  constexpr Case kCases[] = {
      {1, 1, 1, 1}, {1, 0, 0, 0}, {2, 0, 4, 4}, {2, 1, 5, 5}, {0, 1, 3, 3}, {7, 0, 2, 2},
      {8, 1, 3, 3}, {6, 0, 0, 6}, {6, 1, 0, 6}, {3, 1, 0, 0},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(TOstrelGDI::TexturedButtonCell(c.state, c.value, false), c.cell) << c.state << "/" << c.value;
    EXPECT_EQ(TOstrelGDI::TexturedButtonCell(c.state, c.value, true), c.group) << c.state << "/" << c.value;
  }
}

}  // namespace

namespace {

TEST_F(ThemeManager, APaneAttachmentFollowsTheThemeAtItsNextDrawing) {
  Theme("A", testsupport::ThemeFileText("A", 1));
  const std::string b = Theme("B", testsupport::ThemeFileText("B", 2));
  std::filesystem::remove(b + "/LCDColon.png");
  TThemeManager::ReadThemesFromDisk();
  TThemeManager::StartupThemes();
  LPane pane(static_cast<LStream*>(nullptr));
  TPaneThemeAttachmentTexture attachment(&pane, LStr255("LCDColon.png"));
  EXPECT_TRUE(attachment.GetTexture().IsLoaded());
  EXPECT_EQ(attachment.GetThemeAtLoad(), 0);
  Rect frame{0, 0, 18, 144};
  EXPECT_TRUE(attachment.Execute(msg_DrawOrPrint, &frame));
  EXPECT_TRUE(attachment.Execute(msg_Click, nullptr));

  // Theme B has no such picture: after the switch the next drawing finds none and draws none.
  TThemeManager::SetTheme(1);
  EXPECT_TRUE(attachment.GetTexture().IsLoaded()) << "nothing happens before the drawing";
  attachment.SetExecuteHost(false);
  EXPECT_FALSE(attachment.Execute(msg_DrawOrPrint, &frame));
  EXPECT_EQ(attachment.GetThemeAtLoad(), 1);
  EXPECT_FALSE(attachment.GetTexture().IsLoaded());
}

}  // namespace
