#include "framework/UControlAppearance.h"

#include <algorithm>
#include <cstring>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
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
  gGDI.RGBForeColor(enabled ? &kText : &kDisabledText);
}

void UControlAppearance::DrawFace(const FRect& frame, bool enabled, bool pressed, bool emphasised) {
  const RGBColor& face = pressed ? kPressedFace : emphasised ? kEmphasisedFace : kFace;
  gGDI.RGBForeColor(&face);
  gGDI.PaintRect(frame);
  gGDI.RGBForeColor(enabled ? &kFrame : &kDisabledFrame);
  gGDI.PenSize(FPoint(emphasised ? 2.0f : 1.0f, emphasised ? 2.0f : 1.0f));
  gGDI.FrameRect(frame);
  gGDI.PenSize(FPoint(1.0f, 1.0f));
}

void UControlAppearance::DrawText(const FRect& frame, ConstStr255Param text, SInt16 justification, bool enabled,
                                  SInt16 size) {
  if (text == nullptr || text[0] == 0) return;
  SetTextStyle(enabled, size);
  const float lineHeight = float(std::max<SInt16>(kLineHeight, SInt16((size > 0 ? size : kTextSize) + 4)));
  float baseline = frame.top + lineHeight - 4.0f;
  const unsigned char* p = text + 1;
  const unsigned char* end = text + 1 + text[0];
  while (p <= end && baseline <= frame.bottom + 2.0f) {
    const unsigned char* lineEnd = std::find(p, end, '\r');
    Str255 line;
    line[0] = UInt8(lineEnd - p);
    std::memcpy(line + 1, p, line[0]);
    float h = frame.left + 2.0f;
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
    p = lineEnd + 1;
  }
}

SInt16 UControlAppearance::TextWidth(ConstStr255Param text) {
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(kTextSize);
  return gGDI.StringWidth(text);
}
