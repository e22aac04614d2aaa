/*
 * Draws control faces and captions through gGDI and breaks text into lines. Measuring and drawing
 * both use the font currently set in gGDI, so the public text methods set the style before they
 * split or measure anything. DrawText and WrapLines share one line splitter, so a height worked
 * out from WrapLines matches what is drawn at the same width and size. The font and colour set
 * here stay in gGDI afterwards.
 */
#include "framework/UControlAppearance.h"

#include <algorithm>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/LPane.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"

namespace {

const RGBColor kText{0x1111, 0x1111, 0x1111};
const RGBColor kDisabledText{0x8888, 0x8888, 0x8888};
const RGBColor kFace{0xEEEE, 0xEEEE, 0xEEEE};
const RGBColor kPressedFace{0xBBBB, 0xBBBB, 0xCCCC};
const RGBColor kEmphasisedFace{0xCCCC, 0xDDDD, 0xFFFF};
const RGBColor kFrame{0x5555, 0x5555, 0x5555};
const RGBColor kDisabledFrame{0xAAAA, 0xAAAA, 0xAAAA};

}  // namespace

void UControlAppearance::SetTextStyle(bool enabled, SInt16 size) {
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(size > 0 ? size : kTextSize);
  // Plain, whatever face the sky's labels or a list's rows left behind.
  gGDI.TextFace(Style(0));
  gGDI.RGBForeColor(enabled ? &kText : &kDisabledText);
}

RGBColor UControlAppearance::FaceTextColour(const LPane* pane) {
  // Preset, so that a null pane still gets a usable colour.
  RGBColor colour = kText;
  if (pane != nullptr) pane->GetForeAndBackColors(&colour, nullptr);
  return colour;
}

void UControlAppearance::DrawFace(const FRect& frame, bool enabled, bool pressed, bool emphasised) {
  // Pressed wins over emphasised for the fill, but an emphasised face keeps its two-pixel frame
  // while pressed.
  const RGBColor& face = pressed ? kPressedFace : emphasised ? kEmphasisedFace : kFace;
  gGDI.RGBForeColor(&face);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(enabled ? &kFrame : &kDisabledFrame);
  gGDI.PenSize(FPoint(emphasised ? 2.0f : 1.0f, emphasised ? 2.0f : 1.0f));
  gGDI.FrameRect(frame);
  // The pen is shared state; left at two pixels it would thicken later frames.
  gGDI.PenSize(FPoint(1.0f, 1.0f));
}

void UControlAppearance::DrawRoundFace(const FRect& frame, bool enabled, bool pressed, bool on) {
  // Rings of quads: the drawing layer's ovals draw nothing into an OpenGL view.
  const FPoint centre((frame.top + frame.bottom) / 2.0f, (frame.left + frame.right) / 2.0f);
  // The shorter side sets the radius, so the face stays a circle: 20 by 12 gives 6, and the dot
  // below reaches 6 / 2 - 0.5 = 2.5.
  const float radius = std::min(frame.GetLength(0), frame.GetLength(1)) / 2.0f;
  gGDI.DrawDonut(centre, 0.0f, radius, TOpenGLColour(pressed ? &kPressedFace : &kFace));
  gGDI.DrawDonut(centre, radius - 1.0f, radius, TOpenGLColour(enabled ? &kFrame : &kDisabledFrame));
  if (on) gGDI.DrawDonut(centre, 0.0f, radius / 2.0f - 0.5f, TOpenGLColour(enabled ? &kText : &kDisabledText));
}

namespace {

float WidthOf(const std::string& line) {
  Str255 text;
  // A Str255 holds its length in one byte, so a longer line is measured by its first 255 bytes
  // only.
  text[0] = UInt8(std::min<std::size_t>(line.size(), 255));
  std::memcpy(text + 1, line.data(), text[0]);
  return float(gGDI.StringWidth(text));
}

// The paragraph (no carriage return) in lines of the width, broken at spaces; the style is set.
void WrapParagraph(const std::string& paragraph, float width, bool wrap, std::vector<std::string>& lines) {
  if (!wrap || WidthOf(paragraph) <= width) {
    lines.push_back(paragraph);
    return;
  }
  std::string line;
  std::size_t at = 0;
  // The end itself counts as a position, so a trailing space adds an empty last word and is kept.
  while (at <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', at);
    if (space == std::string::npos) space = paragraph.size();
    const std::string word = paragraph.substr(at, space - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    // If "one two" fits but "one two six" does not, "one two" is stored and "six" starts the next
    // line. The empty check stops a too-wide first word from storing a blank line.
    if (!line.empty() && WidthOf(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = space + 1;
  }
  lines.push_back(line);
}

std::vector<std::string> Lines(ConstStr255Param text, float width, bool wrap) {
  std::vector<std::string> lines;
  const unsigned char* p = text + 1;
  const unsigned char* end = text + 1 + text[0];
  // Reaching end exactly means that the text closed with a carriage return, which yields a last
  // empty line; without one, p steps past end and the loop stops.
  while (p <= end) {
    const unsigned char* lineEnd = std::find(p, end, '\r');
    WrapParagraph(std::string(p, lineEnd), width, wrap, lines);
    p = lineEnd + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> UControlAppearance::WrapLines(ConstStr255Param text, float width, SInt16 size) {
  if (text == nullptr || text[0] == 0) return {};
  SetTextStyle(true, size);
  return Lines(text, width, true);
}

void UControlAppearance::DrawText(const FRect& frame, ConstStr255Param text, SInt16 justification, bool enabled,
                                  SInt16 size, bool wrap, const RGBColor* enabledColour) {
  if (text == nullptr || text[0] == 0) return;
  SetTextStyle(enabled, size);
  if (enabled && enabledColour != nullptr) gGDI.RGBForeColor(enabledColour);
  // Larger text spreads its lines: size 20 gives 24, while 12 and below stay at 16.
  const float lineHeight = float(std::max<SInt16>(kLineHeight, SInt16((size > 0 ? size : kTextSize) + 4)));
  float baseline = frame.top + lineHeight - 4.0f;
  // The text keeps two pixels from either side.
  for (const std::string& part : Lines(text, frame.right - frame.left - 4.0f, wrap)) {
    // Drops this line and the rest once a baseline is over two pixels below the frame: with top 0
    // and bottom 20, baselines fall at 12 and 28, so only the first is drawn.
    if (baseline > frame.bottom + 2.0f) break;
    Str255 line;
    line[0] = UInt8(std::min<std::size_t>(part.size(), 255));
    std::memcpy(line + 1, part.data(), line[0]);
    float h = frame.left + 2.0f;
    // The drawing layer numbers its modes differently from the parameter: here 0 is left, 2
    // centred and 1 right, each anchored at h.
    Justification j = 0;
    if (justification == 1) {
      h = (frame.left + frame.right) / 2.0f;
      j = 2;
    } else if (justification == -1) {
      h = frame.right - 2.0f;
      j = 1;
    }
    gGDI.DrawJustifiedString(FPoint(baseline, h), line, j);
    baseline += lineHeight;
  }
}

SInt16 UControlAppearance::TextWidth(ConstStr255Param text) {
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(kTextSize);
  gGDI.TextFace(Style(0));
  return gGDI.StringWidth(text);
}
