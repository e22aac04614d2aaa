// Bitmap fonts in OpenGL: the order of the font table, building each font once, and
// drawing strings at the raster position.

#include "render/TOpenGLFontMachine.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "RenderTestFixture.h"
#include "foundation/strings/LString.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

using namespace rendertest;

namespace {

TOpenGLFontTableEntry Entry(const char* name, SInt32 size, SInt32 style) {
  TOpenGLFontTableEntry e{};
  e.name[0] = UInt8(std::strlen(name));
  std::memcpy(e.name + 1, name, e.name[0]);
  e.size = size;
  e.style = style;
  return e;
}

int LitPixels(int size) {
  Pixels pixels(size, size);
  int lit = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) lit += pixels.At(x, y).r > 128 ? 1 : 0;
  return lit;
}

}  // namespace

TEST(TOpenGLFontComparator, OrdersBySizeThenStyleThenNameBytes) {
  TOpenGLFontComparator comparator;
  constexpr UInt32 kSize = sizeof(TOpenGLFontTableEntry);
  struct Case {
    TOpenGLFontTableEntry a, b;
    SInt32 result;
  };
  const Case cases[] = {
      {Entry("Zapf", 12, 0), Entry("Arial", 14, 0), -1},
      {Entry("Arial", 14, 0), Entry("Zapf", 12, 0), 1},
      {Entry("Zapf", 12, 0), Entry("Arial", 12, 1), -1},
      {Entry("Arial", 12, 1), Entry("Zapf", 12, 1), -1},
      {Entry("Arial", 12, 1), Entry("Arial", 12, 1), 0},
      {Entry("Arial", 12, 1), Entry("Arial Black", 12, 1), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(comparator.Compare(&c.a, &c.b, kSize, kSize), c.result) << c.a.size << "/" << c.b.size;
    EXPECT_EQ(comparator.IsEqualTo(&c.a, &c.b, kSize, kSize), c.result == 0);
  }
  const TOpenGLFontTableEntry same = Entry("Arial", 12, 0);
  EXPECT_EQ(comparator.Compare(&same, &same, kSize, kSize - 1), 1) << "items of other sizes never match";
  std::unique_ptr<LComparator> clone(comparator.Clone());
  EXPECT_EQ(clone->Compare(&cases[0].a, &cases[0].b, kSize, kSize), -1);
}

TEST(TOpenGLFontMachine, BuildsEachFontOnceAndKeepsTheTableSorted) {
  auto pane = OpenDrawingPane(64, 64);
  ASSERT_NE(pane, nullptr);
  const std::size_t before = TOpenGLFontMachine::sFontTable.size();
  unsigned int first = 0, again = 0, larger = 0;
  ASSERT_TRUE(TOpenGLFontMachine::GetOpenGLFont(LStr255("Monaco"), 11, 0, first));
  EXPECT_NE(first, 0u);
  ASSERT_TRUE(TOpenGLFontMachine::GetOpenGLFont(LStr255("Monaco"), 11, 0, again));
  EXPECT_EQ(again, first);
  EXPECT_EQ(TOpenGLFontMachine::sFontTable.size(), before + 1);
  ASSERT_TRUE(TOpenGLFontMachine::GetOpenGLFont(LStr255("Monaco"), 13, 0, larger));
  EXPECT_NE(larger, first);
  EXPECT_EQ(TOpenGLFontMachine::sFontTable.size(), before + 2);
  // Back to the first: found in the table, not built again.
  ASSERT_TRUE(TOpenGLFontMachine::GetOpenGLFont(LStr255("Monaco"), 11, 0, again));
  EXPECT_EQ(again, first);
  EXPECT_EQ(TOpenGLFontMachine::sFontTable.size(), before + 2);
  for (std::size_t i = 1; i < TOpenGLFontMachine::sFontTable.size(); ++i) {
    EXPECT_LE(TOpenGLFontMachine::sFontTable[i - 1].size, TOpenGLFontMachine::sFontTable[i].size);
  }
  unsigned int unknown = 0;
  EXPECT_TRUE(TOpenGLFontMachine::GetOpenGLFont(LStr255("No Such Font"), 11, 0, unknown))
      << "a font that is not installed is drawn in the system font";
}

TEST(TOpenGLFontMachine, DrawsStringsAtTheRasterPositionAndNothingForNoCharacters) {
  auto pane = OpenDrawingPane(64, 64);
  ASSERT_NE(pane, nullptr);
  pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  glColor4f(1, 0, 0, 1);
  glRasterPos2i(4, 40);
  EXPECT_TRUE(TOpenGLFontMachine::DrawOpenGLString(LStr255("Geneva"), 16, 0, "", 0));
  EXPECT_EQ(LitPixels(64), 0);
  glRasterPos2i(4, 40);
  EXPECT_TRUE(TOpenGLFontMachine::DrawOpenGLString(LStr255("Geneva"), 16, 0, LStr255("Mars")));
  EXPECT_GT(LitPixels(64), 30);
}
