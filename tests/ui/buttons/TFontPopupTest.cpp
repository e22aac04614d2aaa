// The font pop-up: the installed families from fontconfig, read once per process into one
// menu that every pop-up shares, and choosing a font by its exact name.

#include "ui/buttons/TFontPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/LMenu.h"
#include "platform/FontFamilies.h"
#include "render/TFontFace.h"
#include "tests/ui/buttons/ButtonsTestFixture.h"

using namespace buttonstest;

namespace {

// Checks the font pop-up against two menus: the shared one, built from the installed families, and
// a small one made by hand whose item numbers are known. The application font name is a static
// that the selection falls back on, so the fixture saves it before a test and puts it back
// afterwards. The shared menu and the count of family reads live as long as the process, so they
// are not reset between tests.
class FontPopup : public ::testing::Test {
 protected:
  void SetUp() override { fSavedApplicationFont = TFontFace::sApplicationFontName; }
  void TearDown() override { TFontFace::sApplicationFontName = fSavedApplicationFont; }
  LStr255 fSavedApplicationFont;
};

}  // namespace

TEST_F(FontPopup, TheSharedMenuListsTheInstalledFamiliesReadOnce) {
  TFontPopup::InitFontPopup();
  LMenu* menu = TFontPopup::sFontMenu;
  ASSERT_NE(menu, nullptr);
  TFontPopup::InitFontPopup();
  EXPECT_EQ(TFontPopup::sFontMenu, menu) << "built once";
  EXPECT_EQ(InstalledFontFamilyReads(), 1);
  const auto& families = InstalledFontFamilies();
  ASSERT_FALSE(families.empty()) << "the set-up installs the DejaVu fonts";
  EXPECT_TRUE(std::find(families.begin(), families.end(), "DejaVu Sans") != families.end());
  EXPECT_EQ(menu->CountItems(), SInt16(families.size()));
  // Asking for the families above used the list already read, so the count has not moved.
  EXPECT_EQ(InstalledFontFamilyReads(), 1);

  // Two pop-ups show the same menu and neither deletes it.
  {
    TFontPopup first(PaneInfo(120, 20), 'font');
    TFontPopup second(PaneInfo(120, 20), 'font');
    EXPECT_EQ(first.GetMenu(), menu);
    EXPECT_EQ(second.GetMenu(), menu);
  }
  // Both pop-ups are destroyed by now; had either deleted the menu, this would read freed memory.
  EXPECT_EQ(menu->CountItems(), SInt16(families.size()));
}

TEST_F(FontPopup, ANameMatchingOnlyInLetterCaseFallsBackToTheApplicationFont) {
  LMenu menu(900, LStr255("Fonts"));
  // Position 99 is past the end, so each name is appended and the items number from 1 in this
  // order: Alpha 1, Geneva 2, alpha 3, Geneva 4, Mono 5.
  for (const char* name : {"Alpha", "Geneva", "alpha", "Geneva", "Mono"}) menu.InsertCommand(LStr255(name), 0, 99);
  TFontPopup popup(PaneInfo(120, 20), 'font');
  // The menu is a local declared before the pop-up, so it outlives it and must not be deleted by
  // it.
  popup.SetMenu(&menu, false);
  TFontFace::sApplicationFontName = "Geneva";
  struct Case {
    const char* name;
    SInt32 item;
  };
  const Case cases[] = {
      {"Alpha", 1}, {"alpha", 3}, {"Mono", 5},
      {"Geneva", 4},   // the last of two
      {"ALPHA", 4},    // case differs: the application font
      {"Alph", 4},
  };
  for (const Case& c : cases) {
    popup.SetValue(5);
    popup.SelectTheFont(LStr255(c.name));
    EXPECT_EQ(popup.GetValue(), c.item) << c.name;
  }
  // With the fallback missing from the menu as well, the selection has nowhere to go and item 2,
  // the first Geneva, stays chosen.
  TFontFace::sApplicationFontName = "Nowhere";
  popup.SetValue(2);
  popup.SelectTheFont(LStr255("nothing like it"));
  EXPECT_EQ(popup.GetValue(), 2) << "neither found: the value stays";
  Str255 text;
  EXPECT_EQ(LStr255(popup.GetMenuItemText(SInt16(popup.GetValue()), text)), LStr255("Geneva"));
}
