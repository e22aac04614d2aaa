// The rules of the tz database's zones: offsets, daylight saving and abbreviations against
// Python's zoneinfo (tests/fixtures/location/make_zone_offsets.py wrote zone_offsets.csv) on
// both sides of the changes, in the zone files' tables and past them; the closing rules of
// the files; names that are no zone names; damaged zone files; the zone nearest a place.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "location/TTimeZoneRules.h"
#include "tests/support/BuildFolders.h"

namespace {

// One row of the fixture: an instant in Unix seconds and what zoneinfo says of it there. The
// offset is in seconds and negative west of Greenwich.
struct ZoneOffset {
  std::string zone;
  long long unix;
  long offset;
  bool dst;
  std::string abbreviation;
};

// A file that cannot be opened gives an empty list and no error, so the caller has to check the
// size before it relies on the rows.
std::vector<ZoneOffset> Reference() {
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/location/zone_offsets.csv");
  std::vector<ZoneOffset> out;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream fields(line);
    std::string zone, unix, offset, dst, abbreviation;
    std::getline(fields, zone, ',');
    std::getline(fields, unix, ',');
    std::getline(fields, offset, ',');
    std::getline(fields, dst, ',');
    std::getline(fields, abbreviation, ',');
    // Only the text 1 counts as daylight saving. A row whose time or offset is not a number makes
    // std::stoll or std::stol throw, which fails the test and does not skip the row.
    out.push_back({zone, std::stoll(unix), std::stol(offset), dst == "1", abbreviation});
  }
  return out;
}

// Reads the zone file of the machine the test runs on. A missing file gives an empty string, which
// the caller must rule out before it edits bytes by position.
std::string ZoneFileBytes(const std::string& name) {
  std::ifstream file("/usr/share/zoneinfo/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(TimeZoneRules, OffsetsAndDaylightSavingAreZoneinfosOnBothSidesOfEachChange) {
  const std::vector<ZoneOffset> reference = Reference();
  // Without this, a missing fixture would leave the loop nothing to compare and the test would
  // pass.
  ASSERT_GT(reference.size(), 20u);
  for (const ZoneOffset& r : reference) {
    const auto rules = TTimeZoneRules::Find(r.zone);
    ASSERT_NE(rules, nullptr) << r.zone;
    const TTimeZoneRules::LocalTime local = rules->At(r.unix);
    EXPECT_EQ(local.offsetSeconds, r.offset) << r.zone << " " << r.unix;
    EXPECT_EQ(local.dst, r.dst) << r.zone << " " << r.unix;
    EXPECT_EQ(local.abbreviation, r.abbreviation) << r.zone << " " << r.unix;
    // The same instant as a Julian date.
    const double jd = 2440587.5 + static_cast<double>(r.unix) / 86400.0;
    // Near these dates a double's step is 2^-31 day, about 40 microseconds, so a whole second can
    // come back slightly early. A conversion that truncated could then put an instant at a change
    // on its wrong side.
    EXPECT_EQ(rules->AtJulianDate(jd).offsetSeconds, r.offset) << r.zone << " " << r.unix;
  }
}

TEST(TimeZoneRules, ZonesKeepTheirPresentStandardOffset) {
  struct Case {
    const char* zone;
    long seconds;
  };
  // Sydney expects its winter offset of 10 hours, not the 11 of its summer, and Kathmandu's 20700
  // is 5 hours 45 minutes, so offsets are not whole hours.
  const Case cases[] = {{"Europe/Paris", 3600},    {"America/New_York", -18000}, {"Australia/Sydney", 36000},
                        {"Asia/Kathmandu", 20700}, {"America/Sao_Paulo", -10800}, {"UTC", 0}};
  for (const Case& c : cases) {
    const auto rules = TTimeZoneRules::Find(c.zone);
    ASSERT_NE(rules, nullptr) << c.zone;
    EXPECT_EQ(rules->GetStandardOffset(), c.seconds) << c.zone;
    EXPECT_EQ(rules->GetName(), c.zone);
  }
}

TEST(TimeZoneRules, ClosingRulesReadAndAnswerAsPosixHasThem) {
  // 2030-07-01 and 2030-01-01 at 12h UT.
  constexpr long long kJuly = 1909137600, kJanuary = 1893499200;
  // POSIX counts offsets positive to the west, the answers here positive to the east: EST5 gives
  // -5 * 3600 = -18000 in January, and EDT, with no offset of its own, is one hour ahead at -14400
  // in July.
  struct Case {
    const char* text;
    long july, january;  // offsets, seconds east
  };
  // In the J1/0,J365/25 case summer ends at 25h summer time on December 31. That is 0h standard
  // time on January 1, the moment J1/0 starts it again, so no standard time is left between the
  // years.
  const Case cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", -14400, -18000},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 7200, 3600},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", 36000, 39600},        // southern summer
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", 37800, 39600},  // a half-hour of daylight saving
      {"<-03>3", -10800, -10800},                              // no daylight saving
      {"XST3XDT,J1/0,J365/25", -7200, -7200},                  // summer all year (times past 24h)
      {"MST7MDT", -21600, -25200},                             // no dates: the United States' rule
  };
  for (const Case& c : cases) {
    TTimeZoneRules::PosixRule rule;
    ASSERT_TRUE(rule.Parse(c.text)) << c.text;
    EXPECT_EQ(rule.At(kJuly).offsetSeconds, c.july) << c.text;
    EXPECT_EQ(rule.At(kJanuary).offsetSeconds, c.january) << c.text;
  }
  // Each text breaks one rule: an abbreviation has at least three letters, an offset must follow
  // it, months end at 12 and weeks at 5, both dates are needed, hours stay within 167, a bracket
  // must close, and J days count from 1.
  for (const char* bad : {"", "CE-1", "CET", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.5.0", "CET-1CEST,M3.6.0,M10.5.0",
                          "CET-1CEST,M3.5.0,M10.5.0/200", "<CET-1", "CET-1CEST,J0,J365"}) {
    TTimeZoneRules::PosixRule rule;
    EXPECT_FALSE(rule.Parse(bad)) << bad;
  }
}

