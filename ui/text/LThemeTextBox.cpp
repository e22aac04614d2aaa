/*
 * Draws a block of text in a theme font, wrapped to the pane's width and justified left, centre or
 * right. The text is held as Mac Roman bytes without a length limit, though it enters and leaves
 * through Pascal strings in the constructors and descriptor methods. Line breaks are not stored:
 * DrawSelf sets the font first and then wraps afresh, since WrapLines measures with whatever font
 * is current. Changes of text or state therefore need only a Refresh.
 */
#include "ui/text/LThemeTextBox.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "render/TOstrelGDI.h"
#include "render/TThemeManager.h"
#include "ui/text/UThemeFonts.h"

namespace {

// Dimmed text; active text takes the theme's label colour.
const RGBColor kLabelInactive{0x7FFF, 0x7FFF, 0x7FFF};

// A Pascal string has its length in the first byte, so text beyond 255 bytes is cut off.
LStr255 PString(const std::string& macRoman) {
  Str255 p;
  p[0] = UInt8(std::min<std::size_t>(macRoman.size(), 255));
  std::memcpy(p + 1, macRoman.data(), p[0]);
  return LStr255(p);
}

// The text broken into lines no wider than the width in the current font: at returns, after
// spaces where a line would grow too wide, and inside a word longer than a line.
std::vector<std::string> WrapLines(const std::string& text, float width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  const std::size_t n = text.size();
  // Equality is let through so that a return at the very end gives a last empty line: "ab" and a
  // return yield "ab" and "".
  while (start <= n) {
    std::size_t end = start, lastBreak = std::string::npos;
    while (end < n && text[end] != '\r' && text[end] != '\n') {
      if (text[end] == ' ') lastBreak = end;
      // A line takes at least one character however narrow the width, which keeps the outer loop
      // moving. A space never forces a break, so it may hang over the edge.
      if (end > start && float(gGDI.StringWidth(PString(text.substr(start, end - start + 1)))) > width &&
          text[end] != ' ') {
        break;
      }
      ++end;
    }
    if (end < n && text[end] != '\r' && text[end] != '\n') {
      // Too wide: break after the last space, or where the word runs out of room.
      if (lastBreak != std::string::npos && lastBreak > start) {
        // The space at the break is dropped. If "one t" fits but "one tw" does not, "one two"
        // gives "one", and the next line starts at "two".
        lines.push_back(text.substr(start, lastBreak - start));
        start = lastBreak + 1;
      } else {
        // A word without room is split and loses nothing: "abcdef" with room for four gives "abcd"
        // and "ef".
        lines.push_back(text.substr(start, end - start));
        start = end;
      }
      continue;
    }
    lines.push_back(text.substr(start, end - start));
    if (end >= n) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

LThemeTextBox::LThemeTextBox(const SPaneInfo& info, ConstStr255Param text, UInt16 themeFontID, bool dimWhenInactive,
                             bool dimWhenDisabled)
    : LPane(info), fThemeFontID(themeFontID), fDimWhenInactive(dimWhenInactive), fDimWhenDisabled(dimWhenDisabled) {
  if (text != nullptr) fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
}

LThemeTextBox::LThemeTextBox(LStream* stream) : LPane(stream) {
  if (stream == nullptr) return;
  Str255 text;
  stream->ReadPString(text);
  fText.assign(reinterpret_cast<const char*>(text + 1), text[0]);
  // The fields after the text are read only if enough bytes remain; otherwise the members keep
  // their defaults.
  if (stream->GetMarker() + 4 <= stream->GetLength()) {
    fTextTraitsID = stream->ReadInt16();
    fThemeFontID = UInt16(stream->ReadInt16());
  }
  if (stream->GetMarker() + 2 <= stream->GetLength()) {
    fDimWhenInactive = stream->ReadInt8() != 0;
    fDimWhenDisabled = stream->ReadInt8() != 0;
  }
}

LThemeTextBox::~LThemeTextBox() = default;

// The buffer must hold the length byte and up to 255 characters. Longer text is shortened only in
// this copy; fText stays whole.
StringPtr LThemeTextBox::GetDescriptor(Str255 outDescriptor) const {
  const LStr255 p = PString(fText);
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(p), std::size_t(p.Length()) + 1);
  return outDescriptor;
}

void LThemeTextBox::SetDescriptor(ConstStr255Param text) {
  if (text == nullptr) return;
  SetText(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

void LThemeTextBox::SetText(const std::string& macRoman) {
  fText = macRoman;
  Refresh();
}

// Each flag counts only with its own state: a disabled but active box stays undimmed unless
// fDimWhenDisabled is set.
UInt16 LThemeTextBox::GetDrawState() const {
  if ((fDimWhenInactive && !IsActive()) || (fDimWhenDisabled && !IsEnabled())) return kThemeStateInactive;
  return kThemeStateActive;
}

// These four changes can alter what GetDrawState returns, and with it the text colour.
void LThemeTextBox::ActivateSelf() { Refresh(); }
void LThemeTextBox::DeactivateSelf() { Refresh(); }
void LThemeTextBox::EnableSelf() { Refresh(); }
void LThemeTextBox::DisableSelf() { Refresh(); }

void LThemeTextBox::DrawSelf() {
  Rect r;
  CalcLocalFrameRect(r);
  if (r.right <= r.left || fText.empty()) return;
  std::string name;
  SInt16 size = 0, face = 0;
  // A font identifier that gives an error falls back to the system font.
  if (GetThemeFont(fThemeFontID, name, size, face) != noErr) GetThemeFont(kThemeSystemFont, name, size, face);
  gGDI.TextName(LStr255(name.c_str()));
  gGDI.TextSize(size);
  gGDI.TextFace(Style(face));
  RGBColor colour = kLabelInactive;
  if (GetDrawState() == kThemeStateActive) TThemeManager::GetThemeLabelFontColour(colour);
  gGDI.RGBForeColor(&colour);
  FontInfo info;
  gGDI.GetFontInfo(&info);
  const float lineHeight = float(info.ascent + info.descent + info.leading);
  float baseline = float(r.top) + float(info.ascent);
  for (const std::string& line : WrapLines(fText, float(r.right - r.left))) {
    // Stops at the first line whose top is at or below the frame's bottom; a line that only partly
    // fits is still drawn. With an ascent of 10, a line height of 14 and a frame 30 high, the tops
    // are 0, 14 and 28, so three lines are drawn.
    if (baseline - float(info.ascent) >= float(r.bottom)) break;
    float h = float(r.left);
    Justification j = 0;
    // h is the point the line is justified against: the middle for 1, the right edge for -1 and
    // the left edge for other values.
    if (fJustification == 1) {
      h = float(r.left + r.right) / 2.0f;
      j = 2;
    } else if (fJustification == -1) {
      h = float(r.right);
      j = 1;
    }
    gGDI.DrawJustifiedString(FPoint(baseline, h), PString(line), j);
    baseline += lineHeight;
  }
  // Back to plain, so that a bold or italic face does not carry over into later drawing.
  gGDI.TextFace(Style(0));
}
