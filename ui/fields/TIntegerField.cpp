#include "ui/fields/TIntegerField.h"

#include <string>

#include "foundation/files/LStream.h"
#include "ui/fields/FloatFieldFilter.h"
#include "ui/fields/TFieldServices.h"

namespace {

// Our edit fields' layout record names no key filter, so a whole-number field brings its own:
// the floating-point fields' filter without the decimal point, and a minus sign only where the
// range goes below zero. Letters typed into a number field are refused as they are typed
// rather than shown until the field is left and then thrown away.
EKeyStatus WholeNumberFilter(const LEditText& field, UInt16 virtualKey, UInt8 character, UInt16 modifiers) {
  if (character == '.') return keyStatus_Reject;
  if (character == '-') {
    const auto* number = dynamic_cast<const TIntegerField*>(&field);
    if (number == nullptr || number->GetMinValue() >= 0) return keyStatus_Reject;
  }
  return FloatFieldFilter(field, virtualKey, character, modifiers);
}

}  // namespace

TIntegerField::TIntegerField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars,
                             MessageT valueMessage, SInt32 minValue, SInt32 maxValue, SInt32 initialValue)
    : TValidationField(info, superCommander, nullptr, maxChars, valueMessage),
      fSavedValue(minValue),
      fMinValue(minValue),
      fMaxValue(maxValue) {
  SetKeyFilter(&WholeNumberFilter);
  SetValue(initialValue);
}

TIntegerField::TIntegerField(LStream* stream) : TValidationField(stream) {
  SetKeyFilter(&WholeNumberFilter);
  if (stream == nullptr) return;
  fMinValue = stream->ReadInt32();
  fSavedValue = fMinValue;
  fMaxValue = stream->ReadInt32();
  SetValue(stream->ReadInt32());
}

TIntegerField::~TIntegerField() = default;

void TIntegerField::ShowNumber(SInt32 value) { ReplaceText(std::to_string(value)); }

void TIntegerField::SetValue(SInt32 value) {
  if (fMinValue <= value && value <= fMaxValue) {
    ShowNumber(value);
    return;
  }
  TFieldServices::Get().Beep();
  ShowNumber(fSavedValue);
}

void TIntegerField::SetMinValue(SInt32 value) {
  if (value >= fMaxValue) return;
  fMinValue = value;
  if (value > fSavedValue) ShowNumber(value);
}

void TIntegerField::SetMaxValue(SInt32 value) {
  if (value <= fMinValue) return;
  fMaxValue = value;
  if (value < fSavedValue) ShowNumber(value);
}

void TIntegerField::SaveValue() { fSavedValue = GetValue(); }

void TIntegerField::ConstrainValue() { SetValue(GetValue()); }
