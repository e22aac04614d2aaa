#include "ui/fields/TFloatField.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/files/LStream.h"
#include "ui/fields/FloatFieldFilter.h"
#include "ui/fields/TFieldServices.h"

namespace {

constexpr double kSameValue = 0.000001;

}  // namespace

TFloatField::TFloatField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars, MessageT valueMessage,
                         SInt16 digits)
    : TValidationField(info, superCommander, nullptr, maxChars, valueMessage), fDigits(digits) {
  SetKeyFilter(&FloatFieldFilter);
}

TFloatField::TFloatField(LStream* stream) : TValidationField(stream) {
  if (stream != nullptr) fDigits = stream->ReadInt16();
  SetKeyFilter(&FloatFieldFilter);
}

TFloatField::~TFloatField() = default;

TFloatField::EReading TFloatField::ReadNumber(const std::string& text, double& number) {
  number = 0.0;
  if (text.empty()) return EReading::kNumber;
  if (text == ".") return EReading::kLonePoint;
  // Only the decimal form: an optional sign, digits with at most one point, an optional
  // exponent. (strtod alone would also take "inf", "nan" and hexadecimal.)
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return EReading::kNotANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  number = std::strtod(text.substr(start, i - start).c_str(), nullptr);
  if (!std::isfinite(number)) return EReading::kNotANumber;
  return EReading::kNumber;
}

std::string TFloatField::Format(double value, SInt16 digits) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", digits < 0 ? 0 : int(digits), value);
  std::string text(buffer);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

void TFloatField::SetDoubleValue(double value) {
  fSavedValue = value;
  double shown = 0.0;
  if (ReadNumber(fText, shown) != EReading::kNotANumber && std::fabs(shown - value) < kSameValue) return;
  const bool broadcasting = IsBroadcasting();
  StopBroadcasting();
  ReplaceText(Format(value, fDigits));
  if (broadcasting) StartBroadcasting();
}

double TFloatField::GetDoubleValue() {
  double number = 0.0;
  if (ReadNumber(fText, number) != EReading::kNotANumber) return number;
  TFieldServices::Get().Beep();
  SetDoubleValue(fSavedValue);
  ReadNumber(fText, number);
  return number;
}

void TFloatField::SaveValue() { fSavedValue = GetDoubleValue(); }

void TFloatField::ConstrainValue() { SetDoubleValue(GetDoubleValue()); }
