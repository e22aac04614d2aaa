#pragma once
// Civil times of named time zones (the system's tz database, through libical's zone support).

#include <string>

namespace platform {

// The universal time of a civil date and time in the zone (an Olson name such as
// "Europe/Paris"): false, and nothing set, when the zone is unknown. Fields are the
// calendar's (month 1-12).
bool ZoneTimeToUniversal(const std::string& zone, int& year, int& month, int& day, int& hour, int& minute,
                         int& second);

}  // namespace platform
