// Labels as textures: their size classes, the least-recently-used caches, placement,
// rotation, and a reference picture of turned labels and bitmap-font text.

#include "render/TOpenGLLabelDrawer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "DrawingTestFixture.h"
#include "RenderTestFixture.h"
#include "foundation/strings/LString.h"
#include "render/CRGBColor.h"
#include "render/LabelLegibility.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLPreferences.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"

using namespace rendertest;

namespace {

// A frame count the tests move on.
class Frames : public TSceneServices {
 public:
  SInt32 GetTotalScenesMade() override { return frame; }
  SInt32 frame = 0;
};

class Labels : public testing::Test {
 protected:
  void SetUp() override {
    for (auto& e : TOpenGLLabelDrawer::sSmallLabels) e = TOpenGLLabelCacheEntry{};
    for (auto& e : TOpenGLLabelDrawer::sLargeLabels) e = TOpenGLLabelCacheEntry{};
    TSceneServices::Set(&fFrames);
    fPane = OpenDrawingPane(kSize, kSize);
    ASSERT_NE(fPane, nullptr);
    fPane->drawer->StateSet(TOpenGLDrawer::kDefault);
    fPane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
  void TearDown() override {
    TSceneServices::Set(nullptr);
    gOpenGLPreferences = TOpenGLPreferences{};
  }
  static constexpr int kSize = 128;
  Frames fFrames;
  std::unique_ptr<DrawingPane> fPane;
};

bool IsSmall(const TOpenGLLabelCacheEntry* e) {
  return e >= TOpenGLLabelDrawer::sSmallLabels && e < TOpenGLLabelDrawer::sSmallLabels + TOpenGLLabelDrawer::kSmallLabelCount;
}

const LStr255 kFont("Geneva");

// The quad of the text itself: the last of the label's quads (its dark rim is drawn first,
// as eight quads a pixel or so off each way).
std::vector<std::vector<double>> TextQuad(const GLCallRecorder& calls) {
  std::vector<std::vector<double>> vertices;
  for (const GLCall& call : calls.Calls())
    if (call.name == "glVertex2f") vertices.push_back(call.arguments);
  EXPECT_EQ(vertices.size(), 9u * 4u) << "eight quads of the rim, then the text's";
  if (vertices.size() < 4) return {};
  return std::vector<std::vector<double>>(vertices.end() - 4, vertices.end());
}

// WCAG 2 relative luminance of a read-back pixel.
double Luminance(const RGBA& p) { return LabelLegibility::RelativeLuminance(p.r / 255.0, p.g / 255.0, p.b / 255.0); }

}  // namespace

TEST_F(Labels, TheSizeClassFollowsTheWidthAndTheFontHeight) {
  struct Case {
    long width, ascent, descent;
    bool small;
  };
  const Case cases[] = {{256, 24, 8, true}, {257, 24, 8, false}, {100, 25, 8, false}, {10, 5, 2, true}};
  int n = 0;
  for (const Case& c : cases) {
    const TOpenGLLabelCacheEntry* entry =
        TOpenGLLabelDrawer::GetLabel(kFont, 12, c.ascent, c.descent, 0, LStr255(long(++n)), c.width);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(IsSmall(entry), c.small) << c.width << " wide, " << c.ascent << " + " << c.descent << " high";
    EXPECT_EQ(entry->textureWidth, c.small ? 256.0f : 512.0f);
    EXPECT_EQ(entry->textureHeight, c.small ? 32.0f : 64.0f);
    EXPECT_NE(entry->texture, 0u);
  }
}

TEST_F(Labels, TheLabelUsedLongestAgoIsReplacedAndTiesGoByEntryOrder) {
  // 100 small labels in frames 1 to 100 fill the cache; the 101st takes the entry of frame 1.
  std::vector<const TOpenGLLabelCacheEntry*> entries;
  for (int i = 1; i <= 100; ++i) {
    fFrames.frame = i;
    entries.push_back(TOpenGLLabelDrawer::GetLabel(kFont, 10, 9, 3, 0, LStr255(long(i)), 20));
    ASSERT_NE(entries.back(), nullptr);
  }
  fFrames.frame = 101;
  // Asking again for label 1 refreshes it, so that label 2 is the oldest.
  EXPECT_EQ(TOpenGLLabelDrawer::GetLabel(kFont, 10, 9, 3, 0, LStr255(1L), 20), entries[0]);
  const auto* newcomer = TOpenGLLabelDrawer::GetLabel(kFont, 10, 9, 3, 0, LStr255("new"), 20);
  EXPECT_EQ(newcomer, entries[1]);
  EXPECT_EQ(newcomer->lastUse, 101);
  // Labels all last drawn in the same frame leave in entry order.
  for (auto& e : TOpenGLLabelDrawer::sSmallLabels) e.lastUse = 200;
  fFrames.frame = 201;
  EXPECT_EQ(TOpenGLLabelDrawer::GetLabel(kFont, 10, 9, 3, 0, LStr255("newer"), 20), &TOpenGLLabelDrawer::sSmallLabels[0]);
}

TEST_F(Labels, AnchorsAreRoundedOnlyWhenUnroundedPositionsAreOff) {
  TOpenGLColour white(1, 1, 1, 1);
  struct Case {
    bool unrounded;
    float v, h;
  };
  const Case cases[] = {{true, 10.4f, 20.6f}, {false, 10.0f, 21.0f}};
  for (const Case& c : cases) {
    gOpenGLPreferences.fUnroundedLabelPositions = c.unrounded;
    GLCallRecorder calls;
    ASSERT_TRUE(TOpenGLLabelDrawer::DrawOpenGLLabel(kFont, 12, 9, 3, 0, LStr255("Deneb"), 30, FPoint(10.4f, 20.6f),
                                                    white, 0.0));
    const std::vector<std::vector<double>> vertices = TextQuad(calls);
    ASSERT_EQ(vertices.size(), 4u);
    // The top-left corner: at the anchor horizontally, 2/3 of the ascent above it.
    EXPECT_FLOAT_EQ(vertices[0][0], c.h);
    EXPECT_FLOAT_EQ(vertices[0][1], c.v - 6.0f);
    // The bottom-right corner: the width plus 3 to the right, descent + ascent/3 below.
    EXPECT_FLOAT_EQ(vertices[2][0], c.h + 33.0f);
    EXPECT_FLOAT_EQ(vertices[2][1], c.v + 6.0f);
  }
}

TEST_F(Labels, AQuarterTurnRunsTheLabelDownward) {
  TOpenGLColour white(1, 1, 1, 1);
  GLCallRecorder calls;
  ASSERT_TRUE(TOpenGLLabelDrawer::DrawOpenGLLabel(kFont, 12, 9, 3, 0, LStr255("Altair"), 40, FPoint(50, 60), white,
                                                  std::numbers::pi / 2));
  const std::vector<std::vector<double>> vertices = TextQuad(calls);
  ASSERT_EQ(vertices.size(), 4u);
  // The top-right corner (the end of the text) lies 43 pixels straight below the baseline's start.
  EXPECT_NEAR(vertices[3][1], 50 + 43, 1e-3);
  EXPECT_NEAR(vertices[3][0], 60 + 6, 1e-3);
  Pixels pixels(kSize, kSize);
  int right = 0, below = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      if (pixels.At(x, y).r < 100) continue;
      if (x > 70) ++right;
      if (y > 60) ++below;
    }
  EXPECT_EQ(right, 0);
  EXPECT_GT(below, 20);
}

