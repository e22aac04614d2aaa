/*
 * Turns the text of a value-list entry into trimmed fields, the fields into flags and numbers, and
 * values back into text. The string GetEntry fills can go straight to SplitFields, whose pieces
 * suit ReadFlag, ReadNumber and ReadWhole. The functions share no state.
 */
#include "layers/solar_system/DistanceSphereFields.h"

#include <cstdlib>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace distancesphere {

bool GetEntry(const TValueList* list, const LStr255& name, std::string& text) {
  if (list == nullptr) return false;
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (!list->GetText(name, bytes, length)) return false;
  // Copied by length, so the bytes need no terminating zero.
  text.assign(reinterpret_cast<const char*>(bytes), length);
  return true;
}

// Empty fields are kept so that positions stay fixed: "a, ,b" gives "a", "" and "b", a trailing
// comma adds an empty last field, and empty text gives one empty field.
std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t first = field.find_first_not_of(" \t");
    const std::size_t last = field.find_last_not_of(" \t");
    fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

bool ReadFlag(const std::string& field) { return field == "Yes"; }

const char* FlagText(bool value) { return value ? "Yes" : "No"; }

// Conversion stops at the first character that does not fit, so "12abc" reads as 12.
double ReadNumber(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

long ReadWhole(const std::string& field) { return std::strtol(field.c_str(), nullptr, 10); }

std::string Text(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

std::string FixedText(double value) { return Text(LStr255(value, 1, 15)); }

std::string FloatingText(double value) { return Text(LStr255(value, 0, 15)); }

}  // namespace distancesphere
