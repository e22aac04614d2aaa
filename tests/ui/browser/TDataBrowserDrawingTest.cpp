// The data browser drawn off screen: stripes by shown-row number, the selected row's
// highlight, disclosure triangles, nothing drawn outside the frame, and the same rows
// scrolled.

#include <cstdlib>

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "render/TThemeManager.h"
#include "tests/support/ui/ThemeFolders.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/browser/TGroupHeading.h"
#include "ui/browser/TGroupHeadingPopup.h"
#include "ui/browser/TStatusItem.h"

using namespace browsertest;

namespace {

class DataBrowserDrawing : public DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    fPlanets = Row("planets", true);
    fBrowser->InsertItem(fPlanets, nullptr);
    fBrowser->InsertItem(Row("mars"), fPlanets);
    fVenus = Row("venus");
    fBrowser->InsertItem(fVenus, fPlanets);
    fBrowser->InsertItem(Row("stars"), nullptr);
    fPlanets->SetContainerOpen(true);
  }
  // The browser's frame starts at view pixel (10, 20); image point to view pixel.
  RGB ImagePixel(int h, int v) const { return PixelAt(10 + h, 20 + v); }
  TestRow *fPlanets, *fVenus;
};

// Within 2 of each component; the failure message shows the colour found.
::testing::AssertionResult IsColour(const DrawingFixture::RGB& c, int r, int g, int b) {
  if (std::abs(c.r - r) <= 2 && std::abs(c.g - g) <= 2 && std::abs(c.b - b) <= 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "found (" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr int kStripe[] = {0xEA, 0xEF, 0xFE};
constexpr int kHighlight[] = {0x33, 0x66, 0xCC};

}  // namespace

TEST_F(DataBrowserDrawing, StripesHighlightAndTriangles) {
  fBrowser->SelectItem(fVenus);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // Beyond the columns (291) but inside the frame (300): only the rows' backgrounds.
  const int h = 295;
  EXPECT_TRUE(IsColour(ImagePixel(h, 10), 255, 255, 255)) << "shown row 0";
  EXPECT_TRUE(IsColour(ImagePixel(h, 30), kStripe[0], kStripe[1], kStripe[2])) << "shown row 1";
  EXPECT_TRUE(IsColour(ImagePixel(h, 50), kHighlight[0], kHighlight[1], kHighlight[2])) << "selected row 2";
  EXPECT_TRUE(IsColour(ImagePixel(h, 40), 255, 255, 255)) << "the highlight leaves its top pixel row";
  EXPECT_TRUE(IsColour(ImagePixel(h, 70), kStripe[0], kStripe[1], kStripe[2])) << "shown row 3";
  EXPECT_TRUE(IsColour(ImagePixel(h, 150), 255, 255, 255)) << "below the rows: never striped";
  // The open triangle of planets: 7 pixels into the name column, centred in the row.
  EXPECT_TRUE(IsColour(ImagePixel(12, 10), 0x55, 0x55, 0x55));
  EXPECT_TRUE(IsColour(ImagePixel(3, 10), 255, 255, 255)) << "left of the triangle";
  // Nothing outside the frame.
  EXPECT_TRUE(IsColour(PixelAt(5, 100), 0, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(315, 100), 0, 0, 0));
  EXPECT_TRUE(IsColour(PixelAt(100, 225), 0, 0, 0));
}

TEST_F(DataBrowserDrawing, StripesFollowRowNumbersWhenScrolled) {
  for (int i = 0; i < 20; ++i) fBrowser->InsertItem(Row("more" + std::to_string(i)), nullptr);
  fBrowser->SetDataBrowserScrollPosition(20, 0);  // shown row 1 at the frame's top
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_TRUE(IsColour(PixelAt(10 + 295, 20 + 5), kStripe[0], kStripe[1], kStripe[2]));
  EXPECT_TRUE(IsColour(PixelAt(10 + 295, 20 + 25), 255, 255, 255));
}

TEST_F(DataBrowserDrawing, AClosedTrianglePointsRight) {
  fPlanets->SetContainerOpen(false);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // Pointing right: its left part is tall, its tip narrow.
  EXPECT_TRUE(IsColour(ImagePixel(10, 7), 0x55, 0x55, 0x55));
  EXPECT_TRUE(IsColour(ImagePixel(10, 13), 0x55, 0x55, 0x55));
  EXPECT_TRUE(IsColour(ImagePixel(15, 7), 255, 255, 255));
}

TEST_F(DataBrowserDrawing, TheFrameAttachmentDrawsTheListFrameInsetInItsView) {
  fContent->AddAttachment(new TDataBrowserFrameAttachment(fContent, fBrowser));
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The view is 320 x 240: the frame runs just outside (10, 10) - (310, 230).
  EXPECT_TRUE(IsColour(PixelAt(9, 120), 0x88, 0x88, 0x88)) << "the left edge";
  EXPECT_TRUE(IsColour(PixelAt(150, 230), 0x88, 0x88, 0x88)) << "the bottom edge";
  EXPECT_TRUE(IsColour(PixelAt(150, 9), 0x88, 0x88, 0x88)) << "the top edge";
  EXPECT_TRUE(IsColour(PixelAt(4, 120), 0, 0, 0)) << "outside the frame";
}

TEST_F(DataBrowserDrawing, AHeadingIsNeverPaintedWithTheHighlight) {
  auto* heading = new TGroupHeading(LStr255("Deep sky"), kNameColumn);
  fBrowser->InsertItem(heading, nullptr);  // shown row 4: 80 to 100
  fBrowser->SelectItem(heading);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_TRUE(IsColour(ImagePixel(295, 90), 0xDC, 0xE2, 0xEA)) << "the heading's band";
}

// A status row's title is set in the emphasised (bold) face beside its plain text: the same
// word takes more ink as the title than as the text.
TEST_F(DataBrowserDrawing, AStatusRowsTitleIsEmphasisedBesideItsPlainText) {
  fBrowser->fVariableRowHeights = true;
  fBrowser->InsertItem(new TStatusItem(LStr255("Mimas"), LStr255("Mimas"), 2), nullptr);  // shown row 4, from 80
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  auto ink = [&](int left, int right) {
    int dark = 0;
    for (int v = 80; v < 102; ++v)
      for (int h = left; h < right; ++h) dark += ImagePixel(h, v).r < 160;
    return dark;
  };
  // The title in the left half, the text in the right (the divider halves the 300 pixels).
  const int title = ink(10, 146), text = ink(154, 290);
  EXPECT_GT(text, 20) << "the text is drawn";
  EXPECT_GT(title, text + text / 8) << "title " << title << " pixels of ink, text " << text;
}

// With a theme read, the band is the theme's group-heading picture (the default theme's is a
// pale grey shading, lighter at the top), cut to the heading's height.
TEST_F(DataBrowserDrawing, AHeadingBandIsTheThemesGroupHeadingPicture) {
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Interface/Themes/2 Default"));
  testsupport::ReloadThemes();
  struct ForgetThemes {
    ~ForgetThemes() { TThemeManager::Reset(); }
  } forget;
  auto* heading = new TGroupHeading(LStr255("Deep sky"), kNameColumn);
  fBrowser->InsertItem(heading, nullptr);  // shown row 4: 80 to 100
  fBrowser->SelectItem(heading);
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const RGB top = ImagePixel(295, 81), bottom = ImagePixel(295, 98);
  EXPECT_FALSE(IsColour(top, 0xDC, 0xE2, 0xEA)) << "not the plain band";
  EXPECT_TRUE(IsColour(top, 235, 237, 241)) << "the picture's top";
  EXPECT_TRUE(IsColour(bottom, 208, 212, 219)) << "the picture's bottom";
  EXPECT_TRUE(IsColour(ImagePixel(295, 101), 0xEA, 0xEF, 0xFE) || IsColour(ImagePixel(295, 101), 255, 255, 255))
      << "nothing below the heading";
}

// The title on the theme's picture is drawn in the theme's group colour, which the theme
// made to be read on it (the dusk theme: a pale blue on a dark blue band).
TEST_F(DataBrowserDrawing, AHeadingTitleOnTheThemesPictureTakesTheThemesGroupColour) {
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Interface/Themes/1 Dusk"));
  testsupport::ReloadThemes();
  struct ForgetThemes {
    ~ForgetThemes() { TThemeManager::Reset(); }
  } forget;
  fBrowser->InsertItem(new TGroupHeading(LStr255("Deep sky"), kNameColumn), nullptr);  // shown row 4: 80 to 100
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const RGB band = ImagePixel(295, 81);
  EXPECT_TRUE(band.r < 100 && band.b > band.r + 50) << "the dusk band: found (" << band.r << ", " << band.g << ", "
                                                    << band.b << ")";
  int pale = 0, dark = 0;
  for (int v = 82; v < 99; ++v)
    for (int h = 20; h < 90; ++h) {
      const RGB c = ImagePixel(h, v);
      if (c.r > 170 && c.g > 185 && c.b > 230) ++pale;
      if (c.r + c.g + c.b < 60) ++dark;
    }
  EXPECT_GT(pale, 20) << "the title's ink";
  EXPECT_EQ(dark, 0) << "no black text on the dark band";
}

namespace {

class CountingHeadingPopup : public TGroupHeadingPopup {
 public:
  CountingHeadingPopup() : TGroupHeadingPopup(LStr255("Calendars"), kNameColumn, nullptr, LStr255()) {}
  void RedoPopup() override { ++fPopups; }
  int fPopups = 0;
};

}  // namespace

// A pop-up heading without a button title shows the theme's contextual-popup picture at the
// row's right, centred in the row, and a click on it pops the menu up.
TEST_F(DataBrowserDrawing, APopupHeadingWithoutAButtonTitleShowsThePopupPicture) {
  ASSERT_TRUE(fFolders->TakeBuiltDataFile("Interface/Themes/2 Default"));
  testsupport::ReloadThemes();
  struct ForgetThemes {
    ~ForgetThemes() { TThemeManager::Reset(); }
  } forget;
  auto* heading = new CountingHeadingPopup;
  fBrowser->InsertItem(heading, nullptr);  // shown row 4: 80 to 100, across the frame's 300 pixels
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  // The 16-pixel picture ends 7 pixels inside the row's right edge (277 to 293) and starts 2
  // pixels below the row's top; its arrow's widest line is the picture's seventh row.
  const RGB arrow = ImagePixel(285, 82 + 6), above = ImagePixel(285, 82 + 2), band = ImagePixel(250, 82 + 2);
  EXPECT_LT(arrow.r + arrow.g + arrow.b, 3 * 100) << "the arrow's ink";
  EXPECT_TRUE(IsColour(above, band.r, band.g, band.b)) << "the band shows through the picture's clear part";
  ClickAt(285, 82 + 6);
  EXPECT_EQ(heading->fPopups, 1);
  ClickAt(250, 82 + 6);
  EXPECT_EQ(heading->fPopups, 1) << "a click beside the picture pops nothing up";
}

namespace {

class TallDataBrowserDrawing : public DrawingFixture {
 protected:
  // Dark pixels (text) in a band of view rows, across the name column.
  int InkIn(int top, int bottom) const {
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 12; x < 200; ++x)
        if (PixelAt(x, y).r < 128) ++ink;
    return ink;
  }
};

}  // namespace

