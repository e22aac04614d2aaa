// The helpers rows use to draw in their cells: the small check box, the well of wrapped text
// under a title line, and the small button.

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "ui/browser/UDataBrowserButtons.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "ui/browser/UDataBrowserWell.h"
#include "ui/text/StyledTextHelpers.h"
#include "ui/text/UThemeFonts.h"

using namespace browsertest;

namespace {

std::u16string U(const char16_t* text) { return text; }
const UInt16* Units(const std::u16string& s) { return reinterpret_cast<const UInt16*>(s.data()); }

// A pane over the whole view that draws what the test asks, in the view's pixels.
class Canvas : public LPane {
 public:
  explicit Canvas(const SPaneInfo& info) : LPane(info) {}
  void DrawSelf() override {
    if (fDraw) fDraw();
  }
  std::function<void()> fDraw;
};

class CellHelpers : public DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    fBrowser->Hide();
    SPaneInfo info;
    info.width = SInt16(fWidth);
    info.height = SInt16(fHeight);
    info.visible = info.enabled = 1;
    fCanvas = new Canvas(info);
    fCanvas->PutInside(fContent);
  }
  static bool Black(RGB p) { return p.r == 0 && p.g == 0 && p.b == 0; }
  Canvas* fCanvas = nullptr;
};

}  // namespace

TEST(DataBrowserWell, TheWellLiesUnderTheTitleAndGrowsWithItsLines) {
  // A line's height in the default text style (the small system font), measured alone.
  ATSUStyle style = nullptr;
  ASSERT_EQ(MakeThemeATSUIStyle(kThemeSmallSystemFont, style), noErr);
  const UniChar x = 'x';
  Rect bounds{0, 0, 0, 0};
  ASSERT_EQ(MeasureUnicodeString(style, &x, 1, 1000, bounds), noErr);
  delete style;
  const float lineHeight = float(bounds.bottom - bounds.top);
  ASSERT_GT(lineHeight, 0.0f);

  const FRect title(0.0f, 0.0f, 20.0f, 300.0f);
  FRect text, well;
  SInt16 height = 0;
  const std::u16string one = U(u"Short");
  UDataBrowserWell::MeasureWellDimensions(Units(one), UInt32(one.size()), title, text, well, height);
  EXPECT_FLOAT_EQ(well.left, 10.0f);
  EXPECT_FLOAT_EQ(well.right, 290.0f);
  EXPECT_FLOAT_EQ(well.top, 22.0f);
  EXPECT_FLOAT_EQ(text.left, 20.0f);
  EXPECT_FLOAT_EQ(text.right, 280.0f);
  EXPECT_FLOAT_EQ(text.top, 32.0f);
  EXPECT_FLOAT_EQ(text.bottom - text.top, lineHeight) << "one line";
  EXPECT_FLOAT_EQ(well.bottom - well.top, text.bottom - text.top + 20.0f);
  EXPECT_EQ(height, SInt16(20 + (well.bottom - well.top) + 7));

  // Many words: wrapped to 260 pixels (the well's 280 less 20), several lines.
  std::u16string many;
  for (int i = 0; i < 30; ++i) many += u"Andromeda ";
  UDataBrowserWell::MeasureWellDimensions(Units(many), UInt32(many.size()), title, text, well, height);
  const float lines = (text.bottom - text.top) / lineHeight;
  EXPECT_GE(lines, 5.0f);
  EXPECT_FLOAT_EQ(lines, float(int(lines))) << "whole lines";
  EXPECT_EQ(height, SInt16(20 + (well.bottom - well.top) + 7));

  // Text the 8-bit encoding lacks still measures (as '?'): a Greek letter and an emoji.
  const std::u16string foreign = U(u"\u03B1 Cen \U0001F52D");
  UDataBrowserWell::MeasureWellDimensions(Units(foreign), UInt32(foreign.size()), title, text, well, height);
  EXPECT_FLOAT_EQ(text.bottom - text.top, lineHeight);
}

