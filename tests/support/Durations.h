#pragma once
// Durations in days, the unit of Julian dates, for the tests that step a date.

namespace testsupport {

inline constexpr double kSecond = 1.0 / 86400.0;
inline constexpr double kMinute = 1.0 / 1440.0;
inline constexpr double kHour = 1.0 / 24.0;

}  // namespace testsupport
