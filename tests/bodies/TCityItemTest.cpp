/*
 * Checks how one place turns into a tab-separated line of text and back. The full form, for the
 * Earth, carries name, country, latitude, longitude, zone in hours, province, type, a 0 and
 * panorama; the short form, for other bodies, carries name, type, latitude, longitude and
 * panorama. The tests read lines into fields, write fields to lines, and read written lines again
 * once their closing carriage return is removed. A zone that a full-form line lacks comes from a
 * rule shared by the whole class, which some tests replace while they run.
 */
#include "bodies/TCityItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "tests/support/Text.h"

namespace {

// The length goes into one byte, so the text may hold at most 255 bytes; 256 would wrap to 0.
LStr255 Line(const std::string& text) { return LStr255(text.data(), UInt8(text.size())); }


// 12345 s is no whole number of hours, so it cannot be mistaken for a result of the longitude
// rule, which steps by 3600 s.
constexpr SInt32 kMarkerZone = 12345;
SInt32 MarkerRule(const TPolar&) { return kMarkerZone; }

// Installs a rule that shows when a zone was derived rather than read.
class TimeZoneRuleScope {
 public:
  TimeZoneRuleScope() { TCityItem::SetTimeZoneRule(&MarkerRule); }
  // The rule is static state of TCityItem. Without this reset the marker would leak into later
  // tests of the same process, such as the Quito line, which expects the longitude rule. The
  // destructor also runs when a failed ASSERT leaves the test early.
  ~TimeZoneRuleScope() { TCityItem::SetTimeZoneRule(nullptr); }
};

}  // namespace

TEST(TCityItem, ReadsTheFullFormOfEarthLines) {
  TimeZoneRuleScope rule;
  TCityItem city;
  ASSERT_TRUE(city.ReadFromLineString(Line("London\tUnited Kingdom\t51.5\t-0.1275\t5.5\tEngland\t2\t0\tThames"),
                                      true, true));
  EXPECT_EQ(city.fName, "London");
  EXPECT_EQ(city.fCountry, "United Kingdom");
  // theta holds the latitude and phi the longitude, both in radians, while the line gives degrees.
  EXPECT_DOUBLE_EQ(city.fPosition.theta, 51.5 * kRadiansPerDegree);
  EXPECT_DOUBLE_EQ(city.fPosition.phi, -0.1275 * kRadiansPerDegree);
  EXPECT_EQ(city.fPosition.radius, 1.0);
  EXPECT_EQ(city.fTimeZone, 19800.0f);
  EXPECT_EQ(city.fProvince, "England");
  EXPECT_EQ(city.fType, "2");
  EXPECT_EQ(city.fPanorama, "Thames");
  EXPECT_EQ(city.fIsUserCity, 1);
}

TEST(TCityItem, ZoneColumnIsClampedAndAZeroZoneIsDerived) {
  TimeZoneRuleScope rule;
  struct Case {
    const char* zoneColumns;  // what follows the longitude
    float zone;
  };
  // Hours beyond one day are clamped: 30 h would be 108000 s and becomes 86400. -0.0004 h is -1.44
  // s and still counts as zero, so the rule decides there, as it does for text that is not a
  // number.
  const Case cases[] = {
      {"\t0\tEngland\t2", float(kMarkerZone)},  // a zone of 0 counts as missing
      {"\t0.0", float(kMarkerZone)},
      {"\t-0.0004", float(kMarkerZone)},
      {"\t30", 86400.0f},
      {"\t-30", -86400.0f},
      {"\t-3.5", -12600.0f},
      {"\tnot a zone", float(kMarkerZone)},
      {"", float(kMarkerZone)},  // four columns only
  };
  for (const Case& c : cases) {
    TCityItem city;
    ASSERT_TRUE(city.ReadFromLineString(Line(std::string("Place\tLand\t10\t20") + c.zoneColumns), false, true))
        << c.zoneColumns;
    EXPECT_EQ(city.fTimeZone, c.zone) << c.zoneColumns;
  }
}

