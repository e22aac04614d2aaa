#pragma once
// ZBasicTextButton: a basic drawn button with its title centred over its body, black, or dimmed
// grey when it is inactive. Created from layouts under 'ZTex'.

#include "foundation/strings/LString.h"
#include "ui/buttons/ZBasicButton.h"

class ZBasicTextButton : public ZBasicButton {
 public:
  static constexpr OSType class_ID = 'ZTex';

  ZBasicTextButton(const SPaneInfo& paneInfo, MessageT valueMessage, SInt32 value, OSType kind, bool autoRepeat,
                   SInt16 textTraits, ConstStr255Param title);
  // ZBaseButton's data, then the text-traits identifier (16 bits) and the title.
  explicit ZBasicTextButton(LStream* stream);

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  // Replaces the title and redraws only when the text differs from it.
  void SetDescriptor(ConstStr255Param title) override;

 protected:
  void DrawActiveLabel(const Rect& frame) override;
  void DrawInactiveLabel(const Rect& frame) override;
  void DrawPressedLabel(const Rect& frame) override;

 private:
  void DrawTitle(const Rect& frame, const RGBColor& colour);

  LStr255 fTitle;
  SInt16 fTextTraits = 0;
};
