// Styles of Unicode text and their measuring, with the program's own fonts: the nine
// attributes in their order, fonts the system does not know, and the bounds of one line and of
// wrapped text.

#include "ui/text/StyledTextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/strings/LString.h"
#include "platform/Fonts.h"
#include "ui/text/UThemeFonts.h"

namespace {

std::vector<UniChar> U16(const char16_t* text) {
  std::vector<UniChar> out;
  for (const char16_t* p = text; *p != 0; ++p) out.push_back(UniChar(*p));
  return out;
}

// A style made by the helper, deleted at the end.
std::unique_ptr<TUnicodeTextStyle> Simple(const char* font, SInt16 size, SInt16 face, const RGBColor* colour = nullptr) {
  ATSUStyle style = nullptr;
  EXPECT_EQ(MakeSimpleATSUIStyle(LStr255(font), size, face, colour, style), noErr) << font;
  return std::unique_ptr<TUnicodeTextStyle>(style);
}

}  // namespace

TEST(StyledText, TheStyleMakersSetTheNineAttributesInTheirOrder) {
  const RGBColor red{0xFFFF, 0, 0};
  auto style = Simple("Verdana", 14, 1 | 4 | 8 | 64, &red);  // bold, underline, outline, extended
  std::vector<ATSUAttributeTag> tags;
  std::vector<std::size_t> sizes;
  for (const auto& a : style->GetAttributes()) {
    tags.push_back(a.tag);
    sizes.push_back(a.value.size());
  }
  EXPECT_EQ(tags, (std::vector<ATSUAttributeTag>{261, 262, 265, 263, 256, 257, 258, 259, 260}));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 2, 6, 1, 1, 1, 1, 1}));
  EXPECT_EQ(style->GetFontID(), ATSUFontID(GetFontNumber("Verdana")));
  EXPECT_DOUBLE_EQ(style->GetSizePixels(), 14.0);
  // Outline is not a flag of its own.
  EXPECT_EQ(style->GetFace(), kFontStyleBold | kFontStyleUnderline | kFontStyleExtend);
  UInt16 rgb[3] = {};
  ASSERT_TRUE(style->GetAttribute(kATSUColorTag, rgb, sizeof rgb));
  EXPECT_EQ((std::vector<UInt16>{rgb[0], rgb[1], rgb[2]}), (std::vector<UInt16>{0xFFFF, 0, 0}));
  // Without a colour the text is black.
  auto plain = Simple("Monaco", 9, 0);
  ASSERT_TRUE(plain->GetAttribute(kATSUColorTag, rgb, sizeof rgb));
  EXPECT_EQ((std::vector<UInt16>{rgb[0], rgb[1], rgb[2]}), (std::vector<UInt16>{0, 0, 0}));

  ATSUStyle theme = nullptr;
  ASSERT_EQ(MakeThemeATSUIStyle(kThemeSmallEmphasizedSystemFont, theme), noErr);
  std::unique_ptr<TUnicodeTextStyle> owned(theme);
  EXPECT_EQ(theme->GetAttributes().size(), 9u);
  EXPECT_EQ(theme->GetFace(), kFontStyleBold);
  EXPECT_DOUBLE_EQ(theme->GetSizePixels(), 11.0);
}

TEST(StyledText, AFontOrThemeFontTheSystemDoesNotKnowGivesItsStatusAndNoStyle) {
  ATSUStyle style = nullptr;
  EXPECT_EQ(MakeSimpleATSUIStyle(LStr255("No Such Font 9"), 12, 0, nullptr, style), kATSUInvalidFontErr);
  EXPECT_EQ(style, nullptr);
  EXPECT_EQ(MakeThemeATSUIStyle(77, style), paramErr);
  EXPECT_EQ(style, nullptr);
}

TEST(StyledText, OneLineBoundsAreTheFontsAscentAndDescentAndTheAdvance) {
  auto style = Simple("Geneva", 12, 0);
  const auto face = FontFace::Open("Geneva", 0, 12);
  ASSERT_NE(face, nullptr);
  const FontMetrics m = face->GetMetrics();
  const auto x = U16(u"x");
  Rect r;
  ASSERT_EQ(MeasureUnicodeString(style.get(), x.data(), UniCharCount(x.size()), 0, r), noErr);
  EXPECT_EQ(r.top, -m.ascent);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, m.descent + 1);  // one pixel below the descent
  EXPECT_EQ(r.right, SInt16(std::lround(face->MeasureText("x"))));

  // Text the 8-bit encoding lacks is measured as well (Greek, an emoji as a surrogate pair).
  const auto greek = U16(u"\u03bb\u03b1 \U0001F600");
  ASSERT_EQ(MeasureUnicodeString(style.get(), greek.data(), UniCharCount(greek.size()), 0, r), noErr);
  EXPECT_GT(r.right, 10);
}

TEST(StyledText, WrappedTextGrowsByLinesAndAVeryLongWordStillEnds) {
  auto style = Simple("Geneva", 12, 0);
  const auto face = FontFace::Open("Geneva", 0, 12);
  const FontMetrics m = face->GetMetrics();
  const auto words = U16(u"alpha beta gamma delta");
  Rect one, wrapped;
  ASSERT_EQ(MeasureUnicodeString(style.get(), words.data(), UniCharCount(words.size()), 0, one), noErr);
  // Too narrow for "alpha beta gamma": two lines, "alpha beta" and "gamma delta".
  const SInt16 width = SInt16(std::lround(face->MeasureText("alpha beta gamma")) - 1);
  ASSERT_EQ(MeasureUnicodeString(style.get(), words.data(), UniCharCount(words.size()), width, wrapped), noErr);
  EXPECT_EQ(wrapped.top, -m.ascent);
  EXPECT_EQ(wrapped.bottom, (m.ascent + m.descent) * 1 + m.descent);
  EXPECT_EQ(wrapped.right, SInt16(std::lround(std::max(face->MeasureText("alpha beta"), face->MeasureText("gamma delta")))));
  EXPECT_LT(wrapped.right, one.right);

  // A word far wider than the width breaks inside itself, one line per few letters, and the
  // walk ends.
  const auto word = U16(u"Supercalifragilisticexpialidocious");
  Rect r;
  ASSERT_EQ(MeasureUnicodeString(style.get(), word.data(), UniCharCount(word.size()), 3, r), noErr);
  EXPECT_EQ(r.bottom, (m.ascent + m.descent) * SInt16(word.size() - 1) + m.descent);
  // A return ends a line.
  const auto twoLines = U16(u"a\rb");
  ASSERT_EQ(MeasureUnicodeString(style.get(), twoLines.data(), 3, 200, r), noErr);
  EXPECT_EQ(r.bottom, (m.ascent + m.descent) + m.descent);
}

TEST(StyledText, MeasuringWithoutStyleOrLengthIsAParameterErrorAndWithoutTextChangesNothing) {
  auto style = Simple("Geneva", 12, 0);
  const auto x = U16(u"x");
  Rect r{1, 2, 3, 4};
  EXPECT_EQ(MeasureUnicodeString(nullptr, x.data(), 1, 0, r), paramErr);
  EXPECT_EQ(MeasureUnicodeString(style.get(), x.data(), 0, 0, r), paramErr);
  EXPECT_EQ(MeasureUnicodeString(style.get(), nullptr, 1, 0, r), noErr);
  EXPECT_EQ((std::vector<int>{r.top, r.left, r.bottom, r.right}), (std::vector<int>{1, 2, 3, 4}));
}
