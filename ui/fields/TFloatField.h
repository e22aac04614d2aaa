#pragma once
// A floating-point number shown with a fixed number of decimals. Only digits, the decimal
// point and a leading minus sign can be typed. Listeners of its value message read the number
// with GetDoubleValue; a text that is not a number is answered with the alert sound and the
// last accepted value.

#include "ui/fields/TValidationField.h"

class TFloatField : public TValidationField {
 public:
  static constexpr OSType class_ID = 'nFlo';

  TFloatField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars, MessageT valueMessage,
              SInt16 digits);
  // The edit field's record, then the value message (32 bits) and the decimals (16 bits).
  explicit TFloatField(LStream* stream);
  ~TFloatField() override;

  // Formats the value with the field's decimals and makes it the saved value; a text that
  // already reads as the value (within 0.000001) is left as the user typed it.
  virtual void SetDoubleValue(double value);
  // The text's number; "." reads as 0. A text that is not a number beeps and shows the
  // saved value, whose number is returned.
  virtual double GetDoubleValue();

  void SaveValue() override;
  void ConstrainValue() override;

  double GetSavedValue() const { return fSavedValue; }
  SInt16 GetDigits() const { return fDigits; }

  // How a text reads: a number (the longest leading decimal number; the empty text is 0),
  // the lone decimal point, or no number at all.
  enum class EReading { kNumber, kLonePoint, kNotANumber };
  static EReading ReadNumber(const std::string& text, double& number);
  // The value in fixed-point notation with the decimals (below 0 count as 0).
  static std::string Format(double value, SInt16 digits);

 protected:
  double fSavedValue = 0.0;
  SInt16 fDigits = 0;
};