TEST_F(CellHelpers, AWellWithNoTextDrawsNothingAtAll) {
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const std::vector<unsigned char> before = fPixels;
  const std::u16string text = U(u"Seen");
  const FRect well(40.0f, 20.0f, 100.0f, 200.0f), inside(50.0f, 30.0f, 90.0f, 190.0f);
  fCanvas->fDraw = [&] { UDataBrowserWell::DrawWellAndText(Units(text), 0, inside, well, 1); };
  ASSERT_TRUE(DrawNow());
  EXPECT_TRUE(fPixels == before) << "not even the well";
  fCanvas->fDraw = [&] { UDataBrowserWell::DrawWellAndText(Units(text), UInt32(text.size()), inside, well, 1); };
  ASSERT_TRUE(DrawNow());
  EXPECT_FALSE(Black(PixelAt(150, 95))) << "the well, right of the text";
}

TEST_F(CellHelpers, TheCheckBoxShowsItsCheckOnlyWhenOn) {
  const FRect cell(100.0f, 40.0f, 120.0f, 200.0f);  // the box: 104..116 down, 40..52 across
  fCanvas->fDraw = [&] { UDataBrowserCheckbox::DrawCheckbox(cell, false, 1); };
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const RGB face = PixelAt(46, 112);
  EXPECT_FALSE(Black(face)) << "the box is drawn";
  EXPECT_TRUE(Black(PixelAt(60, 110))) << "nothing right of the box";
  // The box's inside, on and off.
  int differing = 0;
  fCanvas->fDraw = [&] { UDataBrowserCheckbox::DrawCheckbox(cell, true, 1); };
  ASSERT_TRUE(DrawNow());
  const std::vector<unsigned char> on = fPixels;
  fCanvas->fDraw = [&] { UDataBrowserCheckbox::DrawCheckbox(cell, false, 1); };
  ASSERT_TRUE(DrawNow());
  for (int y = 105; y < 116; ++y)
    for (int x = 41; x < 52; ++x) {
      const std::size_t i = (std::size_t(fHeight - 1 - y) * fWidth + x) * 4;
      if (on[i] != fPixels[i]) ++differing;
    }
  EXPECT_GT(differing, 5) << "the check's strokes";
}

TEST_F(CellHelpers, ACentredCheckBoxKeepsBothBordersInsideItsCell) {
  // Cells of a check-box column as wide as the box or wider, odd widths among them; the frame
  // lies one pixel around the box's face.
  for (const float width : {14.0f, 20.0f, 21.0f, 35.0f}) {
    const FRect cell(100.0f, 40.0f, 120.0f, 40.0f + width);
    fCanvas->fDraw = [&] { UDataBrowserCheckbox::DrawCentredCheckbox(cell, false, 1); };
    if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
    int left = -1, right = -1;
    for (int x = 30; x < 90; ++x) {
      if (Black(PixelAt(x, 110))) continue;
      if (left < 0) left = x;
      right = x;
    }
    ASSERT_GE(left, 0) << width;
    EXPECT_EQ(right - left + 1, int(UDataBrowserCheckbox::kBoxSize) + 2) << width << ": the whole box";
    EXPECT_GE(left, 40) << width << ": its left border inside the cell";
    EXPECT_LT(right, int(cell.right)) << width << ": its right border inside the cell";
    EXPECT_LE(std::abs((left - 40) - (int(cell.right) - 1 - right)), 1) << width << ": centred";
    const RGB border = PixelAt(left, 110), face = PixelAt(left + 1, 110);
    EXPECT_LT(border.r, face.r) << width << ": the left border, darker than the face";
  }
}

TEST_F(CellHelpers, AButtonSitsAtTheLeftOrEndsAtTheRightOfItsCell) {
  const LStr255 title("Goto");
  const SInt16 width = UDataBrowserButtons::MeasureText(title, 1, 1);
  EXPECT_EQ(width, UControlAppearance::TextWidth(title) + 20);
  const FRect cell(100.0f, 20.0f, 130.0f, 300.0f);
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, false, 1, cell, 0); };
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  EXPECT_FALSE(Black(PixelAt(22, 110))) << "from the cell's left edge";
  EXPECT_TRUE(Black(PixelAt(295, 110)));
  EXPECT_TRUE(Black(PixelAt(22, 125))) << "18 pixels high";
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, false, 1, cell, -1); };
  ASSERT_TRUE(DrawNow());
  EXPECT_TRUE(Black(PixelAt(22, 110)));
  EXPECT_FALSE(Black(PixelAt(297, 110))) << "to the cell's right edge";
  EXPECT_TRUE(Black(PixelAt(300 - width - 3, 110))) << "as wide as its title and 20";
}

