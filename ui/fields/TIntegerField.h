#pragma once
// A whole number between a minimum and a maximum. A text outside the range is answered, when
// the field loses the keyboard, with the alert sound and the last accepted value (the value
// the text had when the field took the keyboard).

#include "ui/fields/TValidationField.h"

class TIntegerField : public TValidationField {
 public:
  static constexpr OSType class_ID = 'nInt';

  // An initial value outside minimum..maximum beeps and shows the minimum.
  TIntegerField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars, MessageT valueMessage,
                SInt32 minValue, SInt32 maxValue, SInt32 initialValue);
  // The edit field's record, then the value message, minimum (also the first saved value),
  // maximum and initial value (32 bits each).
  explicit TIntegerField(LStream* stream);
  ~TIntegerField() override;

  // Shows the value when it is in range; otherwise beeps and shows the saved value.
  void SetValue(SInt32 value) override;
  // Ignored unless below the maximum; a minimum above the saved value is shown.
  virtual void SetMinValue(SInt32 value);
  // Ignored unless above the minimum; a maximum below the saved value is shown.
  virtual void SetMaxValue(SInt32 value);

  void SaveValue() override;
  void ConstrainValue() override;

  SInt32 GetSavedValue() const { return fSavedValue; }
  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }

 protected:
  void ShowNumber(SInt32 value);

  SInt32 fSavedValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;
};