TEST_F(Labels, NothingIsDrawnWithoutAnActiveDrawer) {
  TOpenGLColour white(1, 1, 1, 1);
  fPane->drawer->StopDrawing();
  EXPECT_EQ(TOpenGLLabelDrawer::GetLabel(kFont, 12, 9, 3, 0, LStr255("Vega"), 30), nullptr);
  EXPECT_FALSE(TOpenGLLabelDrawer::DrawOpenGLLabel(kFont, 12, 9, 3, 0, LStr255("Vega"), 30, FPoint(10, 10), white, 0));
}

TEST_F(Labels, LookAsTheReferencePictureShowsThem) {
  // tests/fixtures/render/labels.png was written by this test with
  // CORVANTIS_UPDATE_REFERENCES=1 (Mesa llvmpipe, DejaVu fonts) and looked over by eye.
  struct Label {
    const char* text;
    FPoint anchor;
    double angle;
    TOpenGLColour colour;
  };
  const Label labels[] = {
      {"Betelgeuse", FPoint(20, 6), 0.0, TOpenGLColour(1, 0.6f, 0.3f, 1)},
      {"Rigel", FPoint(40, 70), std::numbers::pi / 6, TOpenGLColour(0.6f, 0.7f, 1, 1)},
      {"Sirius", FPoint(50, 10), std::numbers::pi / 2, TOpenGLColour(1, 1, 1, 1)},
      {"\xB5 Cephei", FPoint(110, 60), -std::numbers::pi / 8, TOpenGLColour(1, 0.3f, 0.3f, 1)},
  };
  for (const Label& l : labels) {
    const LStr255 text(l.text);
    TOpenGLColour colour = l.colour;
    FontInfo info;
    gGDI.TextFont(3);
    gGDI.TextSize(13);
    gGDI.GetFontInfo(&info);
    const long width = gGDI.StringWidth(text);
    ASSERT_TRUE(TOpenGLLabelDrawer::DrawOpenGLLabel(kFont, 13, info.ascent, info.descent, 0, text, width, l.anchor,
                                                    colour, l.angle));
  }
  gGDI.TextSize(0);
  gGDI.TextFont(0);
  gGDI.RGBForeColor(gRGBYellow);
  gGDI.TextName(LStr255("Monaco"));
  gGDI.TextSize(11);
  gGDI.MoveTo(FPoint(120, 40));
  gGDI.DrawString(LStr255("RA 5h 55m"));
  gGDI.TextSize(0);
  Pixels pixels(kSize, kSize);
  std::vector<UInt8> rgba;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const RGBA p = pixels.At(x, y);
      rgba.insert(rgba.end(), {UInt8(p.r), UInt8(p.g), UInt8(p.b), 255});
    }
  EXPECT_TRUE(drawingtest::MatchesReference(rgba, kSize, kSize, "labels", 64, 0.02));
}

