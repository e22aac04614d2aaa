/*
 * Holds a number within limits by checking it on a timer while the user types. A user's change
 * starts the ticker, each tick runs ConstrainValue, and that goes through the overridden
 * GetDoubleValue and SetDoubleValue to accept the text or restore the saved value. Leaving the
 * field stops the ticker and settles the format.
 */
#include "ui/fields/TFloatRangeField.h"

#include "foundation/files/LStream.h"
#include "ui/fields/TFieldServices.h"

TFloatRangeField::TFloatRangeField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars,
                                   MessageT valueMessage, SInt16 digits, SInt32 minValue, SInt32 maxValue)
    : TFloatField(info, superCommander, maxChars, valueMessage, digits),
      fMinValue(minValue),
      fMaxValue(maxValue),
      fTicker(std::make_unique<Ticker>(this)) {
  // The base class starts the saved value at 0, which may lie outside the range; SetDoubleValue
  // would then ignore it and could not restore a good text.
  fSavedValue = fMinValue;
}

TFloatRangeField::TFloatRangeField(LStream* stream) : TFloatField(stream), fTicker(std::make_unique<Ticker>(this)) {
  if (stream != nullptr) {
    fMinValue = stream->ReadInt32();
    fMaxValue = stream->ReadInt32();
  }
  fSavedValue = fMinValue;
}

TFloatRangeField::~TFloatRangeField() = default;

double TFloatRangeField::ReadOrMinimum() const {
  double number = 0.0;
  return ReadNumber(fText, number) == EReading::kNumber ? number : fMinValue;
}

double TFloatRangeField::GetDoubleValue() {
  double number = 0.0;
  const EReading reading = ReadNumber(fText, number);
  if (reading == EReading::kLonePoint) number = fMinValue;
  // Empty text arrives here as 0 and is refused when the range leaves out 0. With limits 0 to 100,
  // one decimal and 45 saved, "500" beeps, becomes "45.0" and 45 is returned.
  if (reading != EReading::kNotANumber && fMinValue <= number && number <= fMaxValue) {
    fSavedValue = number;
    return number;
  }
  TFieldServices::Get().Beep();
  SetDoubleValue(fSavedValue);
  fSavedValue = ReadOrMinimum();
  return fSavedValue;
}

void TFloatRangeField::SetDoubleValue(double value) {
  if (value < fMinValue || value > fMaxValue) return;
  TFloatField::SetDoubleValue(value);
  // A lone point reads as 0 while typing, but once checked it gives way to the value.
  if (fText == ".") ReplaceText(Format(value, fDigits));
}

// The value message goes out for the change first, then the check waits for a pause.
void TFloatRangeField::UserChangedText() {
  TFloatField::UserChangedText();
  if (!fTicker->IsRepeating()) fTicker->StartRepeating(kCheckInterval);
}

void TFloatRangeField::SpendTime(const EventRecord&) { ConstrainValue(); }

void TFloatRangeField::StopIdling() {
  fTicker->StopIdling();
  ValidateDescriptor();
}

void TFloatRangeField::StopRepeating() {
  fTicker->StopRepeating();
  ValidateDescriptor();
}

bool TFloatRangeField::IsRepeating() const { return fTicker->IsRepeating(); }

void TFloatRangeField::ValidateDescriptor() {
  const std::string formatted = Format(ReadOrMinimum(), fDigits);
  if (formatted != fText) ReplaceText(formatted);
}

void TFloatRangeField::DontBeTarget() {
  // The base class constrains and broadcasts first, so the reformatting in StopRepeating works on
  // a checked value, turning "1.5" into "1.50" with two decimals.
  TFloatField::DontBeTarget();
  StopRepeating();
}
