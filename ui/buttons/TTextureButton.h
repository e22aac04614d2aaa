#pragma once
// TTextureButton: a push button drawn with three interface pictures (normal, pressed,
// inactive), each centred in the frame at its own size; no label. Created from layouts under
// 'TTeB'. A picture that cannot be found draws nothing; the button still works.

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"
#include "ui/buttons/ZBaseButton.h"

class TTextureButton : public ZBaseButton {
 public:
  static constexpr OSType class_ID = 'TTeB';

  TTextureButton(const SPaneInfo& paneInfo, MessageT valueMessage, bool autoRepeat, ConstStr255Param normalName,
                 ConstStr255Param pressedName, ConstStr255Param inactiveName);
  // ZBaseButton's data, then the normal, pressed and inactive picture names.
  explicit TTextureButton(LStream* stream);

  // Draws the picture at its own size centred in frame, loading it by name first if needed.
  static void DrawCentred(TUITexture& picture, const LStr255& name, const Rect& frame);

 protected:
  void DrawActive(const Rect& frame) override;
  void DrawInactive(const Rect& frame) override;
  void DrawPressed(const Rect& frame) override;

  LStr255 fNormalName, fPressedName, fInactiveName;
  TUITexture fNormal, fPressedPicture, fInactive;
};