TEST(TCityItem, FourColumnEarthLineLeavesTheOptionalTextsEmpty) {
  TCityItem city;
  ASSERT_TRUE(city.ReadFromLineString(Line("Quito\tEcuador\t-0.22\t-78.5"), false, true));
  EXPECT_EQ(city.fProvince, "");
  EXPECT_EQ(city.fType, "");
  EXPECT_EQ(city.fPanorama, "");
  // Without a home location's city list the zone follows the longitude: -78 degrees -> -5 h.
  EXPECT_EQ(city.fTimeZone, -18000.0f);
  EXPECT_EQ(city.fIsUserCity, 0);
}

TEST(TCityItem, ReadsTheShortFormOfOtherBodies) {
  TCityItem crater;
  ASSERT_TRUE(crater.ReadFromLineString(Line("Tycho\tCrater\t-43.3\t-11.2"), false, false));
  EXPECT_EQ(crater.fCountry, "Crater");
  EXPECT_EQ(crater.fType, "Crater");
  EXPECT_EQ(crater.fProvince, "");
  EXPECT_EQ(crater.fPanorama, "");
  EXPECT_EQ(crater.fTimeZone, 0.0f);  // the short form has no zone

  TCityItem site;
  // The fifth column is the panorama here but the zone in the full form. The caller has to say
  // which form a line has.
  ASSERT_TRUE(site.ReadFromLineString(Line("Gusev\tCrater\t-14.5\t175.4\tSpirit"), true, false));
  EXPECT_EQ(site.fPanorama, "Spirit");
}

TEST(TCityItem, LinesWithoutAPlaceLeaveTheItemUntouched) {
  const char* lines[] = {
      "",
      "abc",
      "Name\tCountry\t12",        // no longitude column
      "Name\tCountry\tabc\t10",   // latitude not a number
      "Name\tCountry\t\t10",      // empty latitude
      "Name\tCountry\t10\t",      // empty longitude
      "Name\tCountry\t95\t10",    // beyond the pole
      "Name\tCountry\tnan\t10",
      "Name\tCountry\t10\tinf",
  };
  for (const char* text : lines) {
    TCityItem city;
    // The name is set beforehand and the user flag is passed as true, so a reader that stored
    // fields before checking both coordinates would fail here.
    city.fName = "unchanged";
    EXPECT_FALSE(city.ReadFromLineString(Line(text), true, true)) << text;
    EXPECT_EQ(city.fName, "unchanged") << text;
    EXPECT_EQ(city.fIsUserCity, 0) << text;
  }
}

TEST(TCityItem, WritesTheFullFormWithFixedDecimals) {
  TCityItem city;
  city.fName = "Paris";
  city.fCountry = "France";
  // TPolar takes the longitude first, the reverse of the column order: 2 + 20/60 ends up in the
  // fourth column and 48 + 52/60 in the third.
  city.fPosition = TPolar((2.0 + 20.0 / 60.0) * kRadiansPerDegree, (48.0 + 52.0 / 60.0) * kRadiansPerDegree, 1.0);
  city.fTimeZone = 3600.0f;
  city.fProvince = "Ile-de-France";
  city.fType = "2";
  LStr255 line;
  city.WriteToLineString(line);
  EXPECT_EQ(Text(line), "Paris\tFrance\t48.86666667\t2.33333333\t1.0\tIle-de-France\t2\t0\t\r");
}

