#pragma once
// A calendar file as other calendar programs read it: python3-icalendar and libical, through
// tests/events/calendar/check_ics.py, which prints what each reader sees (and "form" lines for
// what breaks the file's form: line ends, encoding, folding, an event's UID and DTSTAMP).

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The readers' lines by reader ("python-icalendar", "libical", "form"), each without the
// reader's name: "calendar\t<name>\t<reload address>\t<user calendar>" and
// "event\t<UID>\t<DTSTART>\t<DTEND>\t<SUMMARY>\t<X-CVFCOMMAND>\t<X-CVCATEGORY>\t<URL>", dates
// as yyyymmdd (a day) or yyyymmddThhmmssZ, an end that is not there as "".
std::map<std::string, std::vector<std::string>> ReadWithOutsideCalendarReaders(const std::string& path);

}  // namespace testsupport