// What the issue measured on the sky: the constellation names' factory colour reads 1.7:1
// on black. Drawn as a label it reads at least 3:1, on black and on a bright picture alike:
// there the glyphs stand on their dark rim.
TEST_F(Labels, ANameInADarkColourReadsAtLeastThreeToOneOnBlackAndOnABrightPicture) {
  const RGBColor factory{0x0F8F, 0x3694, 0x6276};
  struct Case {
    const char* ground;
    float grey;  // the background under the label
  };
  for (const Case& c : {Case{"the night sky", 0.0f}, Case{"a bright panorama", 0.85f}}) {
    fPane->drawer->ClearBufferToColour(TOpenGLColour(c.grey, c.grey, c.grey, 1));
    TOpenGLColour colour(&factory);
    FontInfo info;
    gGDI.TextFont(3);
    gGDI.TextSize(13);
    gGDI.GetFontInfo(&info);
    const LStr255 name("Andromeda");
    const long width = gGDI.StringWidth(name);
    gGDI.TextSize(0);
    gGDI.TextFont(0);
    ASSERT_TRUE(TOpenGLLabelDrawer::DrawOpenGLLabel(kFont, 13, info.ascent, info.descent, 0, name, width,
                                                    FPoint(40, 20), colour, 0.0));
    Pixels pixels(kSize, kSize);
    // The text's brightest pixel (the name is blue, the grounds grey), and what lies round
    // the glyphs (the darkest pixel of the label's box); the ground far from the label is
    // untouched.
    double text = 0.0, around = 1.0;
    int blue = 0;
    for (int y = 30; y < 50; ++y)
      for (int x = 18; x < 20 + width + 4; ++x) {
        const RGBA p = pixels.At(x, y);
        if (p.b > p.r + 40) text = std::max(text, Luminance(p)), ++blue;
        around = std::min(around, Luminance(p));
      }
    EXPECT_GT(blue, 20) << c.ground << ": the name is drawn";
    const double ground = Luminance(pixels.At(5, 100));
    EXPECT_NEAR(ground, LabelLegibility::RelativeLuminance(c.grey, c.grey, c.grey), 0.01) << c.ground;
    EXPECT_GE(LabelLegibility::ContrastRatio(text, around), 3.0) << c.ground << ": text " << text << ", rim " << around;
    EXPECT_GE(LabelLegibility::ContrastRatio(text, 0.0), 3.0) << c.ground;
    std::printf("  on %s: text %.3f, round it %.3f: %.1f:1\n", c.ground, text, around,
                LabelLegibility::ContrastRatio(text, around));
  }
}