TEST_F(TallDataBrowserDrawing, RowsFarDownAListTallerThan16BitsDrawTheirText) {
  // 4000 rows of 20 pixels: an image 80,000 pixels tall, past what 16 bits hold.
  constexpr int kRows = 4000;
  for (int i = 0; i < kRows; ++i) fBrowser->InsertItem(Row("WWWW " + std::to_string(i)), nullptr);
  struct Case {
    SInt32 top;  // the image row at the frame's top, pixels
    const char* where;
  };
  constexpr Case kCases[] = {{0, "at the top"}, {30000, "just within 16 bits"}, {40000, "past 16 bits"},
                             {(kRows - 10) * 20, "near the end"}};
  for (const auto& c : kCases) {
    fBrowser->SetDataBrowserScrollPosition(c.top, 0);
    if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
    // The first two rows shown, in view pixels (the frame's top is at 20).
    EXPECT_GT(InkIn(20, 60), 20) << c.where;
  }
}

// A browser whose window is behind another keeps showing its selection, in the inactive
// highlight, with its text still readable.
TEST_F(DataBrowserDrawing, TheSelectedRowOfAWindowBehindAnotherShowsTheInactiveHighlight) {
  fBrowser->SelectItem(fVenus);
  LWindow* front = new LWindow(static_cast<GLContext*>(nullptr));
  front->Show();
  front->Select();
  ASSERT_FALSE(fWindow->IsActive());
  const bool drawn = DrawNow();
  delete front;
  if (!drawn) GTEST_SKIP() << "no OpenGL";
  EXPECT_TRUE(IsColour(ImagePixel(295, 50), 0xCC, 0xCC, 0xCC)) << "selected row 2";
  EXPECT_TRUE(IsColour(ImagePixel(295, 30), kStripe[0], kStripe[1], kStripe[2])) << "shown row 1";
  int ink = 0;
  for (int v = 41; v < 60; ++v)
    for (int h = 20; h < 200; ++h) ink += ImagePixel(h, v).r < 0xA0;
  EXPECT_GT(ink, 10) << "the selected row's name";
}
