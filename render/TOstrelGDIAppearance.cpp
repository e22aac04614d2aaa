// The drawing layer's appearance calls: theme fonts, metrics, text colours and theme text,
// measured and drawn in the interface font through the layer itself.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/geometry/FPoint.h"
#include "foundation/strings/LString.h"
#include "platform/WindowSystem.h"
#include "render/TOstrelGDI.h"

namespace {

// The interface's font; the theme fonts are its sizes.
const char* const kThemeFontName = "Geneva";
constexpr unsigned char kEllipsis = 0xC9;  // Mac Roman
constexpr RGBColor kActiveText{0x0000, 0x0000, 0x0000};
constexpr RGBColor kInactiveText{0x7FFF, 0x7FFF, 0x7FFF};
constexpr RGBColor kPressedText{0xFFFF, 0xFFFF, 0xFFFF};
constexpr ThemeCursor kReplacedCursor = ThemeCursor(299);

// Pixels between the top of a line and its baseline, and from one line to the next.
float Ascent(SInt16 size) { return std::floor(float(size) * 0.8f + 0.5f) + 1.0f; }
SInt16 LineHeight(SInt16 size) { return SInt16(size + 4); }

SInt16 MeasureInCurrentFont(ConstStr255Param text) { return gGDI.StringWidth(text); }

// The text broken at spaces into lines no wider than width (a word wider than the width
// alone keeps its own line); carriage returns always break.
std::vector<LStr255> WrapToWidth(ConstStr255Param text, SInt32 width) {
  std::vector<LStr255> lines;
  const std::string all(reinterpret_cast<const char*>(text + 1), text[0]);
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\r', start);
    if (end == std::string::npos) end = all.size();
    std::string paragraph = all.substr(start, end - start);
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string::npos) space = paragraph.size();
      const std::string word = paragraph.substr(at, space - at);
      const std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && MeasureInCurrentFont(LStr255(longer.c_str())) > width) {
        lines.emplace_back(line.c_str());
        line = word;
      } else {
        line = longer;
      }
      at = space + 1;
    }
    lines.emplace_back(line.c_str());
    start = end + 1;
  }
  return lines;
}

}  // namespace

SInt16 TOstrelGDI::ThemeFontSize(UInt16 themeFont) { return themeFont == kThemeSystemFont ? 13 : 11; }

OSStatus TOstrelGDI::UseThemeFont(UInt16 themeFont, SInt16) {
  TextName(LStr255(kThemeFontName));
  TextSize(ThemeFontSize(themeFont));
  TextFace(themeFont == kThemeSmallEmphasizedSystemFont ? Style(bold) : Style(normal));
  return noErr;
}

OSStatus TOstrelGDI::GetThemeMetric(SInt32 metric, SInt32* value) {
  if (value == nullptr) return paramErr;
  switch (metric) {
    case 17: *value = 12; break;  // disclosure button height
    case 20: *value = 20; break;  // list header height
    // Lists size their check-box columns from this: without it they were 0 wide and the
    // boxes were cut at the left.
    case 50: *value = 16; break;  // check box width
    case 51: *value = 12; break;  // small check box width
    default: *value = 0; break;
  }
  // The disclosure triangles of lists are always given ten pixels.
  if (metric == kThemeMetricDisclosureButtonWidth) *value = 10;
  return noErr;
}

OSStatus TOstrelGDI::GetThemeTextColor(SInt16 colour, SInt16, Boolean, RGBColor* result) {
  if (result == nullptr) return paramErr;
  switch (colour) {
    case kThemeTextColorDialogInactive:
    case kThemeTextColorPushButtonInactive: *result = kInactiveText; break;
    case kThemeTextColorPushButtonPressed: *result = kPressedText; break;
    default: *result = kActiveText; break;
  }
  return noErr;
}

OSStatus TOstrelGDI::SetThemeTextColor(SInt16 colour, SInt16 depth, Boolean colourDevice) {
  RGBColor rgb;
  GetThemeTextColor(colour, depth, colourDevice, &rgb);
  RGBForeColor(&rgb);
  return noErr;
}

