// The desktop heads-up block drawn off screen and read back: titles in their colour ending
// at the pointer's column and values starting five pixels after it, a block kept inside the
// view, no title (not even a colon) for an untitled row, black values over a white sky, the
// corner layout, rows that stop below the view, and the rules that draw no block.

#include <gtest/gtest.h>

#include "HUDTestFixture.h"
#include "foundation/containers/TArray.h"
#include "platform/QuickDraw.h"
#include "render/TBlitter.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using namespace hudtest;

namespace {

class DesktopHUD : public HUDFixture {
 protected:
  void SetUp() override {
    OpenPane(kWidth, kHeight);
    fFlat.font->UseFont(1.0);
    FontInfo info;
    gGDI.GetFontInfo(&info);
    fLine = info.ascent + info.descent + info.leading;
    ASSERT_GT(fLine, 8);
  }
  bool Draw(TestObject& object, FPoint where) {
    return object.DrawHUD(Scene(), fFlat.chooserAtoms.get(), where, nullptr);
  }
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  int fLine = 0;
};

TEST_F(DesktopHUD, TitlesEndAtThePointerAndValuesStartFivePixelsAfterIt) {
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(100, 200)));
  const rendertest::Pixels pixels = Read();
  const int top = 100 + fLine + 10;
  const Box titles = Find(pixels, IsGreenish);
  const Box values = Find(pixels, IsBluish);
  ASSERT_FALSE(titles.Empty());
  ASSERT_FALSE(values.Empty());
  // The title column ends where the value column's gap begins: at the pointer's column.
  EXPECT_LE(titles.right, 200);
  EXPECT_GE(titles.right, 195);
  EXPECT_GE(values.left, 205);
  EXPECT_LE(values.left, 208);
  // Three rows from the block's top.
  EXPECT_GE(std::min(titles.top, values.top), top);
  EXPECT_LT(std::max(titles.bottom, values.bottom), top + 3 * fLine);
  // The untitled row (the second) has no title, not even a colon; its value is drawn.
  EXPECT_TRUE(Find(pixels, IsGreenish, top + fLine, 0, top + 2 * fLine, kWidth).Empty());
  EXPECT_FALSE(Find(pixels, IsBluish, top + fLine, 0, top + 2 * fLine, kWidth).Empty());
  // Nothing else drawn.
  EXPECT_TRUE(Find(pixels, IsLit, 0, 0, top, kWidth).Empty());
}

TEST_F(DesktopHUD, ABlockNearTheCornerIsPushedIntoTheView) {
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(290, 395)));
  const rendertest::Pixels pixels = Read();
  const Box all = Find(pixels, IsLit);
  ASSERT_GT(all.count, 50);
  // Moved up and left: its rows end ten pixels above the view's bottom and its values ten
  // pixels before the right, so that nothing touches the window's edges.
  EXPECT_GE(all.top, kHeight - 10 - 3 * fLine);
  EXPECT_LT(all.top, 290);
  EXPECT_LE(all.bottom, kHeight - 10);
  EXPECT_LE(all.right, kWidth - 10);
  EXPECT_LT(Find(pixels, IsGreenish).right, 395 - 20);
}

TEST_F(DesktopHUD, OverAWhiteSkyValuesAreBlackAndTitlesKeepTheirColour) {
  fPane->drawer->ClearBufferToColour(TOpenGLColour(1, 1, 1, 1));
  fSky.whiteSky = true;
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(100, 200)));
  const rendertest::Pixels pixels = Read();
  EXPECT_TRUE(Find(pixels, IsBluish).Empty());
  const Box values = Find(pixels, IsDark, 0, 205, kHeight, kWidth);
  EXPECT_GT(values.count, 20);
  EXPECT_FALSE(Find(pixels, [](const rendertest::RGBA& p) { return p.g > 150 && p.r < 100 && p.b < 100; }).Empty());
}

TEST_F(DesktopHUD, OverABrightSkyTheBlockLiesOnADarkVeil) {
  // A day sky's light blue.
  fPane->drawer->ClearBufferToColour(TOpenGLColour(0.6f, 0.8f, 1.0f, 1.0f));
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(100, 200)));
  const rendertest::Pixels pixels = Read();
  const int top = 100 + fLine + 10;
  // Between the rows' text the sky is darkened, outside the block it is not.
  EXPECT_FALSE(Find(pixels, IsDark, top, 150, top + 3 * fLine, 250).Empty());
  EXPECT_TRUE(Find(pixels, IsDark, top + 3 * fLine + 10, 0, kHeight, kWidth).Empty());
  EXPECT_FALSE(Find(pixels, IsBluish, top, 200, top + 3 * fLine, kWidth).Empty()) << "the values still show";
}

