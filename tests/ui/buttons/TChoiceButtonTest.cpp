// The theme-textured choice buttons: narrowing to the title as measured in our fonts, the
// overlay picture drawn whole or as a two-cell strip, the mouse-over look, the title font by
// height, and the pictures of the 2x set.

#include "ui/buttons/TChoiceButton.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"
#include "tests/ui/buttons/ButtonsTestFixture.h"
#include "ui/buttons/TChoiceTitleButton.h"
#include "render/TThemeManager.h"
#include "tests/support/ui/ThemeFolders.h"
#include "render/TOstrelGDI.h"

using namespace buttonstest;

namespace {

// Checks choice buttons in two ways: by asking them for sizes, names and counts, and by drawing
// them in the fixture's window and reading pixels back. The drawing tests skip themselves when the
// first DrawNow reports failure, since there are then no pixels to judge. Tests of the look
// without the theme remove the texture from the fixture's folder and then reload the themes, in
// that order. The last tests leave the button aside and check the font choice, the strip look and
// picture loading directly.
constexpr MessageT kMessage = 77;

TChoiceButton* MakeButton(SInt16 width, SInt16 height, const char* title, bool fit, bool left = false,
                          bool right = false, const char* overlay = "") {
  return new TChoiceButton(PaneInfo(width, height, 10, 10), kMessage, 0, ZBaseButton::kPushKind, false,
                           LStr255(overlay), LStr255(title), fit, left, right);
}

// The expected widths rest on the small system font in its active state. The h field is the
// horizontal extent; the call also needs a baseline variable, which is dropped here.
SInt32 TitleWidth(const char* title) {
  SInt16 baseline = 0;
  return gGDI.GetThemeTextDimensions(LStr255(title), baseline, TOstrelGDI::kThemeSmallSystemFont,
                                     TOstrelGDI::kThemeStateActive)
      .h;
}

// Title drawing is counted and then passed on, so the button still draws as usual. Refresh is
// counted and not passed on, so a test can count redraw requests without causing a redraw.
class CountingChoiceButton : public TChoiceButton {
 public:
  using TChoiceButton::TChoiceButton;
  void DrawButtonTitle(const Rect& frame, bool selected) override {
    ++titles;
    lastSelected = selected;
    TChoiceButton::DrawButtonTitle(frame, selected);
  }
  void Refresh() override { ++refreshes; }
  int titles = 0;
  int refreshes = 0;
  bool lastSelected = false;
};

}  // namespace

using ChoiceButton = DrawingFixture;

// Fitting adds 26 pixels to the title's width, and the left and right flags add 4 each. A title 30
// pixels wide gives 56 with neither flag, 60 with one and 64 with both. A frame of 20 stays 20,
// because fitting may shorten the frame but not lengthen it.
TEST_F(ChoiceButton, FitToTitleNarrowsTheFrameToTheTitleAndItsEnds) {
  const SInt32 width = TitleWidth("Moon");
  // If no font were found the width could be 0, and the table below would then check nothing but
  // the constants, so the test stops here.
  ASSERT_GT(width, 10) << "text is measured in our fonts";
  struct Case {
    bool fit, left, right;
    SInt16 frameWidth;
    SInt32 expectedWidth;
  };
  const Case cases[] = {
      {true, false, false, 150, width + 26},  {true, true, false, 150, width + 30},
      {true, false, true, 150, width + 30},   {true, true, true, 150, width + 34},
      {true, false, false, 20, 20},  // narrower than the title: never widened
      {false, false, false, 150, 150},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TChoiceButton> button(MakeButton(c.frameWidth, 22, "Moon", c.fit, c.left, c.right));
    const Rect fitted = button->GetFittedFrame();
    EXPECT_EQ(fitted.right - fitted.left, c.expectedWidth) << c.fit << c.left << c.right << " " << c.frameWidth;
  }
  std::unique_ptr<TChoiceButton> untitled(MakeButton(150, 22, "", true));
  const Rect fitted = untitled->GetFittedFrame();
  EXPECT_EQ(fitted.right - fitted.left, 150) << "no title: no narrowing";
}

TEST_F(ChoiceButton, TheTextureCoversOnlyTheFittedFrame) {
  TChoiceButton* button = MakeButton(150, 22, "Moon", true);
  button->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The button starts at column 10, and the last column it covers is one less than start plus
  // width: a 30-pixel title gives 10 + 30 + 26 - 1 = 65. Row 21 is the middle of the 22-pixel
  // height, which also starts at 10.
  const int expectedRight = 10 + TitleWidth("Moon") + 26 - 1;
  const int right = RightmostLitColumn(21);
  EXPECT_NEAR(right, expectedRight, 2);
  EXPECT_GT(PixelAt(14, 21).r, 150) << "the light grey body of the active look, left of the title";
}