OSStatus TOstrelGDI::GetThemeTextDimensions(ConstStr255Param text, UInt16 themeFont, UInt32, Boolean wrap,
                                            Point& bounds, SInt16& baseline) {
  if (text == nullptr) return paramErr;
  UseThemeFont(themeFont, 0);
  const SInt16 size = ThemeFontSize(themeFont);
  baseline = SInt16(Ascent(size) - float(LineHeight(size)));
  if (wrap) {
    const std::vector<LStr255> lines = WrapToWidth(text, bounds.h);
    SInt16 widest = 0;
    for (const LStr255& line : lines) widest = std::max(widest, StringWidth(line));
    bounds.h = widest;
    bounds.v = SInt16(LineHeight(size) * SInt16(lines.size()));
    return noErr;
  }
  bounds.h = StringWidth(text);
  bounds.v = LineHeight(size);
  return noErr;
}

Point TOstrelGDI::GetThemeTextDimensions(ConstStr255Param text, SInt16& baseline, UInt16 themeFont, UInt32 state) {
  Point bounds;
  bounds.v = 1000;
  bounds.h = 1000;
  GetThemeTextDimensions(text, themeFont, state, false, bounds, baseline);
  return bounds;
}

void TOstrelGDI::TruncateText(LStr255& text, SInt32 width, SInt16 truncateWhere, TextMeasure measure) {
  if (text.Length() == 0 || measure(text) <= width) return;
  const LStr255 whole(text);
  const UInt8 n = whole.Length();
  // The longest cut that fits, shortening one character at a time.
  for (UInt8 keep = UInt8(n - 1);; --keep) {
    LStr255 candidate;
    if (truncateWhere == kTruncateMiddle) {
      const UInt8 head = UInt8((keep + 1) / 2), tail = UInt8(keep / 2);
      candidate.Append(whole.ConstTextPtr(), head);
      candidate.Append(kEllipsis);
      candidate.Append(whole.ConstTextPtr() + n - tail, tail);
    } else {
      candidate.Append(whole.ConstTextPtr(), keep);
      candidate.Append(kEllipsis);
    }
    if (keep == 0 || measure(candidate) <= width) {
      text = candidate;
      return;
    }
  }
}

OSStatus TOstrelGDI::DrawThemeTextBox(ConstStr255Param text, Rect const* box, UInt16 themeFont, UInt32,
                                      SInt16 justification, Boolean truncate, SInt16 truncateWhere) {
  if (box == nullptr || text == nullptr || box->right <= box->left) return noErr;
  UseThemeFont(themeFont, 0);
  const SInt32 width = box->right - box->left;
  std::vector<LStr255> lines;
  if (truncate) {
    LStr255 shown(text);
    TruncateText(shown, width, truncateWhere, &MeasureInCurrentFont);
    lines.push_back(shown);
  } else {
    lines = WrapToWidth(text, width);
  }
  const SInt16 size = ThemeFontSize(themeFont);
  float baseline = float(box->top) + Ascent(size);
  for (const LStr255& line : lines) {
    float h = float(box->left);
    Justification j = 0;
    if (justification == 1) {
      h = float(box->left + box->right) / 2.0f;
      j = 2;
    } else if (justification == -1) {
      h = float(box->right);
      j = 1;
    }
    if (line.Length() > 0) DrawJustifiedString(FPoint(baseline, h), line, j);
    baseline += float(LineHeight(size));
  }
  return noErr;
}

OSStatus TOstrelGDI::DrawThemeListBoxFrame(Rect const*, UInt32) { return kThemeListBoxFrameUnsupported; }

OSStatus TOstrelGDI::SetThemeCursor(ThemeCursor cursor) {
  ::SetThemeCursor(cursor == kReplacedCursor ? kThemeResizeUpDownCursor : cursor);
  return noErr;
}
