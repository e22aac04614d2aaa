/*
 * Holds a two-state value and draws it as a box with a title. HotSpotResult passes the flipped
 * value to SetValue, which asks for a redraw and informs the listeners. DrawSelf then paints from
 * the value, the pressed state and the title.
 */
#include "framework/LCheckBox.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

LCheckBox::LCheckBox(const SPaneInfo& info, MessageT valueMessage, SInt32 value, ConstStr255Param title)
    : LControl(info, valueMessage, value, 0, 1), fTitle(title) {}

LCheckBox::LCheckBox(LStream* stream) : LControl(stream) {
  fMinValue = 0;
  fMaxValue = 1;
  // The base constructor used the stored range, so the range is set anew and a nonzero value such
  // as 5 becomes 1.
  fValue = fValue != 0 ? 1 : 0;
  if (stream == nullptr) return;
  Str255 title;
  stream->ReadPString(title);
  fTitle = title;
}

StringPtr LCheckBox::GetDescriptor(Str255 outDescriptor) const {
  // One byte more than the length, for the leading length byte: "OK" copies 3 bytes.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void LCheckBox::SetDescriptor(ConstStr255Param title) {
  if (title == nullptr) return;
  fTitle = title;
  Refresh();
}

void LCheckBox::HotSpotResult(SInt16) { SetValue(fValue == 0 ? 1 : 0); }

void LCheckBox::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  const float box = 12.0f;
  // Centres the box: a frame 20 high leaves 4 above it.
  const float top = r.top + (r.bottom - r.top - box) / 2.0f;
  const FRect boxRect(top, r.left + 1.0f, top + box, r.left + 1.0f + box);
  UControlAppearance::DrawFace(boxRect, IsEnabled(), fPressed, false);
  if (fValue != 0) {
    // A check drawn as two strokes.
    UControlAppearance::SetTextStyle(IsEnabled());
    gGDI.PenSize(FPoint(2.0f, 2.0f));
    gGDI.MoveTo(FPoint(boxRect.top + 6.0f, boxRect.left + 2.5f));
    gGDI.LineTo(FPoint(boxRect.bottom - 2.5f, boxRect.left + 5.0f));
    gGDI.LineTo(FPoint(boxRect.top + 2.5f, boxRect.right - 2.0f));
    // The pen belongs to the shared gGDI, so its size is put back for later drawing.
    gGDI.PenSize(FPoint(1.0f, 1.0f));
  }
  const float textTop = r.top + (r.bottom - r.top - UControlAppearance::kLineHeight) / 2.0f;
  const RGBColor colour = UControlAppearance::FaceTextColour(this);
  UControlAppearance::DrawText(FRect(textTop, boxRect.right + 4.0f, r.bottom, r.right), fTitle, 0, IsEnabled(), 0, false,
                               &colour);
}
