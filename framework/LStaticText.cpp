/*
 * Holds a caption as a Pascal string and draws it wrapped within its frame through the control
 * appearance. A layout may end after the text, in which case size and justification keep their
 * defaults.
 */
#include "framework/LStaticText.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"

LStaticText::LStaticText(const SPaneInfo& info, ConstStr255Param text, SInt16 textSize, SInt16 justification)
    : LPane(info), fText(text), fTextSize(textSize), fJustification(justification) {}

LStaticText::LStaticText(LStream* stream) : LPane(stream) {
  if (stream == nullptr) return;
  Str255 text;
  stream->ReadPString(text);
  fText = text;
  // The two 16-bit values are read together or not at all, so four bytes must remain.
  if (stream->GetMarker() + 4 <= stream->GetLength()) {
    fTextSize = stream->ReadInt16();
    fJustification = stream->ReadInt16();
  }
}

StringPtr LStaticText::GetDescriptor(Str255 outDescriptor) const {
  // The extra byte is the length byte in front: "abc" copies four bytes. The caller's buffer must
  // have room for a full Str255.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fText), std::size_t(fText.Length()) + 1);
  return outDescriptor;
}

void LStaticText::SetDescriptor(ConstStr255Param text) {
  if (text == nullptr) return;
  fText = text;
  Refresh();
}

void LStaticText::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  // A caption wider than its frame goes on below, as far as the frame reaches.
  const RGBColor colour = UControlAppearance::FaceTextColour(this);
  UControlAppearance::DrawText(FRect(r.top, r.left, r.bottom, r.right), fText, fJustification, IsEnabled(), fTextSize,
                               true, &colour);
}
