#include "ui/browser/UDataBrowserWell.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "framework/UThemeDrawing.h"
#include "platform/TextUtils.h"
#include "render/TOstrelGDI.h"
#include "ui/text/StyledTextHelpers.h"
#include "ui/text/UThemeFonts.h"

namespace {

const RGBColor kWellFill{0xF4F4, 0xF4F4, 0xF4F4};
const RGBColor kWellShadow{0x8888, 0x8888, 0x8888};
const RGBColor kWellLight{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kTextActive{0, 0, 0};
const RGBColor kTextInactive{0x7F7F, 0x7F7F, 0x7F7F};

constexpr ThemeFontID kDefaultTextFont = kThemeSmallSystemFont;

// The browser's default text style, made once; null when the font is missing.
ATSUStyle DefaultTextStyle() {
  static const ATSUStyle style = [] {
    ATSUStyle made = nullptr;
    return MakeThemeATSUIStyle(kDefaultTextFont, made) == noErr ? made : nullptr;
  }();
  return style;
}

// The height of the text in the default style, wrapped to the width (0 for none).
SInt32 TextHeight(const UInt16* text, UInt32 length, SInt32 width) {
  Rect bounds{0, 0, 0, 0};
  const SInt16 wrap = SInt16(std::clamp<SInt32>(width, 1, 0x7FFF));
  if (MeasureUnicodeString(DefaultTextStyle(), text, length, wrap, bounds) != noErr) return 0;
  return bounds.bottom - bounds.top;
}

void AppendUTF8(std::string& out, UInt32 c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

// The text in Mac Roman for the drawing layer ('?' for what it lacks).
std::string ToMacRoman(const UInt16* text, UInt32 length) {
  std::string utf8;
  for (UInt32 i = 0; text != nullptr && i < length; ++i) {
    UInt32 c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUTF8(utf8, c);
  }
  return UTF8ToMacRoman(utf8);
}

LStr255 PString(const std::string& macRoman) {
  Str255 p;
  p[0] = UInt8(std::min<std::size_t>(macRoman.size(), 255));
  std::memcpy(p + 1, macRoman.data(), p[0]);
  return LStr255(p);
}

// Lines of at most the width in the current font, broken after spaces where they can be and
// inside a word only when it alone is wider, as the measuring breaks them; returns end lines.
std::vector<std::string> WrapLines(const std::string& text, SInt32 width) {
  std::vector<std::string> lines;
  const std::size_t n = text.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t end = start, lastBreak = 0;
    bool hasBreak = false;
    while (end < n && text[end] != '\r' && text[end] != '\n') {
      if (text[end] == ' ' || text[end] == '\t') {
        hasBreak = true;
        lastBreak = ++end;  // spaces stay at the end of their line, unseen
        continue;
      }
      if (end > start && gGDI.StringWidth(PString(text.substr(start, end + 1 - start))) > width) break;
      ++end;
    }
    std::size_t next = end;
    if (end < n && text[end] != '\r' && text[end] != '\n' && hasBreak) next = lastBreak;
    lines.push_back(text.substr(start, next - start));
    if (next < n && (text[next] == '\r' || text[next] == '\n')) {
      if (text[next] == '\r' && next + 1 < n && text[next + 1] == '\n') ++next;
      ++next;
    }
    start = std::max(next, start + 1);
  }
  return lines;
}

}  // namespace

void UDataBrowserWell::MeasureWellDimensions(const UInt16* text, UInt32 length, const FRect& rect, FRect& textRect,
                                             FRect& wellRect, SInt16& height) {
  wellRect.left = rect.left + 10.0f;
  wellRect.right = rect.right - 10.0f;
  wellRect.top = rect.bottom + 2.0f;
  const SInt32 wrapWidth = std::max<SInt32>(1, SInt32(wellRect.right - wellRect.left) - 20);
  const float textHeight = float(TextHeight(text, length, wrapWidth));
  textRect.left = wellRect.left + 10.0f;
  textRect.right = wellRect.right - 10.0f;
  textRect.top = wellRect.top + 10.0f;
  textRect.bottom = textRect.top + textHeight;
  wellRect.bottom = wellRect.top + textHeight + 20.0f;
  height = SInt16((rect.bottom - rect.top) + (wellRect.bottom - wellRect.top) + 7.0f);
}

void UDataBrowserWell::DrawWellAndText(const UInt16* text, UInt32 length, const FRect& textRect, const FRect& wellRect,
                                       UInt16 state) {
  if (text == nullptr || length == 0) return;
  // The generic well: a light face sunk by a shadow at the top and left.
  gGDI.RGBForeColor(&kWellFill);
  gGDI.PaintRect(wellRect);
  gGDI.RGBForeColor(&kWellShadow);
  gGDI.PaintRect(FRect(wellRect.top, wellRect.left, wellRect.top + 1.0f, wellRect.right));
  gGDI.PaintRect(FRect(wellRect.top, wellRect.left, wellRect.bottom, wellRect.left + 1.0f));
  gGDI.RGBForeColor(&kWellLight);
  gGDI.PaintRect(FRect(wellRect.bottom - 1.0f, wellRect.left, wellRect.bottom, wellRect.right));
  gGDI.PaintRect(FRect(wellRect.top, wellRect.right - 1.0f, wellRect.bottom, wellRect.right));

  // The text in the default style, line under line at the measured pitch.
  std::string name;
  SInt16 size = 0, face = 0;
  if (GetThemeFont(kDefaultTextFont, name, size, face) != noErr) return;
  gGDI.TextName(LStr255(name.c_str()));
  gGDI.TextSize(size);
  gGDI.TextFace(Style(face));
  gGDI.RGBForeColor(state != UThemeDrawing::kThemeStateInactive ? &kTextActive : &kTextInactive);
  FontInfo info;
  gGDI.GetFontInfo(&info);
  const UInt16 one = 'X';
  const SInt32 measured = TextHeight(&one, 1, 0x7FFF);
  const float pitch = float(measured > 0 ? measured : info.ascent + info.descent);
  const SInt32 width = std::max<SInt32>(1, SInt32(textRect.right - textRect.left));
  float top = textRect.top;
  for (const std::string& line : WrapLines(ToMacRoman(text, length), width)) {
    gGDI.DrawJustifiedString(FPoint(top + float(info.ascent), textRect.left), PString(line), 0);
    top += pitch;
  }
  gGDI.TextFace(Style(0));
}
