/*
 * Centres one of three pictures in the frame, the look being drawn choosing which. DrawCentred
 * loads a picture when it is first needed, so a look that is never drawn loads nothing.
 * TTextureCheckbox draws through the same static method.
 */
#include "ui/buttons/TTextureButton.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "render/TUITexture.h"

TTextureButton::TTextureButton(const SPaneInfo& paneInfo, MessageT valueMessage, bool autoRepeat,
                               ConstStr255Param normalName, ConstStr255Param pressedName,
                               ConstStr255Param inactiveName)
    : ZBaseButton(paneInfo, valueMessage, 0, kPushKind, autoRepeat),
      fNormalName(normalName),
      fPressedName(pressedName),
      fInactiveName(inactiveName) {}

TTextureButton::TTextureButton(LStream* stream) : ZBaseButton(stream) {
  if (stream == nullptr) return;
  Str255 name;
  stream->ReadPString(name);
  fNormalName = name;
  stream->ReadPString(name);
  fPressedName = name;
  stream->ReadPString(name);
  fInactiveName = name;
}

void TTextureButton::DrawCentred(TUITexture& picture, const LStr255& name, const Rect& frame) {
  // Nothing records a failed load, so it is tried again at the next drawing.
  if (!picture.IsLoaded() && !picture.Load(name)) return;
  // Halvings truncate towards zero.
  const float left = float(frame.left + (frame.right - frame.left) / 2 - picture.GetWidth() / 2);
  // A picture 15 high in a frame from 0 to 20 gets top 10 - 7 = 3 and bottom 18. One 30 high gets
  // top -5 and bottom 25, reaching past the frame on both sides.
  const float top = float(frame.top + (frame.bottom - frame.top) / 2 - picture.GetHeight() / 2);
  picture.Draw(FRect(top, left, top + float(picture.GetHeight()), left + float(picture.GetWidth())), 1.0);
}

void TTextureButton::DrawActive(const Rect& frame) { DrawCentred(fNormal, fNormalName, frame); }

void TTextureButton::DrawPressed(const Rect& frame) { DrawCentred(fPressedPicture, fPressedName, frame); }

void TTextureButton::DrawInactive(const Rect& frame) { DrawCentred(fInactive, fInactiveName, frame); }
