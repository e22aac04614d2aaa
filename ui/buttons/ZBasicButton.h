#pragma once
// ZBasicButton: a drawn button with a flat grey body, a white highlight along its top and left
// edges and a black frame; pressed, the body is darker and has no highlight.

#include "ui/buttons/ZBaseButton.h"

class ZBasicButton : public ZBaseButton {
 public:
  using ZBaseButton::ZBaseButton;

  // 16-bit colour components.
  static constexpr RGBColor kBodyGrey{0xAAAA, 0xAAAA, 0xAAAA};
  static constexpr RGBColor kPressedGrey{0x7777, 0x7777, 0x7777};
  static constexpr RGBColor kDimmedLabel{0x5555, 0x5555, 0x5555};
  static constexpr RGBColor kHighlight{0xFFFF, 0xFFFF, 0xFFFF};
  static constexpr RGBColor kBlack{0, 0, 0};

 protected:
  void DrawActive(const Rect& frame) override;
  void DrawInactive(const Rect& frame) override;
  void DrawPressed(const Rect& frame) override;
};
