#pragma once
// TRadioButton: the class library's picture button with radio behaviour: it shows its pushed
// graphic while it is on, turns on when clicked and then tells its radio group (message 203).
// One whose user constant is 999 is a push button instead: it broadcasts its value message at
// every click and stays off. In its window's tab group it takes the keyboard and acts on
// Space. Created from layouts under 'TeRa'.

#include "framework/LButton.h"
#include "ui/buttons/TButtonKeyboardAccess.h"

class TRadioButton : public LButton, public TButtonKeyboardAccess {
 public:
  static constexpr OSType class_ID = 'TeRa';
  static constexpr SInt32 kPushButtonUserCon = 999;

  // Value 0, minimum 0, maximum 1.
  TRadioButton(const SPaneInfo& paneInfo, MessageT valueMessage, ResType graphicsType, ResIDT normalID,
               ResIDT pushedID);
  explicit TRadioButton(LStream* stream);

  void SetValue(SInt32 value) override;
  void DrawSelf() override;

  // Keyboard access: Space on the focused button acts as a click.
  bool HandleSpaceKey() override;

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  void HotSpotResult(SInt16 hotSpot) override;
  bool TakesSpaceKey() const override;

 private:
  bool ActsAsPushButton() const { return GetUserCon() == kPushButtonUserCon; }
};
