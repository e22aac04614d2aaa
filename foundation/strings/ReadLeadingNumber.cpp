#include "foundation/strings/ReadLeadingNumber.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod on a terminated copy: the rare forms (a sign of +, white space, hexadecimal,
// infinities and NaNs, values out of range).
bool ReadWithStrtod(std::string_view text, double& out) {
  char buffer[256];
  std::string longer;
  const char* terminated = buffer;
  if (text.size() < sizeof buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = 0;
  } else {
    longer.assign(text);
    terminated = longer.c_str();
  }
  char* end = nullptr;
  const double value = std::strtod(terminated, &end);
  if (end == terminated) return false;
  out = value;
  return true;
}

}  // namespace

// The catalogues hold tens of thousands of plain decimal numbers; from_chars reads them several
// times faster than strtod, correctly rounded as strtod is. It reads the same numbers as strtod
// wherever a text begins with a digit, a point or a minus sign, except that it stops at the x of
// a hexadecimal "0x", which goes to strtod.
bool ReadLeadingNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char first = text.front();
  const bool plain = IsDigit(first) || first == '.' ||
                     (first == '-' && text.size() > 1 && (IsDigit(text[1]) || text[1] == '.'));
  if (plain) {
    double value = 0.0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc() && (stop == end || (*stop != 'x' && *stop != 'X'))) {
      out = value;
      return true;
    }
  }
  return ReadWithStrtod(text, out);
}
