#pragma once
// TTextureCheckbox: a two-state button drawn with an "on" and an "off" interface picture,
// centred at their own size; pressed it shows "on". Created from layouts under 'TTeC'.

#include "foundation/strings/LString.h"
#include "render/TUITexture.h"
#include "ui/buttons/ZBaseButton.h"

class TTextureCheckbox : public ZBaseButton {
 public:
  static constexpr OSType class_ID = 'TTeC';

  // A check box ('chec') of value 0 or 1.
  TTextureCheckbox(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, ConstStr255Param onName,
                   ConstStr255Param offName, bool autoRepeat);
  // ZBaseButton's data, then the "on" and "off" picture names.
  explicit TTextureCheckbox(LStream* stream);

 protected:
  void DrawActive(const Rect& frame) override;
  void DrawInactive(const Rect& frame) override;
  void DrawPressed(const Rect& frame) override;

  LStr255 fOnName, fOffName;
  TUITexture fOn, fOff;
};
