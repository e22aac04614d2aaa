#pragma once
// One line of a USNO zone's accelerator file (".acc"): the sky rectangle of a quarter hour
// of right ascension within the zone's 7.5 degrees of declination, and where its records
// lie in the zone's star file (".cat").
//
// Line layout (columns counted from 1): 1-4 the bin's starting RA in hours (decimal; an hour
// of 10 or more runs into column 5, and columns 5-7 are read with it), 8-18
// the number of its first record (from 1), 20-29 its record count; blanks inside a column
// are ignored. A line is outside input: one longer than 255 bytes is cut there, and a
// column that does not read as its number leaves the entry empty (logged).

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/geometry/ERect.h"
#include "platform/MacTypes.h"

class TUSNOAccelerator {
 public:
  static constexpr std::size_t kLongestLine = 255;
  static constexpr double kBinRadians = 0.06544984694978735;   // 0.25 h
  static constexpr double kZoneRadians = 0.1308996938995747;   // 7.5 degrees

  // The rectangle (declination low, RA low, declination high, RA high; radians), empty
  // for an entry without a line.
  ERect fRect;
  UInt32 fFirst = 0;
  UInt32 fCount = 0;
  std::string fCatName;

  // Fills the entry from one line of zone `zone` (south polar distance in tenths of a
  // degree) whose records lie in `catName`; false (and an empty entry) when the line does
  // not read.
  bool LoadFromLine(const std::string& catName, long zone, const std::string& line);
  // The entry's raw records (12 bytes each) from its ".cat" file in the raw folder; false
  // when the file does not open or holds fewer records than the entry names.
  bool LoadStars(const std::filesystem::path& rawFolder, std::vector<unsigned char>& out) const;

  // "zone0075" and the like.
  static std::string ZoneName(long zone);
};