// The button's face is the small button picture's look for its state: the light face of an
// active button, the darker one of a pressed button.
TEST_F(CellHelpers, AButtonsFaceIsThePicturesLookOfItsState) {
  const LStr255 title("Goto");
  const FRect cell(100.0f, 20.0f, 130.0f, 300.0f);
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, false, 1, cell, 0); };
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const RGB active = PixelAt(23, 104);  // inside the left end, above the title
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, true, 1, cell, 0); };
  ASSERT_TRUE(DrawNow());
  const RGB pressed = PixelAt(23, 104);
  EXPECT_GT(active.r, 215);
  EXPECT_NEAR(active.r, active.b, 8) << "a grey face";
  EXPECT_LT(pressed.r, 205);
  EXPECT_LT(pressed.r + 15, active.r) << "pressed is darker";
}

// The title a button is measured for is drawn whole: as many dark text pixels inside the
// button as the same title drawn alone in a wide box.
TEST_F(CellHelpers, AButtonDrawsTheWholeTitleItWasMeasuredFor) {
  const LStr255 title("Export");
  const FRect cell(100.0f, 20.0f, 130.0f, 300.0f);
  auto darkPixels = [this](int left, int right) {
    int count = 0;
    for (int y = 101; y < 117; ++y)
      for (int x = left; x < right; ++x) {
        const RGB p = PixelAt(x, y);
        if (p.r < 80 && p.g < 80 && p.b < 80) ++count;
      }
    return count;
  };
  const int width = UDataBrowserButtons::MeasureText(title, 1, 1);
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, false, 1, cell, 0); };
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const int inButton = darkPixels(22, 20 + width - 2);
  const RGBColor black{0, 0, 0};
  fCanvas->fDraw = [&] {
    UThemeDrawing::PaintWithBrush(FRect(95.0f, 15.0f, 125.0f, 295.0f), UThemeDrawing::kThemeBrushListViewBackground);
    UThemeDrawing::DrawTextBox(title, FRect(102.0f, 20.0f + 8.0f, 118.0f, 290.0f), 0, 0, black);
  };
  ASSERT_TRUE(DrawNow());
  const int alone = darkPixels(22, 290);
  EXPECT_GT(alone, 20);
  EXPECT_NEAR(inButton, alone, alone / 10) << "the title is not cut short";
}

// A title a little wider than its cell allows with the full insets (the info panel's rise time
// for tomorrow, in the half of the panel's width its value column has) is drawn whole on
// narrower insets instead of being cut short.
TEST_F(CellHelpers, ATitleThatFitsOnlyOnNarrowerInsetsIsDrawnWhole) {
  const LStr255 title("Tomorrow 05:43 PM");
  const float textWidth = float(UControlAppearance::TextWidth(title));
  const FRect cell(100.0f, 20.0f, 130.0f, 20.0f + textWidth + 14.0f);  // 7 pixels each side
  auto darkPixels = [this](int left, int right) {
    int count = 0;
    for (int y = 101; y < 117; ++y)
      for (int x = left; x < right; ++x) {
        const RGB p = PixelAt(x, y);
        if (p.r < 80 && p.g < 80 && p.b < 80) ++count;
      }
    return count;
  };
  fCanvas->fDraw = [&] { UDataBrowserButtons::DrawButton(title, false, 1, cell, 0); };
  if (!DrawNow()) GTEST_SKIP() << "no OpenGL";
  const int inButton = darkPixels(22, int(cell.right) - 2);
  EXPECT_FALSE(Black(PixelAt(int(cell.right) - 3, 110))) << "the button fills its cell";
  EXPECT_TRUE(Black(PixelAt(int(cell.right) + 3, 110))) << "and stays in it";
  const RGBColor black{0, 0, 0};
  fCanvas->fDraw = [&] {
    UThemeDrawing::PaintWithBrush(FRect(95.0f, 15.0f, 125.0f, 295.0f), UThemeDrawing::kThemeBrushListViewBackground);
    UThemeDrawing::DrawTextBox(title, FRect(102.0f, 20.0f + 8.0f, 118.0f, 290.0f), 0, 0, black);
  };
  ASSERT_TRUE(DrawNow());
  const int alone = darkPixels(22, 290);
  EXPECT_GT(alone, 40);
  EXPECT_NEAR(inButton, alone, alone / 10) << "the title is not cut short";
}

