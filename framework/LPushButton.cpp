/*
 * Builds a titled button from arguments or a stream and draws it, leaving clicks to LControl. The
 * title is kept in fTitle, which SetDescriptor replaces and DrawSelf prints. Both setters end in
 * Refresh, so a new title or default state gets drawn.
 */
#include "framework/LPushButton.h"

#include <cstring>

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"

LPushButton::LPushButton(const SPaneInfo& info, MessageT valueMessage, ConstStr255Param title)
    : LControl(info, valueMessage, 0, 0, 1), fTitle(title) {}

LPushButton::LPushButton(LStream* stream) : LControl(stream) {
  if (stream == nullptr) return;
  Str255 title;
  stream->ReadPString(title);
  fTitle = title;
  // The flag is optional: a stream that ends after the title leaves the button an ordinary one.
  if (stream->GetMarker() < stream->GetLength()) fDefault = stream->ReadBoolean();
}

StringPtr LPushButton::GetDescriptor(Str255 outDescriptor) const {
  // One byte more than the length, for the length byte itself; at most 256 bytes, which a Str255
  // holds.
  std::memcpy(outDescriptor, static_cast<ConstStringPtr>(fTitle), std::size_t(fTitle.Length()) + 1);
  return outDescriptor;
}

void LPushButton::SetDescriptor(ConstStr255Param title) {
  if (title == nullptr) return;
  fTitle = title;
  Refresh();
}

void LPushButton::SetDefaultButton(bool isDefault) {
  fDefault = isDefault;
  Refresh();
}

void LPushButton::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  const FRect frame(r.top, r.left, r.bottom, r.right);
  UControlAppearance::DrawFace(frame, IsEnabled(), fPressed, fDefault);
  // The title centred across, its baseline placed for the height.
  const float top = frame.top + (frame.bottom - frame.top - UControlAppearance::kLineHeight) / 2.0f;
  UControlAppearance::DrawText(FRect(top, frame.left, frame.bottom, frame.right), fTitle, 1, IsEnabled());
}
