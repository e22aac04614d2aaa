#pragma once
// TChoiceTitleButton: a choice button whose title uses the system font on a frame taller than
// 21 pixels (the small system font on a lower one), in the theme's button text colour, or its
// selected-button colour when selected. Created from layouts under 'cTTg'.

#include "ui/buttons/TChoiceButton.h"

class TChoiceTitleButton : public TChoiceButton {
 public:
  static constexpr OSType class_ID = 'cTTg';

  using TChoiceButton::TChoiceButton;

  void DrawButtonTitle(const Rect& frame, bool selected) override;

  // The theme font of the title on a frame of that height (pixels).
  static SInt16 TitleFontForHeight(SInt32 frameHeight);
};
