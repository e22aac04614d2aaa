#pragma once
// The positions one body's series gave at the latest times asked, shared by every situation
// that holds the body. Searches step several situations through the same times (the
// appulse search one a pair of objects, each with its own bodies); with the memo each
// body's series is summed once a time, not once a situation.
//
// Only positions summed from each series' first term are kept, keyed by all that decides
// the sum: the series data block, the time and the number of terms of every series. A
// position found is the very one the sum gave, to the bit.

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/MacTypes.h"

class VSOP87PositionMemo {
 public:
  using Stops = SInt32[3][6];

  // True with the position (longitude, latitude, radius) kept for these data, time and stops.
  bool Find(const void* data, double time, const Stops& stops, double (&position)[3]) const;
  // Keeps a position, in place of the oldest of those whose times share its place.
  void Keep(const void* data, double time, const Stops& stops, const double (&position)[3]);
  void Forget();

  // Places for times; a place holds the latest few positions whose times hash to it.
  static constexpr int kSets = 512;
  static constexpr int kWays = 4;

 private:
  struct Entry {
    const void* data = nullptr;
    double time = 0.0;
    Stops stops = {};
    double position[3] = {};
  };
  static int SetOf(double time);

  mutable std::mutex fLock;
  std::unique_ptr<Entry[]> fEntries;  // kSets × kWays, made at the first Keep
};
