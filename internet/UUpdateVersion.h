#pragma once
// Version numbers of updates: text of decimal numbers joined by dots ("6.4.3", "7.0"),
// compared number by number, so that 6.5 is newer than 6.4.3 and 6.4.10 newer than 6.4.9.
// Missing numbers count as 0 (6.5 and 6.5.0 are the same version).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace update_version {

using Parts = std::vector<std::uint32_t>;

// The text must be ^[0-9]+(\.[0-9]+)*$, at most 16 numbers of at most 9 digits each;
// false (parts untouched) otherwise.
bool Parse(std::string_view text, Parts& parts);
// Negative, 0 or positive as a is older than, the same as or newer than b.
int Compare(const Parts& a, const Parts& b);
// The running program's version from its number made of its digits (643 is 6.4.3).
Parts FromDigits(std::int32_t number);
std::string ToText(const Parts& parts);

}  // namespace update_version
