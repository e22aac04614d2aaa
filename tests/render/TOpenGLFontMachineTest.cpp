// Bitmap fonts in OpenGL: the order of the font table, building each font once, and
// drawing strings at the raster position.

#include "render/TOpenGLFontMachine.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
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
  // The table lives as long as the process: an earlier test may have built these fonts.
  std::erase_if(TOpenGLFontMachine::sFontTable, [](const TOpenGLFontTableEntry& entry) {
    return LStr255(entry.name) == LStr255("Monaco") && (entry.size == 11 || entry.size == 13);
  });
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

namespace {

// The pixels of the pane after a string drawn by the font's display lists, or from the
// string cache, from the same raster position and colour.
std::vector<RGBA> DrawnBy(DrawingPane& pane, bool cached, const char* text, float x, float y) {
  pane.drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  glColor4f(0.2f, 0.9f, 0.5f, 1.0f);
  // Left of the pane the position would be invalid: start inside and move out, as the
  // drawing layer does.
  glRasterPos2f(std::max(x, 0.0f), y);
  if (x < 0.0f) glBitmap(0, 0, 0, 0, x, 0, nullptr);
  const LStr255 font("Geneva");
  const long count = long(std::strlen(text));
  if (cached) {
    EXPECT_TRUE(TOpenGLFontMachine::DrawCachedString(font, 12, 0, text, count));
  } else {
    unsigned int base = 0;
    EXPECT_TRUE(TOpenGLFontMachine::GetOpenGLFont(font, 12, 0, base));
    glListBase(base);
    glCallLists(GLsizei(count), GL_UNSIGNED_BYTE, text);
    glListBase(0);
  }
  // Where the raster position ended: a second string goes on from there.
  glBitmap(0, 0, 0, 0, 0, 0, nullptr);
  GLfloat after[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, after);
  Pixels pixels(96, 32);
  std::vector<RGBA> out;
  for (int row = 0; row < 32; ++row)
    for (int column = 0; column < 96; ++column) out.push_back(pixels.At(column, row));
  out.push_back(RGBA{int(after[0] * 64.0f), int(after[1] * 64.0f), 0, 0});
  return out;
}

}  // namespace

TEST(TOpenGLFontMachine, CachedStringsDrawTheListsPixelsAndMoveTheRasterAlike) {
  auto pane = OpenDrawingPane(96, 32);
  ASSERT_NE(pane, nullptr);
  struct Case {
    const char* text;
    float x, y;
  };
  // Whole and fractional raster positions, a position left of the pane (the text begins
  // outside it), control codes (no bitmap, no advance), Mac Roman letters and a space.
  for (const Case c : {Case{"Options", 3.0f, 20.0f}, Case{"fijl Wave", 2.5f, 12.0f}, Case{"Mars", -6.0f, 24.0f},
                       Case{"A\tB\x8a\x9f", 10.25f, 16.0f}, Case{" ", 4.0f, 20.0f}}) {
    const auto lists = DrawnBy(*pane, false, c.text, c.x, c.y);
    const auto cached = DrawnBy(*pane, true, c.text, c.x, c.y);
    ASSERT_EQ(lists.size(), cached.size());
    int differing = 0, lit = 0;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      differing += lists[i].r != cached[i].r || lists[i].g != cached[i].g || lists[i].b != cached[i].b;
      lit += lists[i].g > 128 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << c.text << " at " << c.x;
    if (c.text[0] != ' ') {
      EXPECT_GT(lit, 10) << c.text << ": the comparison has ink in it";
    }
  }
}

TEST(TOpenGLFontMachine, TheStringCacheIsBounded) {
  auto pane = OpenDrawingPane(32, 32);
  ASSERT_NE(pane, nullptr);
  for (int i = 0; i < 1100; ++i) {
    const std::string text = std::to_string(i);
    glRasterPos2i(2, 20);
    ASSERT_TRUE(TOpenGLFontMachine::DrawCachedString(LStr255("Geneva"), 9, 0, text.c_str(), long(text.size())));
  }
  EXPECT_LE(TOpenGLFontMachine::CachedStringCount(), 1024u);
  EXPECT_GE(TOpenGLFontMachine::CachedStringCount(), 1000u) << "the strings drawn last are kept";
}
