// The drawing layer's appearance calls: the theme metric the lists rely on, theme text
// measured on one line or wrapped, and text boxes truncated on one line or wrapped to their
// width, drawn through the software port.

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingTestFixture.h"
#include "foundation/strings/LString.h"
#include "render/TOstrelGDI.h"

using drawingtest::OffscreenPort;

namespace {

// Six pixels a character, so that the cuts are easy to count.
SInt16 SixEach(ConstStr255Param text) { return SInt16(6 * text[0]); }

// The rows of the port that hold any ink, as bands of consecutive rows.
int InkBands(const OffscreenPort& port) {
  int bands = 0;
  bool inBand = false;
  for (int v = 0; v < port.Height(); ++v) {
    bool ink = false;
    // Any pixel that is not pure white counts as ink, so the port must start out white. The scan
    // of a row stops at its first ink.
    for (int h = 0; h < port.Width() && !ink; ++h) ink = !port.IsColour(h, v, 255, 255, 255);
    // A band is counted at its first inked row. Text whose glyphs all leave the same row blank,
    // such as a lone "i" with its dot, would count as two.
    if (ink && !inBand) ++bands;
    inBand = ink;
  }
  return bands;
}

}  // namespace

TEST(AppearanceCalls, TheDisclosureButtonIsAlwaysTenPixelsWide) {
  // Starts at a value that is no width, so that a call which returned noErr without writing would
  // fail the next check.
  SInt32 value = -1;
  EXPECT_EQ(gGDI.GetThemeMetric(TOstrelGDI::kThemeMetricDisclosureButtonWidth, &value), noErr);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(gGDI.GetThemeMetric(22, nullptr), paramErr);
}

TEST(AppearanceCalls, TheListBoxFrameIsNotDrawnAndSaysSo) {
  const Rect box{0, 0, 10, 10};
  EXPECT_EQ(gGDI.DrawThemeListBoxFrame(&box, TOstrelGDI::kThemeStateActive), -30580);
}

TEST(AppearanceCalls, TruncationAtTheEndOrInTheMiddle) {
  struct Case {
    const char* text;
    SInt32 width;
    SInt16 where;
    const char* shown;  // \xC9: the Mac Roman ellipsis
  };
  // At six pixels a character the nine letters need 54, which fits in 60. A width of 30 holds five
  // characters, the ellipsis being one of them: four letters before it, or two on each side. At
  // width 1 the ellipsis stays although it needs 6. The literal "An\xC9" "da" is split because d
  // and a are hexadecimal digits and would be read as part of the escape.
  const Case cases[] = {
      {"Andromeda", 60, TOstrelGDI::kTruncateEnd, "Andromeda"},  // fits: unchanged
      {"Andromeda", 30, TOstrelGDI::kTruncateEnd, "Andr\xC9"},
      {"Andromeda", 30, TOstrelGDI::kTruncateMiddle, "An\xC9" "da"},
      {"Andromeda", 1, TOstrelGDI::kTruncateEnd, "\xC9"},  // nothing fits: the ellipsis alone
  };
  for (const Case& c : cases) {
    LStr255 text(c.text);
    // Shortens the string in place and measures with the function passed in, so no font affects
    // the result.
    TOstrelGDI::TruncateText(text, c.width, c.where, &SixEach);
    EXPECT_EQ(text, LStr255(c.shown)) << c.text << " in " << c.width;
  }
}

TEST(AppearanceCalls, MeasuredOnOneLineOrWrappedToAWidth) {
  const LStr255 text("Solar system objects");
  SInt16 baseline = 0;
  const Point line = gGDI.GetThemeTextDimensions(text, baseline, TOstrelGDI::kThemeSystemFont,
                                                 TOstrelGDI::kThemeStateActive);
  EXPECT_GT(line.h, 40);
  EXPECT_LT(baseline, 0) << "the baseline lies above the line's bottom";
  Point wrapped;
  // Goes in as the width limit and comes back as the measured width. Half the width of the single
  // line forces at least one break, whatever the font.
  wrapped.h = SInt16(line.h / 2);
  EXPECT_EQ(gGDI.GetThemeTextDimensions(text, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive, true,
                                        wrapped, baseline),
            noErr);
  EXPECT_GE(wrapped.v, 2 * line.v) << "at least two lines";
  EXPECT_LE(wrapped.h, line.h / 2);
}

TEST(AppearanceCalls, ATruncatedBoxKeepsOneLineAndAnUntruncatedOneWraps) {
  const LStr255 text("Solar system objects");
  SInt16 baseline = 0;
  // The text is measured first, so that the box is half as wide as the text with any font.
  const SInt16 width =
      gGDI.GetThemeTextDimensions(text, baseline, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive).h;
  // Rect is top, left, bottom, right: 72 pixels high, which leaves room for wrapped lines below
  // the first.
  const Rect box{4, 4, 76, SInt16(4 + width / 2)};
  const RGBColor black{0, 0, 0};
  int truncatedWidth = 0;
  {
    // Each block draws into a white port of its own, so that ink from one call is not counted for
    // another.
    OffscreenPort port(120, 80, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    gGDI.RGBForeColor(&black);
    gGDI.DrawThemeTextBox(text, &box, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive, 0, true,
                          TOstrelGDI::kTruncateEnd);
    EXPECT_EQ(InkBands(port), 1);
    for (int h = 0; h < port.Width(); ++h)
      for (int v = 0; v < port.Height(); ++v)
        if (!port.IsColour(h, v, 255, 255, 255)) truncatedWidth = std::max(truncatedWidth, h + 1);
    // One column beyond the box is allowed. The value compared is the rightmost inked column plus
    // one.
    EXPECT_LE(truncatedWidth, box.right + 1) << "shortened to the box";
  }
  {
    OffscreenPort port(120, 80, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    gGDI.RGBForeColor(&black);
    gGDI.DrawThemeTextBox(text, &box, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive, 0, false, 0);
    EXPECT_GE(InkBands(port), 2) << "wrapped onto further lines";
  }
  {
    OffscreenPort port(120, 80, RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    // Left and right are both 40, so the width is zero while the height is not. The call must
    // still return noErr.
    const Rect empty{4, 40, 76, 40};
    EXPECT_EQ(gGDI.DrawThemeTextBox(text, &empty, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive, 0,
                                    true, 0),
              noErr);
    EXPECT_EQ(port.CountChanged(), 0) << "a box without width draws nothing";
  }
}
