#pragma once
// LStdRadioButton: a radio button drawn by the control appearance, a round face with a dot
// while it is on and its title to the right (class 'rdbt'; the layout record of a check box).
// A click turns it on, never off; turning on tells its radio group (message 203), which
// turns the one that was on before off. Its value message goes out at each change.

#include "framework/LCheckBox.h"

class LStdRadioButton : public LCheckBox {
 public:
  static constexpr OSType class_ID = 'rdbt';

  LStdRadioButton(const SPaneInfo& info, MessageT valueMessage, SInt32 value, ConstStr255Param title);
  explicit LStdRadioButton(LStream* stream);

  void SetValue(SInt32 value) override;
  void DrawSelf() override;

 protected:
  void HotSpotResult(SInt16 hotSpot) override;
};
