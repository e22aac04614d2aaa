#include "ui/fields/TIntegerField.h"

#include <string>

#include "foundation/files/LStream.h"
#include "ui/fields/TFieldServices.h"

TIntegerField::TIntegerField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars,
                             MessageT valueMessage, SInt32 minValue, SInt32 maxValue, SInt32 initialValue)
    : TValidationField(info, superCommander, nullptr, maxChars, valueMessage),
      fSavedValue(minValue),
      fMinValue(minValue),
      fMaxValue(maxValue) {
  SetValue(initialValue);
}

TIntegerField::TIntegerField(LStream* stream) : TValidationField(stream) {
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
