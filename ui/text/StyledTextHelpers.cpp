/*
 * Builds text styles for named or theme fonts and measures Unicode strings set in them. Both
 * makers turn a font name into an id through FindFontIDFromName and end in MakeStyle, which hands
 * a newly allocated style to the caller. MeasureUnicodeString reads font, size and face back out
 * of such a style, opens a matching face and adds up one advance per code point, so kerning
 * between neighbouring characters does not enter the result. Nothing is kept between calls.
 */
#include "ui/text/StyledTextHelpers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Fonts.h"
#include "platform/TextUtils.h"
#include "ui/text/UThemeFonts.h"

namespace {

constexpr SInt16 kQDBold = 1, kQDItalic = 2, kQDUnderline = 4, kQDCondense = 32, kQDExtend = 64;

// outStyle is overwritten without a look at its old value, so a caller that reuses the variable
// must delete the earlier style first.
OSStatus MakeStyle(ATSUFontID font, SInt16 size, SInt16 face, const RGBColor& colour, ATSUStyle& outStyle) {
  auto style = std::make_unique<TUnicodeTextStyle>();
  // 12 pixels become 12 << 16 = 786432, which GetSizePixels divides by 65536 to get 12 again.
  const SInt32 fixedSize = SInt32(size) << 16;
  const UInt16 vertical = 0;  // horizontal
  // Each flag is stored as a one-byte Boolean, the size GetFace asks for; GetAttribute ignores a
  // value of another size.
  const Boolean flags[5] = {Boolean((face & kQDBold) != 0), Boolean((face & kQDItalic) != 0),
                            Boolean((face & kQDUnderline) != 0), Boolean((face & kQDCondense) != 0),
                            Boolean((face & kQDExtend) != 0)};
  const UInt16 rgb[3] = {colour.red, colour.green, colour.blue};
  style->SetAttribute(kATSUFontTag, &font, 4);
  style->SetAttribute(kATSUSizeTag, &fixedSize, 4);
  style->SetAttribute(kATSUVerticalCharacterTag, &vertical, 2);
  style->SetAttribute(kATSUColorTag, rgb, 6);
  const ATSUAttributeTag flagTags[5] = {kATSUQDBoldfaceTag, kATSUQDItalicTag, kATSUQDUnderlineTag, kATSUQDCondensedTag,
                                        kATSUQDExtendedTag};
  for (int i = 0; i < 5; ++i) style->SetAttribute(flagTags[i], &flags[i], 1);
  outStyle = style.release();
  return noErr;
}

// UTF-16 (with surrogate pairs) to code points; a lone surrogate stands as U+FFFD.
std::u32string CodePoints(const UniChar* text, UniCharCount length) {
  std::u32string out;
  out.reserve(length);
  for (UniCharCount i = 0; i < length; ++i) {
    const char32_t u = text[i];
    // The i + 1 < length test comes before the read of the next unit, so a high surrogate ending
    // the text falls through to the U+FFFD case.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// One to four bytes by the size of the code point: U+00E9 takes the second branch and gives C3 A9.
std::string UTF8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s.push_back(char(c));
  } else if (c < 0x800) {
    s.push_back(char(0xC0 | (c >> 6)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    s.push_back(char(0xE0 | (c >> 12)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  } else {
    s.push_back(char(0xF0 | (c >> 18)));
    s.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    s.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    s.push_back(char(0x80 | (c & 0x3F)));
  }
  return s;
}

// The no-break space U+00A0 is not in the list, so it holds words together and counts as visible
// width at a line's end.
bool IsBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x2002 || c == 0x2003 || c == 0x200B; }
bool IsLineEnd(char32_t c) { return c == U'\r' || c == U'\n' || c == 0x2028 || c == 0x2029; }

SInt16 Round(double v) { return SInt16(std::lround(v)); }

}  // namespace

// outFont is written only on success.
OSStatus FindFontIDFromName(ConstStr255Param fontName, ATSUFontID& outFont) {
  if (fontName == nullptr || fontName[0] == 0) return kATSUInvalidFontErr;
  const std::string name = MacRomanToUTF8(fontName + 1, fontName[0]);
  const SInt16 number = GetFontNumber(name);
  // This number stands for a failed lookup, so any name that resolves to it is refused.
  if (number == kSystemFontNumber) return kATSUInvalidFontErr;  // not a name the system knows
  outFont = ATSUFontID(number);
  return noErr;
}

OSStatus MakeSimpleATSUIStyle(ConstStr255Param fontName, SInt16 size, SInt16 face, const RGBColor* colour,
                              ATSUStyle& outStyle) {
  ATSUFontID font = 0;
  if (const OSStatus status = FindFontIDFromName(fontName, font); status != noErr) return status;
  const RGBColor black{0, 0, 0};
  return MakeStyle(font, size, face, colour != nullptr ? *colour : black, outStyle);
}

OSStatus MakeThemeATSUIStyle(UInt16 themeFontID, ATSUStyle& outStyle) {
  std::string name;
  SInt16 size = 0, face = 0;
  if (const OSStatus status = GetThemeFont(themeFontID, name, size, face); status != noErr) return status;
  // The family number of the name first, then the full name, which decides.
  if (GetFontNumber(name) == kSystemFontNumber) return kATSUInvalidFontErr;
  Str255 pascal;
  const std::string macRoman = UTF8ToMacRoman(name);
  // The length byte holds at most 255, which also fills Str255 exactly; a longer name is cut.
  pascal[0] = UInt8(std::min<std::size_t>(macRoman.size(), 255));
  std::copy_n(macRoman.begin(), pascal[0], pascal + 1);
  ATSUFontID font = 0;
  if (const OSStatus status = FindFontIDFromName(pascal, font); status != noErr) return status;
  return MakeStyle(font, size, face, RGBColor{0, 0, 0}, outStyle);
}

// The style and length are checked before the text, so a null text with length 0 gives paramErr,
// not noErr. outRect is written just before the two successful returns at the end of each
// measuring path.
OSStatus MeasureUnicodeString(ATSUStyle style, const UniChar* text, UniCharCount length, SInt16 width, Rect& outRect) {
  if (style == nullptr || length == 0) return paramErr;
  if (text == nullptr) return noErr;
  const std::string fontName = GetFontName(SInt16(style->GetFontID()));
  // FontFace takes whole pixels; a size that rounds to 0 is opened at 1.
  const int pixels = std::max(1, int(std::lround(style->GetSizePixels())));
  std::string error;
  const std::unique_ptr<FontFace> face = FontFace::Open(fontName, style->GetFace(), pixels, &error);
  if (face == nullptr) return kATSUInvalidFontErr;
  const FontMetrics metrics = face->GetMetrics();
  const double ascent = metrics.ascent, descent = metrics.descent;
  const double before = 0.0;  // the pen starts at the text's left edge

  const std::u32string chars = CodePoints(text, length);
  // Each character is measured once: loading a hinted glyph is the cost, and a paragraph
  // repeats a few dozen characters hundreds of times.
  std::vector<double> advance(chars.size());
  std::unordered_map<char32_t, double> measured;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Line ends keep the advance of 0 they were given when the vector was made.
    if (IsLineEnd(chars[i])) continue;
    auto [at, isNew] = measured.try_emplace(chars[i], 0.0);
    if (isNew) at->second = face->MeasureText(UTF8Of(chars[i]));
    advance[i] = at->second;
  }

  // A negative width also means one line. Line ends inside the text add no width and start no new
  // line here.
  if (width <= 0) {
    double after = 0.0;
    for (double a : advance) after += a;
    outRect = Rect{SInt16(-Round(ascent)), SInt16(-Round(before)), SInt16(Round(descent) + 1), Round(after)};
    return noErr;
  }

  // Lines of at most the width, broken after spaces where they can be, else inside a word;
  // the walk stops at the end of the text and after at most as many lines as the text has
  // units.
  std::size_t start = 0, lines = 0;
  double widest = 0.0;
  const std::size_t n = chars.size();
  // Worked example: width 50, every character 10 wide, text "abc defgh". The first line runs to 50
  // at "d", "e" would make 60, so it goes back to the space and "abc " measures 30. "defgh" then
  // fits at exactly 50, giving two lines, the widest 50. With ascent 12 and descent 3 the bottom
  // is 15 x 1 + 3 = 18.
  while (start < n && lines < length) {
    double run = 0.0;
    std::size_t end = start, lastBreak = 0;
    bool hasBreak = false;
    while (end < n && !IsLineEnd(chars[end])) {
      // A space never forces a break, even past the width; the next visible character does, and
      // the line then ends after the space.
      if (IsBreakingSpace(chars[end])) {
        hasBreak = true;
        lastBreak = end + 1;  // spaces stay at the end of their line, unseen
        run += advance[end];
        ++end;
        continue;
      }
      // The end > start test lets a character wider than the width stand alone on its line;
      // without it the line would be empty.
      if (run + advance[end] > width && end > start) break;
      run += advance[end];
      ++end;
    }
    std::size_t next = end;
    if (end < n && !IsLineEnd(chars[end]) && hasBreak) next = lastBreak;
    // The width of the line up to its last non-space character.
    double lineAfter = 0.0, sum = 0.0;
    for (std::size_t i = start; i < next; ++i) {
      sum += advance[i];
      if (!IsBreakingSpace(chars[i]) && !IsLineEnd(chars[i])) lineAfter = sum;
    }
    widest = std::max(widest, lineAfter);
    ++lines;
    // The line end is consumed with the line it closes, so one at the very end of the text adds no
    // empty line: "a" and CR count as one line, "a", CR, CR, "b" as three.
    if (next < n && IsLineEnd(chars[next])) {
      // A CR LF pair ends one line.
      if (chars[next] == U'\r' && next + 1 < n && chars[next + 1] == U'\n') ++next;
      ++next;
    }
    start = std::max(next, start + 1);
  }
  lines = std::max<std::size_t>(lines, 1);
  outRect = Rect{SInt16(-Round(ascent)), SInt16(-Round(before)),
                 SInt16(Round((ascent + descent) * double(lines - 1) + descent)), Round(widest)};
  return noErr;
}
