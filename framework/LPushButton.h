#pragma once
// LPushButton: a button with a title that broadcasts its value message when clicked. A
// dialog's default button answers Return and Enter, its cancel button Escape and Ctrl-period
// (LDialogBox); the default button is drawn emphasised.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LPushButton : public LControl {
 public:
  LPushButton(const SPaneInfo& info, MessageT valueMessage, ConstStr255Param title);
  // SPaneInfo, SControlInfo, the title (Pascal string), then optionally whether it is the
  // default button (a boolean).
  explicit LPushButton(LStream* stream);

  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param title) override;
  bool IsDefaultButton() const { return fDefault; }
  void SetDefaultButton(bool isDefault);
  void DrawSelf() override;

 protected:
  LStr255 fTitle;
  bool fDefault = false;
};