TEST(TCityItem, QuarterHourZonesKeepTheirMinutes) {
  // Nepal (+5:45) and the Chatham Islands (+12:45): one decimal would move them by minutes.
  const std::pair<float, const char*> cases[] = {
      {20700.0f, "\t5.75\t"}, {45900.0f, "\t12.75\t"}, {19800.0f, "\t5.5\t"}, {-12600.0f, "\t-3.5\t"}, {0.0f, "\t0.0\t"}};
  for (const auto& [zone, text] : cases) {
    TCityItem city;
    city.fName = "Place";
    city.fTimeZone = zone;
    LStr255 line;
    city.WriteToLineString(line);
    EXPECT_NE(Text(line).find(text), std::string::npos) << Text(line);
    line.Remove(line.Length(), 1);
    TCityItem back;
    ASSERT_TRUE(back.ReadFromLineString(line, false, true));
    // A written 0.0 reads back as a missing zone and is derived, so the zero case checks only the
    // text.
    if (zone != 0.0f) {
      EXPECT_EQ(back.fTimeZone, zone);
    }
  }
}

TEST(TCityItem, WritesTheShortFormForOtherBodies) {
  TCityItem site;
  site.fName = "Gusev";
  site.fCountry = "Crater";
  site.fType = "Crater";
  site.fPanorama = "Spirit";
  site.fPosition = TPolar(175.4 * kRadiansPerDegree, -14.5 * kRadiansPerDegree, 1.0);
  LStr255 line;
  site.WriteToLineString(line, false);
  EXPECT_EQ(Text(line), "Gusev\tCrater\t-14.50000000\t175.40000000\tSpirit\r");

  // Read back as the short form: the panorama stays the panorama.
  TCityItem back;
  line.Remove(line.Length(), 1);
  ASSERT_TRUE(back.ReadFromLineString(line, true, false));
  EXPECT_EQ(back.fPanorama, "Spirit");
  EXPECT_EQ(back.fType, "Crater");
}

TEST(TCityItem, WrittenLinesKeepTheirColumnsAndTheirEnd) {
  TCityItem city;
  city.fName = "Tab\there";
  city.fCountry = "Line\rend\nhere";
  city.fPosition = TPolar(0.1, 0.2, 1.0);
  city.fTimeZone = 3600.0f;
  LStr255 line;
  city.WriteToLineString(line);
  const std::string text = Text(line);
  // Tab, carriage return and line feed inside a text each become a space; left alone, they would
  // add a column or end the record early. The 23 bytes are the first two columns with their tabs,
  // 9 + 14.
  EXPECT_EQ(text.substr(0, 23), "Tab here\tLine end here\t");
  EXPECT_EQ(text.find('\r'), text.size() - 1);

  // Texts too long for one line: the line is cut but still ends, so the next record
  // cannot run into it.
  city.fName = std::string(200, 'n');
  city.fProvince = std::string(200, 'p');
  LStr255 longLine;
  city.WriteToLineString(longLine);
  EXPECT_EQ(longLine.Length(), 255);
  // LStr255 counts its bytes from 1, so index 255 is the last; 13 is the carriage return.
  EXPECT_EQ(longLine[255], 13);
}

TEST(TCityItem, APlaceWhoseTextsFillTheLineKeepsItsPositionWhenWritten) {
  // Read with short coordinates, the line fits; written with eight decimals, it would not,
  // and the cut used to fall in the coordinates, so the place was lost on the next read.
  // 232 bytes: the cut fell in the longitude; 240: in the latitude.
  for (const auto& [countryBytes, fullForm] :
       {std::pair<int, bool>{232, true}, {232, false}, {240, true}, {240, false}}) {
    const std::string country(std::size_t(countryBytes), '\xB6');
    // With 240 country bytes this is 6 + 240 + 9 = 255 bytes, the most that fits. Written with
    // 232, the columns up to the longitude would need 6 + 232 + 1 + 11 + 1 + 10 = 261.
    const std::string read = "Ezinu\t" + country + "\t43\t3.125";
    TCityItem city;
    ASSERT_TRUE(city.ReadFromLineString(LStr255(read.data(), UInt8(read.size())), true, fullForm));
    LStr255 line;
    city.WriteToLineString(line, fullForm);
    EXPECT_EQ(line.Length(), 255);
    EXPECT_EQ(line[line.Length()], 13);
    line.Remove(line.Length(), 1);
    TCityItem back;
    ASSERT_TRUE(back.ReadFromLineString(line, true, fullForm)) << countryBytes << " " << fullForm;
    EXPECT_EQ(back.fName, "Ezinu");
    // The country gives way to the coordinates, so only as many bytes are compared as came back.
    EXPECT_EQ(back.fCountry, country.substr(0, back.fCountry.size()));
    EXPECT_NEAR(back.fPosition.theta, 43.0 * kRadiansPerDegree, 1e-12);
    EXPECT_NEAR(back.fPosition.phi, 3.125 * kRadiansPerDegree, 1e-12);
  }
}

