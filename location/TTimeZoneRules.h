#pragma once
// The rules of one zone of the system's tz database (the compiled zone files under
// /usr/share/zoneinfo, or the folder TZDIR names): the offset from universal time, whether
// daylight saving is in force and the zone's abbreviation at any instant. Instants inside
// the file's table of transitions take the table's answer; later ones follow the file's
// closing rule (a POSIX TZ string such as "CET-1CEST,M3.5.0,M10.5.0/3"); earlier ones the
// zone's first local time.
//
// Also: the name of a zone whose principal place (the database's zone1970.tab) is nearest a
// position on the Earth among the zones of a given standard offset.

#include <map>
#include <memory>
#include <string>
#include <vector>

class TTimeZoneRules {
 public:
  struct LocalTime {
    long offsetSeconds = 0;  // added to universal time to give the wall clock
    bool dst = false;
    std::string abbreviation;
  };

  // The rules of a zone by its name ("Europe/Paris"), read once and shared; null when the
  // name is not a zone name (empty, absolute, with "." or ".." parts, or other than letters,
  // digits and "/_+-") or the database has no readable zone of that name.
  static std::shared_ptr<const TTimeZoneRules> Find(const std::string& name);
  static bool IsZoneName(const std::string& name);
  // Parses a compiled zone file's bytes; null when they are not one.
  static std::shared_ptr<const TTimeZoneRules> FromBytes(const std::string& name, const std::string& bytes);

  // At an instant in seconds since 1970 January 1, 0h UT.
  LocalTime At(long long unixSeconds) const;
  // At a Julian date (UT).
  LocalTime AtJulianDate(double julianDate) const;
  // The standard (winter) offset of the zone's present rule, seconds east.
  long GetStandardOffset() const { return fStandardOffset; }
  const std::string& GetName() const { return fName; }

  // The zone whose principal place is nearest (latitude, longitude in radians) among the
  // zones whose present standard offset is standardSeconds, within maxKm; empty if none.
  static std::string NearestZone(double latitude, double longitude, long standardSeconds, double maxKm);

  // The closing rule of a zone file.
  struct PosixRule {
    struct Date {
      char kind = 'M';  // 'J': day 1 to 365, February 29 never counted; 'D': day 0 to 365;
                        // 'M': month, week (5 = last) and weekday (0 = Sunday)
      int day = 0, month = 0, week = 0, weekday = 0;
      long seconds = 7200;  // local time of day of the change (may be negative or past 24h)
    };
    std::string standardName, dstName;
    long standardOffset = 0;  // seconds east
    long dstOffset = 0;
    bool hasDst = false;
    Date start, end;
    // Parses the text; false when it is not a rule this reader knows.
    bool Parse(const std::string& text);
    LocalTime At(long long unixSeconds) const;
  };

 private:
  struct Type {
    long offset;
    bool dst;
    std::string abbreviation;
  };
  std::string fName;
  std::vector<long long> fTransitions;       // ascending, seconds since 1970
  std::vector<unsigned char> fTransitionTypes;  // an index into fTypes for each transition
  std::vector<Type> fTypes;
  PosixRule fRule;
  bool fHasRule = false;
  long fStandardOffset = 0;
};
