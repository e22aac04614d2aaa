// A small form drawn off screen: the focus ring follows the keyboard from field to field with
// Tab, and theme text boxes dim as their flags say and take the theme's label colour.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TextTestFixture.h"
#include "foundation/strings/LString.h"
#include "framework/LEditText.h"
#include "render/TTheme.h"
#include "render/TThemeManager.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ui/ThemeFolders.h"
#include "ui/text/LThemeTextBox.h"
#include "ui/text/UThemeFonts.h"

namespace {

constexpr const char* kForm = R"(
object 'wind'
  pane id='Form' size=320,160 at=40,40
  view
  window attributes=regular,targetable title="Form"
  begin
    object 'oglv'
      pane id=100 size=320,160
      view
      begin
        object 'tabg'
        begin
          object 'etxt'
            pane id='Name' size=140,22 at=20,20
            text "Vega"
          object 'etxt'
            pane id='Mag ' size=140,22 at=20,60
            text "0.03"
        end
        object 'ttxb'
          pane id='Note' size=120,100 at=190,20
          text "Alpha Lyrae, the brightest star of the Summer Triangle"
          int16 0
          int16 0
          int8 1 1
        object 'ttxb'
          pane id='Keep' size=120,20 at=190,130
          text "Always black"
          int16 0
          int16 0
          int8 0 0
      end
  end
)";

class Form : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    WriteResource("layouts", 3200, kForm);
    ASSERT_NE(MakeWindow(3200), nullptr);
  }
  LEditText* Field(PaneIDT id) { return dynamic_cast<LEditText*>(fWindow->FindPaneByID(id)); }
  LThemeTextBox* Box(PaneIDT id) { return dynamic_cast<LThemeTextBox*>(fWindow->FindPaneByID(id)); }
  // Whether the ring is drawn just outside the left edge of a field at (left, top) 140 x 22.
  bool RingAt(int left, int top) {
    const RGB p = PixelAt(left - 2, top + 11);
    return p.b > 200 && p.r < 120;  // the ring's blue, not the grey behind
  }
  // The darkest pixel inside a rectangle (sum of the three channels).
  int Darkest(int left, int top, int right, int bottom) {
    int darkest = 3 * 255;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        const RGB p = PixelAt(x, y);
        darkest = std::min(darkest, p.r + p.g + p.b);
      }
    }
    return darkest;
  }
};

}  // namespace

TEST_F(Form, TheFocusRingShowsWhichFieldHasTheKeyboardAndFollowsTab) {
  LCommander::SwitchTarget(Field('Name'));
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";

  EXPECT_TRUE(RingAt(20, 20));
  EXPECT_FALSE(RingAt(20, 60));
  Key(9);
  ASSERT_EQ(LCommander::GetTarget(), Field('Mag '));
  ASSERT_TRUE(DrawNow());

  EXPECT_FALSE(RingAt(20, 20));
  EXPECT_TRUE(RingAt(20, 60));
  // The field's whole text is selected: the selection's colour lies under the first letter.
  const RGB selection = PixelAt(20 + 4, 60 + 5);
  EXPECT_GT(selection.b, selection.r);
}

TEST_F(Form, AThemeTextBoxReadsItsLayoutAndWrapsItsText) {
  LThemeTextBox* note = Box('Note');
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetThemeFontID(), kThemeSystemFont);
  EXPECT_EQ(note->GetJustification(), 0);
  Str255 text;
  EXPECT_EQ(LStr255(note->GetDescriptor(text)), LStr255("Alpha Lyrae, the brightest star of the Summer Triangle"));
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // Wrapped: the text reaches the third line of the box and stays inside its width.
  EXPECT_LT(Darkest(190, 20 + 2 * 16, 310, 20 + 3 * 16 + 4), 200);
  EXPECT_EQ(Darkest(312, 20, 320, 120), Darkest(0, 150, 10, 160));  // the grey behind
}

TEST_F(Form, ATextBoxDimsOnlyWhenItsFlagsSaySo) {
  struct Case {
    bool active, enabled;
    UInt16 note, keep;  // the draw states of the box that dims and of the one that never does
  };
  const Case cases[] = {{true, true, 1, 1}, {false, true, 0, 1}, {true, false, 0, 1}};
  for (const Case& c : cases) {
    c.active ? fWindow->Activate() : fWindow->Deactivate();
    c.enabled ? fWindow->Enable() : fWindow->Disable();
    EXPECT_EQ(Box('Note')->GetDrawState(), c.note);
    EXPECT_EQ(Box('Keep')->GetDrawState(), c.keep);
  }
  fWindow->Enable();
  fWindow->Deactivate();
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The box that dims is drawn grey in a background window; the other stays black.
  EXPECT_GT(Darkest(190, 20, 310, 120), 200);
  EXPECT_LT(Darkest(190, 130, 310, 150), 100);
}

// Active text takes the theme's label colour (the dusk theme's is a dark blue); dimmed text
// stays grey.
TEST_F(Form, AThemeTextBoxTakesTheThemesLabelColour) {
  // The form's own resources stand alone: the interface texts name the themes' folder, and
  // the theme's keys are texts too.
  for (const int list : {int(TThemeManager::kFolderStrings), int(TTheme::kKeyStrings)}) {
    std::ifstream texts(testsupport::SourceFolder() + "/resources/strings/" + std::to_string(list) + ".txt",
                        std::ios::binary);
    WriteResource("strings", list, std::string(std::istreambuf_iterator<char>(texts), {}));
  }
  testsupport::ScopedFolders folders("textbox");
  testsupport::CopyInterfacePictures(folders.DataPath(""));
  ASSERT_TRUE(folders.TakeBuiltDataFile("Interface/Themes/1 Dusk"));
  testsupport::ReloadThemes();
  struct ForgetThemes {
    ~ForgetThemes() { TThemeManager::Reset(); }
  } forget;
  fWindow->Activate();
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The darkest ink of the box that never dims: the label colour (34, 51, 102), not black.
  RGB ink{255, 255, 255};
  for (int y = 130; y < 150; ++y)
    for (int x = 190; x < 310; ++x) {
      const RGB p = PixelAt(x, y);
      if (p.r + p.g + p.b < ink.r + ink.g + ink.b) ink = p;
    }
  EXPECT_LT(ink.r + ink.g + ink.b, 3 * 100) << "the text is drawn";
  EXPECT_GT(ink.b, ink.r + 40) << "found (" << ink.r << ", " << ink.g << ", " << ink.b << ")";
}

