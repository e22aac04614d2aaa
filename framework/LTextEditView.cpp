/*
 * Adds lines to the one-string edit field: the text stays in fText with '\r' between lines, and
 * Lines works out their ranges afresh for each click and each drawing. PositionAtPoint and
 * DrawSelf both place characters by Width from the start of a line, so the caret appears where the
 * click fell. Both must go on using the same inset and line height.
 */
#include "framework/LTextEditView.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "framework/UThemeDrawing.h"
#include "platform/KeyCharacters.h"
#include "render/TOstrelGDI.h"

namespace {

using keychar::kReturn;
using keychar::kEnter;
constexpr float kInset = 3.0f;       // pixels between the frame and the text
constexpr float kDrawTextMargin = 2.0f;  // DrawText starts this far right of its rectangle

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kSelection{0xBBBB, 0xCCCC, 0xFFFF};
const RGBColor kFrame{0x5555, 0x5555, 0x5555};
const RGBColor kCaret{0x0000, 0x0000, 0x0000};

// Lines as [start, end) of the text, split at returns.
std::vector<std::pair<SInt32, SInt32>> Lines(const std::string& text) {
  // The end of the text closes a line as a return does, so there is at least one line: "" gives
  // [0, 0), and "a\rb" gives [0, 1) and [2, 3). PositionAtPoint relies on this for its clamp.
  std::vector<std::pair<SInt32, SInt32>> lines;
  SInt32 start = 0;
  for (SInt32 i = 0; i <= SInt32(text.size()); ++i) {
    if (i == SInt32(text.size()) || text[std::size_t(i)] == '\r') {
      lines.emplace_back(start, i);
      start = i + 1;
    }
  }
  return lines;
}

float Width(const std::string& text, SInt32 from, SInt32 to) {
  if (to <= from) return 0.0f;
  Str255 p;
  // A Pascal string holds 255 characters, so a longer line is measured by its first 255; DrawSelf
  // cuts at the same place.
  p[0] = UInt8(std::min<SInt32>(to - from, 255));
  std::memcpy(p + 1, text.data() + from, p[0]);
  return float(UControlAppearance::TextWidth(p));
}

}  // namespace

LTextEditView::LTextEditView(const SPaneInfo& info, LCommander* superCommander)
    : LEditText(info, superCommander, nullptr, 255) {}

LTextEditView::LTextEditView(LStream* stream) : LEditText(stream) {}

void LTextEditView::SetTextPtr(const char* text, SInt32 length, const void*) {
  // Null text or a length of 0 or less empties the field.
  SetText(text != nullptr && length > 0 ? std::string(text, std::size_t(length)) : std::string());
}

const char* LTextEditView::GetTextPtr(SInt32* outLength) const {
  if (outLength != nullptr) *outLength = SInt32(fText.size());
  // The pointer leads into fText and holds only until the text next changes.
  return fText.data();
}

bool LTextEditView::HandleKeyPress(const EventRecord& event) {
  const UInt8 c = UInt8(event.message & 0xFF);
  if ((c == kReturn || c == kEnter) && (event.modifiers & (cmdKey | controlKey)) == 0) {
    // Enter is stored as '\r' too, the one character Lines splits at. With Command or Control
    // held, the key goes to LEditText instead.
    InsertAccepted("\r", false, EditKind::kTyping);
    return true;
  }
  return LEditText::HandleKeyPress(event);
}

SInt32 LTextEditView::PositionAtPoint(float h, float v) const {
  const auto lines = Lines(fText);
  // Points above the text count as the first line, points below it as the last.
  const SInt32 line = std::clamp(SInt32(v / float(UControlAppearance::kLineHeight)), 0, SInt32(lines.size()) - 1);
  const auto [start, end] = lines[std::size_t(line)];
  float left = 0.0f;
  for (SInt32 i = start + 1; i <= end; ++i) {
    const float right = Width(fText, start, i);
    // A click left of a character's middle goes before it, otherwise after. If "a" is 8 wide and
    // "ab" 16, h = 5 is past the middle of "a" (4) but not of "b" (12), giving the position
    // between them.
    if (h < (left + right) / 2.0f) return i - 1;
    left = right;
  }
  return end;
}

void LTextEditView::ClickSelf(const SMouseDownEvent& mouseDown) {
  if (!IsTarget()) SwitchTarget(this);
  Rect r;
  CalcLocalFrameRect(r);
  // Measured from the same inset corner at which DrawSelf starts the text.
  const SInt32 at = PositionAtPoint(float(mouseDown.whereLocal.h - r.left) - kInset,
                                    float(mouseDown.whereLocal.v - r.top) - kInset);
  if (LPane::sClickCount >= 2) {
    SInt32 start = 0, end = 0;
    WordAt(at, start, end);
    SetSelection(start, end);
  } else {
    MoveCaret(at, (mouseDown.macEvent.modifiers & shiftKey) != 0);
  }
}

void LTextEditView::DrawSelf() {
  StPaneGLOrigin origin(this, false);  // the focus ring lies outside the frame
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  gGDI.RGBForeColor(&kWhite);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(&kFrame);
  gGDI.FrameRect(frame);
  UThemeDrawing::DrawFocusRing(frame, IsTarget() && IsActive());
  const float lineHeight = float(UControlAppearance::kLineHeight);
  const float left = frame.left + kInset;
  float top = frame.top + kInset;
  for (const auto& [start, end] : Lines(fText)) {
    // A line that would not fit whole is left out, and so are those after it.
    if (top + lineHeight > frame.bottom) break;
    if (IsTarget()) {
      // The part of the selection on this line (with the caret as a one-pixel bar).
      const SInt32 from = std::max(fSelStart, start), to = std::min(fSelEnd, end);
      // Both ends count, yet only one line matches, since the next starts one past the return. In
      // "ab\rcd" position 2 is the end of the first line and 3 the start of the second.
      const bool caret = fSelStart == fSelEnd && fSelStart >= start && fSelStart <= end;
      if (caret || from < to) {
        const float x0 = left + Width(fText, start, from), x1 = left + Width(fText, start, to);
        gGDI.RGBForeColor(fSelStart == fSelEnd ? &kCaret : &kSelection);
        // Painted before the text so that the letters stay visible. A caret has no width of its
        // own and is widened to one pixel here.
        gGDI.PaintRect(FRect(top + 1.0f, x0, top + lineHeight - 1.0f, std::max(x1, x0 + 1.0f)));
      }
    }
    Str255 line;
    line[0] = UInt8(std::min<SInt32>(end - start, 255));
    std::memcpy(line + 1, fText.data() + start, line[0]);
    // Moved left by DrawText's own margin, so the letters start at `left`, from which the
    // selection was measured.
    UControlAppearance::DrawText(FRect(top, left - kDrawTextMargin, top + lineHeight, frame.right - kInset), line, 0,
                                 IsEnabled());
    top += lineHeight;
  }
}
