#include "ui/buttons/TTextureButton.h"

#include "foundation/files/LStream.h"
#include "ui/buttons/UButtonDrawingStandIn.h"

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
  if (!picture.IsLoaded() && !picture.Load(name)) return;
  // Halvings truncate towards zero.
  const SInt32 left = frame.left + (frame.right - frame.left) / 2 - picture.GetWidth() / 2;
  const SInt32 top = frame.top + (frame.bottom - frame.top) / 2 - picture.GetHeight() / 2;
  UButtonDrawing::DrawTextureAt(picture, left, top);
}

void TTextureButton::DrawActive(const Rect& frame) { DrawCentred(fNormal, fNormalName, frame); }

void TTextureButton::DrawPressed(const Rect& frame) { DrawCentred(fPressedPicture, fPressedName, frame); }

void TTextureButton::DrawInactive(const Rect& frame) { DrawCentred(fInactive, fInactiveName, frame); }
