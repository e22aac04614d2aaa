/*
 * Keeps a decimal number as the text the user edits and converts it on demand. ReadNumber turns
 * text into a number and Format does the reverse. GetDoubleValue reads the text and falls back on
 * fSavedValue, SetDoubleValue stores that value and rewrites the text, and ConstrainValue feeds
 * the one into the other.
 */
#include "ui/fields/TFloatField.h"

#include <cctype>
#include <charconv>
#include <cmath>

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
  // One digit on either side of the point is enough: "5." and ".5" pass, while "-" and "-." end
  // here.
  if (digits == 0) return EReading::kNotANumber;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    // The exponent counts only if a digit follows, so "2e-" reads as 2 and "2e-1" as 0.2.
    if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  // from_chars reads the decimal point whatever the process's locale (strtod would take
  // the locale's separator, a comma in many, and stop at the point).
  const char* first = text.data() + start;
  // from_chars accepts a minus sign but no plus, so a plus has to be skipped first.
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + i, number, std::chars_format::general);
  if (error == std::errc::result_out_of_range) return EReading::kNotANumber;
  if (error != std::errc() || end != text.data() + i || !std::isfinite(number)) return EReading::kNotANumber;
  return EReading::kNumber;
}

std::string TFloatField::Format(double value, SInt16 digits) {
  // to_chars writes a decimal point whatever the process's locale.
  char buffer[400];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits < 0 ? 0 : int(digits));
  // The largest double has 309 digits before the point; with a sign and the point that leaves room
  // for 89 decimals in the buffer, beyond which to_chars fails and the result is empty.
  if (error != std::errc()) return std::string();
  return std::string(buffer, end);
}

void TFloatField::SetDoubleValue(double value) {
  fSavedValue = value;
  double shown = 0.0;
  // Empty text and "." read as 0, so setting 0 leaves them standing here.
  if (ReadNumber(fText, shown) != EReading::kNotANumber && std::fabs(shown - value) < kSameValue) return;
  // Broadcasting resumes only if it was on, so a caller that had stopped it finds it still off.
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
  // The number is read back from the rewritten text and so carries its rounding: a saved 1.239
  // with two decimals comes back as 1.24.
  ReadNumber(fText, number);
  return number;
}

void TFloatField::SaveValue() { fSavedValue = GetDoubleValue(); }

void TFloatField::ConstrainValue() { SetDoubleValue(GetDoubleValue()); }
