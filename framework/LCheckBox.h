#pragma once
// LCheckBox: a box with a title whose value is 1 (checked) or 0; a click flips it, which
// broadcasts the value message with the new value.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LCheckBox : public LControl {
 public:
  LCheckBox(const SPaneInfo& info, MessageT valueMessage, SInt32 value, ConstStr255Param title);
  // SPaneInfo, SControlInfo, the title (Pascal string).
  explicit LCheckBox(LStream* stream);

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param title) override;
  void DrawSelf() override;

 protected:
  void HotSpotResult(SInt16 hotSpot) override;

  LStr255 fTitle;
};
