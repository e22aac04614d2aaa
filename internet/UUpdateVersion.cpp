/*
 * Reads, compares and prints versions held as vectors of numbers, the most significant first.
 * Parse and FromDigits make such vectors, Compare and ToText take them, and no state is kept
 * between calls.
 */
#include "internet/UUpdateVersion.h"

#include <algorithm>

namespace update_version {

namespace {
// Nine digits reach 999999999 at most, so the 32-bit value in Parse cannot overflow.
constexpr std::size_t kMostParts = 16, kMostDigits = 9;
}

bool Parse(std::string_view text, Parts& parts) {
  Parts read;
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > kMostDigits) return false;
      value = value * 10 + std::uint32_t(c - '0');
    } else if (c == '.') {
      // Refuses a leading or doubled dot. The 1 added stands for the number just read, so a
      // sixteenth dot fails.
      if (digits == 0 || read.size() + 1 >= kMostParts) return false;
      read.push_back(value);
      value = 0;
      digits = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  read.push_back(value);
  parts = std::move(read);
  return true;
}

int Compare(const Parts& a, const Parts& b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

Parts FromDigits(std::int32_t number) {
  Parts parts;
  if (number <= 0) return {0};
  // 643 comes apart as 3, 4, 6, hence the reversal afterwards.
  for (; number > 0; number /= 10) parts.push_back(std::uint32_t(number % 10));
  std::reverse(parts.begin(), parts.end());
  return parts;
}

std::string ToText(const Parts& parts) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(parts[i]);
  }
  return text;
}

}  // namespace update_version
