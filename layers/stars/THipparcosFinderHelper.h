#pragma once
// Where a Hipparcos number lies in the sky, from the Hipparcos location file of the data
// folder (string list 10065 item 6): 16-byte big-endian records by number, record n at byte
// 16 n: 4 unused bytes, right ascension and declination (f32 degrees, J2000) and the
// distance (f32; -999 for a number no star has). The file is read one record at a time.

#include <vector>

#include "layers/stars/TDataStream.h"

class TCartesian;

class THipparcosFinderHelper {
 public:
  static constexpr long kLastNumber = 120499;

  // The J2000 direction and stored distance of the number; false for a number outside
  // 1-120499, one past the file's end or one without an entry (direction and distance 0).
  static bool GetLocationFromHIP(long number, TCartesian& direction, double& distance);
  // The candidate numbers of a search for n in the mode (1 begins with, 2 equals, 3 as 1,
  // 4 nothing): n alone for equals, else every number from n up whose decimal text begins
  // with n's, ascending, at most `room` of them.
  static long GetAllHipNumbersForCriteria(long number, UInt8 mode, std::vector<long>& list, long room);

  static TDataStream fHipToLocation;
};
