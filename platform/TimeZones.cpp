#include "platform/TimeZones.h"

#include <libical/ical.h>

#include <mutex>

namespace platform {

bool ZoneTimeToUniversal(const std::string& zone, int& year, int& month, int& day, int& hour, int& minute,
                         int& second) {
  // libical's built-in zone table is filled lazily and is not safe to fill from two threads.
  static std::mutex mutex;
  const std::lock_guard<std::mutex> lock(mutex);
  icaltimezone* tz = icaltimezone_get_builtin_timezone(zone.c_str());
  if (tz == nullptr) tz = icaltimezone_get_builtin_timezone_from_tzid(zone.c_str());
  if (tz == nullptr) return false;
  icaltimetype time = icaltime_null_time();
  time.year = year;
  time.month = month;
  time.day = day;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.is_date = 0;
  icaltimezone_convert_time(&time, tz, icaltimezone_get_utc_timezone());
  year = time.year;
  month = time.month;
  day = time.day;
  hour = time.hour;
  minute = time.minute;
  second = time.second;
  return true;
}

}  // namespace platform
