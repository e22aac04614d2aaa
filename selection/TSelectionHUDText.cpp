/*
 * Fits text to a pixel width by measuring trial strings with gGDI. DrawTruncated shortens a line
 * through Truncate before it places it, while Wrap works separately and returns lines without
 * drawing them. Both measure in the current font, so the font must be set before the call and stay
 * the same until the text is drawn.
 */
#include "selection/TSelectionHUDText.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"

namespace {
constexpr unsigned char kEllipsis = 0xC9;  // Mac Roman
}  // namespace

LStr255 TSelectionHUDText::Truncate(const LStr255& text, double width) {
  if (gGDI.StringWidth(text) <= width) return text;
  LStr255 cut = text;
  while (cut.Length() > 0) {
    // Byte 0 holds the length, so lowering it drops the last character.
    cut[0] = UInt8(cut.Length() - 1);
    LStr255 probe = cut;
    probe.Append(kEllipsis);
    if (gGDI.StringWidth(probe) <= width) return probe;
  }
  // Reached when even the ellipsis alone is too wide; the result is then empty.
  return cut;
}

void TSelectionHUDText::DrawTruncated(const LStr255& text, const FRect& rect, bool rightJustified, SInt16 ascent) {
  if (text.Length() == 0) return;
  const LStr255 shown = Truncate(text, double(rect.right) - rect.left);
  const float h = rightJustified ? rect.right - float(gGDI.StringWidth(shown)) : rect.left;
  gGDI.MoveTo(FPoint(rect.top + float(ascent), h));
  gGDI.DrawString(shown);
}

std::vector<LStr255> TSelectionHUDText::Wrap(const unsigned char* text, UInt32 length, double width) {
  std::vector<LStr255> lines;
  if (text == nullptr || length == 0) return lines;
  LStr255 line;
  auto fits = [&](const LStr255& s) { return gGDI.StringWidth(s) <= width; };
  UInt32 i = 0;
  while (i < length) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(line);
      line = LStr255();
      ++i;
      continue;
    }
    // The next word, with the spaces before it.
    UInt32 end = i;
    while (end < length && text[end] == ' ') ++end;
    while (end < length && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') ++end;
    LStr255 probe = line;
    // A line holds at most 255 characters, so a word that exceeds the room is treated as not
    // fitting, whatever its width.
    const UInt32 room = 255u - probe.Length();
    probe.Append(text + i, UInt8(std::min<UInt32>(end - i, room)));
    if (fits(probe) && end - i <= room) {
      line = probe;
      i = end;
      continue;
    }
    if (line.Length() > 0) {
      // The word starts the next line, without its leading spaces.
      lines.push_back(line);
      line = LStr255();
      while (i < length && text[i] == ' ') ++i;
      continue;
    }
    // A word wider than the line: as many characters as fit (at least one).
    LStr255 part;
    while (i < end) {
      LStr255 more = part;
      more.Append(text[i]);
      // The first character is taken without a width test, so each pass moves i forward even when
      // the width is smaller than one character.
      if (part.Length() > 0 && (!fits(more) || more.Length() == 255)) break;
      part = more;
      ++i;
    }
    lines.push_back(part);
  }
  if (line.Length() > 0) lines.push_back(line);
  return lines;
}