TEST(TimeZoneRules, OnlyNamesInsideTheDatabaseAreLookedUp) {
  for (const char* name : {"", "/etc/localtime", "../zoneinfo/Europe/Paris", "Europe/../../etc/passwd", "Europe/./Paris",
                           "Europe//Paris", "Europe/Paris/", "Europe/Pa ris", "Europe\\Paris"}) {
    // Some of these would reach a real file if joined to the database's folder, such as
    // ../zoneinfo/Europe/Paris, so the refusal has to come from the name and not from a failed
    // open.
    EXPECT_FALSE(TTimeZoneRules::IsZoneName(name)) << name;
    EXPECT_EQ(TTimeZoneRules::Find(name), nullptr) << name;
  }
  EXPECT_TRUE(TTimeZoneRules::IsZoneName("Etc/GMT+5"));
  EXPECT_TRUE(TTimeZoneRules::IsZoneName("America/Port-au-Prince"));
  // A well-formed name still gives null when the database has no such zone.
  EXPECT_EQ(TTimeZoneRules::Find("Europe/Atlantis"), nullptr);
  // A folder of the database is no zone.
  EXPECT_EQ(TTimeZoneRules::Find("Europe"), nullptr);
}

TEST(TimeZoneRules, DamagedZoneFilesAreRefused) {
  const std::string paris = ZoneFileBytes("Europe/Paris");
  ASSERT_GT(paris.size(), 1000u);
  // The whole file must be accepted first, or the refusals below would prove nothing about the
  // damage.
  ASSERT_NE(TTimeZoneRules::FromBytes("Europe/Paris", paris), nullptr);
  std::vector<std::pair<const char*, std::string>> damaged;
  damaged.push_back({"empty", ""});
  damaged.push_back({"cut in the header", paris.substr(0, 30)});
  // Half the size plus 200 is short of the end for a file of more than 400 bytes, which the size
  // check above ensures.
  damaged.push_back({"cut in the second block", paris.substr(0, paris.size() / 2 + 200)});
  std::string magic = paris;
  magic[0] = 'X';
  damaged.push_back({"no magic", magic});
  // A count of transitions far beyond the file (the first header's count at byte 32).
  std::string huge = paris;
  // Counts are stored with the high byte first, so this makes the count at least 0x7f000000, over
  // two thousand million. Multiplied by the size of an entry it no longer fits 32 bits.
  huge[32] = '\x7f';
  damaged.push_back({"huge count", huge});
  // No time types at all (the count at byte 36).
  std::string noTypes = paris;
  // The count takes four bytes, and all are cleared so that it is zero whatever the file held.
  for (int i = 36; i < 40; ++i) noTypes[i] = 0;
  damaged.push_back({"no types", noTypes});
  for (const auto& [what, bytes] : damaged) EXPECT_EQ(TTimeZoneRules::FromBytes("X", bytes), nullptr) << what;
}

TEST(TimeZoneRules, ThePlaceFindsTheNearestZoneOfItsStandardOffset) {
  struct Case {
    const char* what;
    double latitude, longitude;  // degrees
    long standard;
    const char* zone;
  };
  // The offset decides before the distance does: Lyon with 3600 gets Europe/Zurich, while the same
  // coordinates with -18000 get no zone.
  const Case cases[] = {
      {"Rouen", 49.44, 1.10, 3600, "Europe/Paris"},
      {"Lyon: Zurich is nearer than Paris, with the same rules", 45.76, 4.84, 3600, "Europe/Zurich"},
      {"Boston", 42.36, -71.06, -18000, "America/New_York"},
      {"Flagstaff: mountain time without daylight saving", 35.2, -111.65, -25200, "America/Phoenix"},
      {"Lyon with New York's offset: nothing near", 45.76, 4.84, -18000, ""},
      {"the South Pacific", -45.0, -130.0, -36000, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TTimeZoneRules::NearestZone(c.latitude * kRadiansPerDegree, c.longitude * kRadiansPerDegree, c.standard,
                                          2500.0),
              c.zone)
        << c.what;
}