TEST_F(DesktopHUD, InTheCornerTitleAndValueShareTheRowFromTheBlocksLeft) {
  fFlat.fixedPosition = true;
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(250, 300)));
  const rendertest::Pixels pixels = Read();
  const Box titles = Find(pixels, IsGreenish);
  const Box values = Find(pixels, IsBluish);
  ASSERT_FALSE(titles.Empty());
  EXPECT_GE(titles.left, 10);
  EXPECT_LE(titles.left, 12);
  EXPECT_GE(titles.top, fLine);
  // A titled row's value follows its title; the untitled row's value follows the 10
  // pixels its empty title leaves.
  EXPECT_GT(Find(pixels, IsBluish, fLine, 0, 2 * fLine, kWidth).left, titles.left + 20);
  const Box untitled = Find(pixels, IsBluish, 2 * fLine, 0, 3 * fLine, kWidth);
  ASSERT_FALSE(untitled.Empty());
  EXPECT_GE(untitled.left, 20);
  EXPECT_LE(untitled.left, 22);
  EXPECT_LT(values.bottom, fLine + 3 * fLine);
}

TEST_F(DesktopHUD, InTheCornerADescriptionHasNoTitleAndStartsAtTheBlocksLeft) {
  fFlat.fixedPosition = true;
  fFlat.ClearChooserAtoms();
  AddRow(fFlat, kDescriptionRow, true);
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(250, 300)));
  const rendertest::Pixels pixels = Read();
  EXPECT_TRUE(Find(pixels, IsGreenish).Empty());
  const Box text = Find(pixels, IsBluish);
  ASSERT_FALSE(text.Empty());
  EXPECT_GE(text.left, 10);
  EXPECT_LE(text.left, 12);
}

TEST_F(DesktopHUD, BesideThePointerADescriptionTakesA420PixelValueColumn) {
  fFlat.ClearChooserAtoms();
  AddRow(fFlat, kNameRow, true);
  AddRow(fFlat, kDescriptionRow, true);
  fSceneHost.extent = FRect(0, 0, kHeight, 2000);
  TestObject star;
  // The block is 420 + its title column wide: in a 400-pixel view it would be pushed left;
  // with a wide extent it stays, its titles ending at the pointer.
  ASSERT_TRUE(Draw(star, FPoint(20, 150)));
  const rendertest::Pixels pixels = Read();
  const Box titles = Find(pixels, IsGreenish);
  ASSERT_FALSE(titles.Empty());
  EXPECT_LE(titles.right, 150);
  EXPECT_GE(titles.right, 145);
  // The description, on the second row, starts in the value column.
  const int top = 20 + fLine + 10;
  const Box description = Find(pixels, IsBluish, top + fLine, 0, kHeight, kWidth);
  ASSERT_FALSE(description.Empty());
  EXPECT_GE(description.left, 155);
}

TEST_F(DesktopHUD, RowsStopOnceARowStartsBelowTheView) {
  // Five rows in a view whose extent ends 40 pixels down: the block is pushed up to its top
  // at 10; rows are drawn until one ends below 40.
  for (int i = 0; i < 2; ++i) AddRow(fFlat, kNameRow, true);
  fSceneHost.extent = FRect(0, 0, 40, kWidth);
  TestObject star;
  ASSERT_TRUE(Draw(star, FPoint(0, 200)));
  const rendertest::Pixels pixels = Read();
  const Box all = Find(pixels, IsLit);
  ASSERT_FALSE(all.Empty());
  EXPECT_GE(all.top, 10);
  int lastRowTop = 10;
  while (lastRowTop + fLine <= 40) lastRowTop += fLine;
  EXPECT_FALSE(Find(pixels, IsLit, lastRowTop, 0, lastRowTop + fLine, kWidth).Empty());
  EXPECT_TRUE(Find(pixels, IsLit, lastRowTop + fLine, 0, kHeight, kWidth).Empty());
}

TEST_F(DesktopHUD, NoBlockWithoutASceneOrForOtherObjectsWhileTheHorizonIsEdited) {
  TestObject star, element(true);
  EXPECT_FALSE(star.DrawHUD(nullptr, fFlat.chooserAtoms.get(), FPoint(100, 200), nullptr));
  fSceneHost.editing = true;
  EXPECT_FALSE(Draw(star, FPoint(100, 200)));
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
  EXPECT_TRUE(Draw(element, FPoint(100, 200)));
  EXPECT_FALSE(Find(Read(), IsLit).Empty());
}

TEST_F(DesktopHUD, WithABlitterAnOpenGLSceneOnlyRedraws) {
  TestObject star;
  TBlitter blitter;
  EXPECT_TRUE(star.DrawHUD(Scene(), fFlat.chooserAtoms.get(), FPoint(100, 200), &blitter));
  EXPECT_EQ(fHUDHost.refreshes, 1);
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
}

TEST_F(DesktopHUD, AnObjectWithNoneOfTheChosenRowsDrawsNothingButAnswersTrue) {
  fFlat.ClearChooserAtoms();
  AddRow(fFlat, kNoRow, true);
  AddRow(fFlat, kNameRow, false);
  TestObject star;
  EXPECT_TRUE(Draw(star, FPoint(100, 200)));
  EXPECT_TRUE(Find(Read(), IsLit).Empty());
}

}  // namespace
