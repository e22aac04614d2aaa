#pragma once
// The fields of the star converters' tab-delimited text lines, and their numbers.

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>
#include <vector>

#include "foundation/strings/LString.h"

namespace converterfields {

// The tab-delimited fields of a line, its line ending left out (views into the line).
inline std::vector<std::string_view> SplitFields(LStr255 const& line) {
  std::vector<std::string_view> fields;
  const char* text = reinterpret_cast<const char*>(line.ConstTextPtr());
  std::size_t length = line.Length();
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n')) --length;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= length; ++i) {
    if (i == length || text[i] == '\t') {
      fields.emplace_back(text + start, i - start);
      start = i + 1;
    }
  }
  return fields;
}

// A whole field read as a finite number (a leading '+' allowed); false otherwise.
inline bool ParseDouble(std::string_view text, double& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  if (*first == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

}  // namespace converterfields
