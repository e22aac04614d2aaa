#pragma once
// One part of a date entry (TEditDateView): a whole number between a minimum and a maximum,
// both included, shown as text right-aligned in the field. Typed digits, the arrow keys,
// "+" and "-", the mouse wheel, clicks and the step commands change it; a value outside the
// range is clamped silently. Digits typed within the typing pause of one another build one
// number (1, 9, 9, 5 gives 1995), a digit after a pause starts a new one.
//
// Every change of the value is broadcast (the field's message number, the new value, the
// field as the pane) to the date entry, its only listener.

#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "render/LCommander.h"
#include "render/LPane.h"

class TEditDateField : public LPane, public LCommander, public LBroadcaster {
 public:
  // Commands that step the keyboard's field (menu items, buttons).
  static constexpr CommandT cmd_AddOne = 6107;
  static constexpr CommandT cmd_SubtractOne = 6108;

  // digits: 2 shows the value with a leading "0" below 10 when leadingZero is set, any
  // other non-zero count the plain value, 0 nothing; message: the number broadcast on a
  // change (0 broadcasts nothing).
  TEditDateField(const SPaneInfo& info, LCommander* superCommander, SInt32 minValue, SInt32 maxValue, SInt32 value,
                 UInt8 digits, bool leadingZero, SInt32 message);
  ~TEditDateField() override;

  SInt32 GetValue() const override { return fValue; }
  // Clamped to the range; a change is shown and broadcast.
  void SetValue(SInt32 value) override;
  SInt32 GetMinValue() const { return fMin; }
  SInt32 GetMaxValue() const { return fMax; }
  // The new end of the range; the value is left as it is (the date entry clamps it itself,
  // so that it can keep its record in step).
  void SetMaxValue(SInt32 maxValue) { fMax = maxValue; }
  const LStr255& GetText() const { return fText; }
  SInt32 GetMessage() const { return fMessage; }

  // One step up or down within the range; nothing at the ends (no wrap-around).
  virtual void AddOne();
  virtual void SubtractOne();
  // fText from the value.
  virtual void ComposeString();

  bool HandleKeyPress(const EventRecord& event) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

  // A click makes the field the keyboard's; a click in the keyboard's field steps it up.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  // Up one per positive notch, down one for any other.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  void DrawSelf() override;

 protected:
  void BeTarget() override;
  void DontBeTarget() override;

  SInt32 fValue;
  SInt32 fMin;
  SInt32 fMax;
  UInt8 fDigits;
  bool fLeadingZero;
  SInt32 fMessage;
  UInt32 fLastDigitTicks = 0;   // ticks (1/60 s) of the last typed digit; 0: none yet
  LStr255 fText;
  UInt16 fFontID = 0;           // the theme's system font
};