TEST_F(ChoiceButton, OverlayPicturesAreDrawnWholeUpToTenPixelsAndAsATwoCellStripAbove) {
  // Without the theme's texture only the overlay shows.
  std::filesystem::remove(fFolders->DataPath("Interface/Themes/Default/ChoiceButton.png"));
  testsupport::ReloadThemes();
  TChoiceButton* star = MakeButton(40, 40, "", false, false, false, "StarOverlay.png");
  star->PutInside(fContent);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // Row 30 is the middle of the 40-pixel pane that starts at 10. The star picture is 10 pixels
  // wide, so more lit columns than that would mean it was stretched or repeated.
  const int starColumns = LitColumnsInRow(30);
  EXPECT_GT(starColumns, 2);
  EXPECT_LE(starColumns, 10);
  // The eye goes to the same place in the window, so the star has to be gone before the next
  // pixels are read.
  delete star;

  CountingChoiceButton* eye = new CountingChoiceButton(PaneInfo(40, 40, 10, 10), kMessage, 0, ZBaseButton::kCheckBoxKind,
                                                       false, LStr255("EyeOverlay.png"), LStr255(""), false, false, false);
  eye->PutInside(fContent);
  ASSERT_TRUE(DrawNow());
  // The 32-pixel strip shows one 16-pixel cell, centred: columns 22 to 37; the eye's
  // outline spans 14 of them on its middle row.
  int leftmost = 0;
  while (leftmost < fWidth && PixelAt(leftmost, 30).r + PixelAt(leftmost, 30).g + PixelAt(leftmost, 30).b == 0) ++leftmost;
  // The pane covers columns 10 to 49, with its centre at 30; a 16-pixel cell runs from 30 - 8 = 22
  // to 37. The whole 32-pixel strip would have started at 14.
  EXPECT_GE(leftmost, 22);
  EXPECT_LE(RightmostLitColumn(30), 37);
  EXPECT_GT(RightmostLitColumn(30) - leftmost, 10);
  // One column inside the outline's left edge. The same spot is read again after the value
  // changes, so the two colours compare the two cells and not two parts of one picture.
  const RGB off = PixelAt(leftmost + 1, 30);
  eye->SetValue(1);
  ASSERT_TRUE(DrawNow());
  const RGB on = PixelAt(leftmost + 1, 30);
  EXPECT_GT(on.b, on.r) << "the selected cell is blue";
  EXPECT_NEAR(off.r, off.b, 40) << "the unselected cell is grey";
}

TEST_F(ChoiceButton, TheMouseOverLookOnlyForAButtonThatIsOffAndEnabled) {
  CountingChoiceButton button(PaneInfo(80, 22), kMessage, 0, ZBaseButton::kCheckBoxKind, false, LStr255(""),
                              LStr255("Sun"), false, false, false);
  // Called directly, without any mouse movement. The title count tells whether the look was drawn
  // at all, so it is set back to 0 before the later calls.
  button.DrawHilite();
  EXPECT_EQ(button.titles, 1);
  EXPECT_TRUE(button.lastSelected) << "the title is drawn as selected over the lit look";
  button.SetValue(1);
  button.titles = 0;
  button.DrawHilite();
  EXPECT_EQ(button.titles, 0);
  // Off again, so that being disabled is the one thing left that can hold the look back.
  button.SetValue(0);
  button.Disable();
  button.titles = 0;
  button.DrawHilite();
  EXPECT_EQ(button.titles, 0);
}

TEST_F(ChoiceButton, WithoutTheThemeTextureThereIsNoMouseOverLook) {
  std::filesystem::remove(fFolders->DataPath("Interface/Themes/Default/ChoiceButton.png"));
  testsupport::ReloadThemes();
  CountingChoiceButton button(PaneInfo(80, 22), kMessage, 0, ZBaseButton::kPushKind, false, LStr255(""),
                              LStr255("Sun"), false, false, false);
  button.DrawHilite();
  // Leaving asks for no redraw either, as there was no lit look to take away.
  button.MouseLeave();
  EXPECT_EQ(button.titles, 0);
  EXPECT_EQ(button.refreshes, 0);
}

