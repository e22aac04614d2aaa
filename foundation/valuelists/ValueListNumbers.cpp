/*
 * Converts between several numbers and one comma-separated text. Both public readers share one
 * template, which walks the text field by field and stops early when it runs out.
 */
#include "foundation/valuelists/ValueListNumbers.h"

#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"

namespace {

// The unnamed pointer is never read; its type alone selects the conversion that suits the target.
double FieldValue(LStr255 const& field, double*) { return static_cast<double>(field); }
std::int32_t FieldValue(LStr255 const& field, std::int32_t*) {
  return static_cast<std::int32_t>(static_cast<long>(field));
}

template <class T>
bool ReadFields(LStr255 const& text, std::span<T* const> targets) {
  // String positions count from 1, and the extractor moves this one on after each field, so
  // passing the length means nothing is left to read.
  long position = 1;
  for (T* target : targets) {
    if (position > text.Length()) return false;  // fewer fields than targets
    LStr255 field;
    UStrings::ExtractCommaDelimitedField(text, position, field, true);
    *target = FieldValue(field, target);
  }
  return true;
}

}  // namespace

LStr255 JoinNumbers(std::span<double const> values, short significantDigits) {
  LStr255 text;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) text.Append(", ");
    text.Append(LStr255(values[k], 0, significantDigits));
  }
  return text;
}

bool ReadCommaDelimitedNumbers(LStr255 const& text, std::span<double* const> targets) {
  return ReadFields(text, targets);
}

bool ReadCommaDelimitedNumbers(LStr255 const& text, std::span<std::int32_t* const> targets) {
  return ReadFields(text, targets);
}
