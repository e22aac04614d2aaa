#pragma once
// One named place of a body's city list: a city on the Earth, a named surface feature
// (crater, mons, mare ...) on any other body. Places are read from and written to the
// tab-separated city record files, one place a line (see TCityList.h).
//
// Texts are Mac Roman bytes. The position is planetocentric: longitude counted east,
// latitude north, radians, radius 1.

#include <string>

#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TCityItem {
 public:
  // What gives a place its time zone (seconds east of Greenwich, standard time) when its
  // line has none: the longitude rule until the location subsystem installs its own,
  // which first asks the Earth's list for a near city.
  using TimeZoneRule = SInt32 (*)(const TPolar& position);

  TCityItem() = default;
  virtual ~TCityItem();

  // Fills the item from one line of a city record file. The full form (the Earth's):
  // name, country, latitude and longitude in degrees, then optionally the zone in hours,
  // province, type, a reserved column and the panorama. The short form (other bodies):
  // name, kind of feature (stored as country and as type), latitude, longitude and
  // optionally the panorama. Columns are taken exactly as written.
  // False, leaving the item untouched, for a line that holds no place: 3 bytes or fewer,
  // fewer than four columns, or a latitude or longitude that is not a number (latitudes
  // must lie within +-90 degrees).
  bool ReadFromLineString(const LStr255& line, bool isUserCity, bool fullForm);
  // Appends the place's line and its line end (a carriage return) to line: the full form
  // with all nine columns (the reserved one "0"), or the short form of five columns, which
  // is what the files of bodies other than the Earth are read in.
  // Tabs and line ends inside texts become spaces, so that a text never splits a column
  // or a line; a line that would not fit in 255 bytes is cut, but always keeps its end.
  void WriteToLineString(LStr255& line, bool fullForm = true) const;

  // A zone in hours as the files write it: one decimal, or two for the zones of a quarter
  // hour (Nepal's 5.75), which one decimal would move by minutes.
  static LStr255 ZoneHoursText(double hours);

  // The longitude rule: whole degrees of longitude (truncated), shifted by 7 toward the
  // nearer side and divided by 15 (truncated), in hours.
  static SInt32 LongitudeTimeZone(const TPolar& position);
  // The zone a place without one gets, from the installed rule.
  static SInt32 DeriveTimeZone(const TPolar& position);
  // Installs the rule (null restores the longitude rule).
  static void SetTimeZoneRule(TimeZoneRule rule);

  TPolar fPosition{0.0, 0.0, 1.0};
  std::string fName;
  std::string fCountry;  // for bodies other than the Earth: the kind of feature
  float fTimeZone = 0.0f;  // seconds east of Greenwich, standard time
  std::string fProvince;
  std::string fType;  // the kind of place, the key of the location-type popup
  std::string fPanorama;  // name of the horizon panorama tied to the place
  UInt8 fIsUserCity = 0;  // 1: from the user's file (or added by the user)

 private:
  static TimeZoneRule sTimeZoneRule;
};