// Refresh calls made while the base class is being constructed cannot reach the override, so the
// count starts at 0 even though the constructor is given an overlay.
TEST_F(ChoiceButton, ANewOverlayNameRedrawsTheSameNameDoesNot) {
  CountingChoiceButton button(PaneInfo(40, 22), kMessage, 0, ZBaseButton::kPushKind, false, LStr255("StarOverlay.png"),
                              LStr255(""), false, false, false);
  button.SetOverlayTexture(LStr255("StarOverlay.png"));
  EXPECT_EQ(button.refreshes, 0);
  button.SetOverlayTexture(LStr255("EyeOverlay.png"));
  EXPECT_EQ(button.refreshes, 1);
  EXPECT_EQ(button.GetOverlayName(), LStr255("EyeOverlay.png"));
}

TEST_F(ChoiceButton, TheRecordOfALayout) {
  Record record;
  // The record gives value 1 in the range 0 to 1, then the kind and the auto-repeat flag.
  record.Pane(PaneInfo(90, 22)).Control(kMessage, 1, 0, 1).Int32('radi').Bool(false);
  record.Bool(true).Text("").Text("Planets").Bool(true).Bool(false).Bool(true);
  TChoiceButton button(record.Stream());
  Str255 title;
  EXPECT_EQ(LStr255(button.GetDescriptor(title)), LStr255("Planets"));
  EXPECT_EQ(button.GetKind(), OSType('radi'));
  EXPECT_EQ(button.GetValue(), 1);
  const Rect fitted = button.GetFittedFrame();
  // Fitting with one side flag set adds 26 + 4 = 30 to the title. The minimum is needed because a
  // title wider than 60 pixels would pass the pane's 90, and the frame does not grow.
  EXPECT_EQ(fitted.right - fitted.left, std::min<SInt32>(90, TitleWidth("Planets") + 30));
}

TEST(ChoiceTitleButton, TheSystemFontAboveTwentyOnePixels) {
  EXPECT_EQ(TChoiceTitleButton::TitleFontForHeight(22), TOstrelGDI::kThemeSystemFont);
  EXPECT_EQ(TChoiceTitleButton::TitleFontForHeight(21), TOstrelGDI::kThemeSmallSystemFont);
}

TEST(DrawnButtonLooks, TheStripLookOfEachState) {
  struct Case {
    UInt32 state;
    bool selected;
    SInt32 look;
  };
  // State 1 gives looks 0 and 1 and state 2 gives 4 and 5, the selected look being one higher.
  // State 6 gives 6 whether selected or not.
  const Case cases[] = {{1, false, 0}, {1, true, 1}, {0, false, 2}, {7, true, 3}, {8, false, 2},
                        {2, false, 4}, {2, true, 5}, {6, false, 6}, {6, true, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(TOstrelGDI::TexturedButtonCell(c.state, c.selected ? TOstrelGDI::kThemeButtonOn : 0, true), c.look)
        << c.state;
  }
}

using InterfacePictures = PicturesFixture;

TEST_F(InterfacePictures, AtWindowScaleTwoThe2xSetLoadsAtTheSameLayoutSize) {
  TUITexture picture;
  ASSERT_TRUE(picture.Load(LStr255("ChoiceButton.png")));
  EXPECT_EQ(picture.GetWidth(), 350);
  EXPECT_EQ(picture.GetHeight(), 22);
  // Set between the two loads, so equal sizes show that width and height are in layout units and
  // do not double with the scale.
  TUITexture::SetWindowScale(2);
  TUITexture twice;
  ASSERT_TRUE(twice.Load(LStr255("ChoiceButton.png")));
  EXPECT_EQ(twice.GetWidth(), 350);
  EXPECT_EQ(twice.GetHeight(), 22);
  // A picture without a 2x twin is taken as it is.
  std::filesystem::remove(fFolders->DataPath("Interface/StarOverlay@2x.png"));
  TUITexture star;
  ASSERT_TRUE(star.Load(LStr255("StarOverlay.png")));
  EXPECT_EQ(star.GetWidth(), 10);
}

TEST_F(InterfacePictures, NamesThatAreMissingOrLeaveTheFolderLoadNothing) {
  TUITexture picture;
  EXPECT_FALSE(picture.Load(LStr255("NoSuchPicture.png")));
  EXPECT_EQ(picture.GetWidth(), 0);
  // This path leads back to a picture that does exist, so the refusal comes from the name leaving
  // the folder and not from a missing file.
  EXPECT_FALSE(picture.Load(LStr255("../Interface/ChoiceButton.png")));
  EXPECT_FALSE(picture.IsLoaded());
}