TEST(TCityItem, ReadsBackWhatItWrites) {
  TCityItem city;
  city.fName = "Saint-Denis";
  city.fCountry = "R\x8Eunion";  // Mac Roman e-acute
  city.fPosition = TPolar(55.4481 * kRadiansPerDegree, -20.8823 * kRadiansPerDegree, 1.0);
  city.fTimeZone = 14400.0f;
  city.fProvince = "R\x8Eunion";
  city.fType = "3";
  city.fPanorama = "Piton";
  LStr255 line;
  city.WriteToLineString(line);
  line.Remove(line.Length(), 1);  // the reader gets lines without their end
  TCityItem back;
  ASSERT_TRUE(back.ReadFromLineString(line, false, true));
  EXPECT_EQ(back.fName, city.fName);
  EXPECT_EQ(back.fCountry, city.fCountry);
  // Eight decimals of a degree round by at most 5e-9 degrees, about 9e-11 radians, well inside the
  // tolerance.
  EXPECT_NEAR(back.fPosition.phi, city.fPosition.phi, 1e-9);
  EXPECT_NEAR(back.fPosition.theta, city.fPosition.theta, 1e-9);
  EXPECT_EQ(back.fTimeZone, city.fTimeZone);
  EXPECT_EQ(back.fProvince, city.fProvince);
  EXPECT_EQ(back.fType, city.fType);
  EXPECT_EQ(back.fPanorama, city.fPanorama);
}

TEST(TCityItem, LongitudeRuleOfTimeZones) {
  struct Case {
    double longitudeDegrees;
    SInt32 seconds;
  };
  // The zone changes at 8 and 23 degrees, not at 7.5 and 22.5: 22.9 / 15 is 1.53, which rounding
  // would make 2 h, yet 1 h is expected. 180 degrees counts as west and gives -12 h, like -179.
  const Case cases[] = {{7.9, 0}, {8.0, 3600}, {-7.9, 0}, {-8.0, -3600}, {22.9, 3600}, {23.0, 7200},
                        {180.0, -43200}, {-179.0, -43200}, {172.5, 39600}, {0.0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TCityItem::LongitudeTimeZone(TPolar(c.longitudeDegrees * kRadiansPerDegree, 0.3, 1.0)), c.seconds)
        << c.longitudeDegrees;
}

TEST(TCityItem, ALongitudeOfManyTurnsStillGivesAZoneOfOneDay) {
  // A damaged line: a finite longitude of 1e30 degrees, no zone column.
  TCityItem city;
  ASSERT_TRUE(city.ReadFromLineString(LStr255("Axomama\tCrater\t22.1\t1e30"), false, true));
  EXPECT_LE(std::fabs(city.fTimeZone), 43200.0f);
  for (const double phi : {1e28, -1e300, 4.0e15})
    EXPECT_LE(std::abs(TCityItem::LongitudeTimeZone(TPolar(phi, 0.0, 1.0))), 43200) << phi;
  // The zone is an integer, and C++ leaves converting a NaN or an out-of-range double to an
  // integer undefined, so NaN needs an answer of its own: 0.
  EXPECT_EQ(TCityItem::LongitudeTimeZone(TPolar(std::nan(""), 0.0, 1.0)), 0);
}
