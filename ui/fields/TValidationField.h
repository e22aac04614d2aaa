#pragma once
// The base of the number entry fields: an edit field that checks what the user typed when it
// loses the keyboard (ConstrainValue) and broadcasts its value message with the whole number
// at the start of its text, on every change the user makes and again on leaving. The keys of
// the dialog (Enter, Return, Tab, Escape and Clear) go up the chain of command untouched, so
// that the dialog's default and cancel buttons and its tab group see them.
//
// Bad input is never answered in words: the fields beep and show their last accepted value.

#include "framework/LEditText.h"

class TValidationField : public LEditText {
 public:
  TValidationField(const SPaneInfo& info, LCommander* superCommander, ConstStr255Param text, SInt16 maxChars,
                   MessageT valueMessage);
  // The edit field's record (its pane, text, character limit and message), then the value
  // message (32 bits).
  explicit TValidationField(LStream* stream);
  ~TValidationField() override;

  void SetDescriptor(ConstStr255Param text) override;
  bool HandleKeyPress(const EventRecord& event) override;

  virtual void SaveValue() = 0;
  // Whether the minus key was taken to negate the value (never, in this family).
  virtual bool NegateValue();
  virtual void ConstrainValue() = 0;

 protected:
  void BeTarget() override;
  void DontBeTarget() override;

  // Broadcasts the value message with the text's whole number (nothing for message 0).
  void BroadcastValue();
  // Replaces the text as the program's, not the user's change: nothing is broadcast for it,
  // and the undo is forgotten.
  void ReplaceText(const std::string& macRoman);
};
