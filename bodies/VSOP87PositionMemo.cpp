/*
 * Remembers computed positions in a small hash table. The time picks a set, Find scans its entries
 * for an exact key, and Keep puts the newest entry in front. One mutex guards the table.
 */
#include "bodies/VSOP87PositionMemo.h"

#include <algorithm>
#include <bit>
#include <cstring>

int VSOP87PositionMemo::SetOf(double time) {
  // The times of a search are evenly spaced: the bits are mixed so that they spread.
  std::uint64_t h = std::bit_cast<std::uint64_t>(time);
  // The modulo by 512 keeps just the low nine bits, which are zero for times such as 1.0 and 2.0;
  // unmixed, both would fall in set 0.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return int(h % kSets);
}

bool VSOP87PositionMemo::Find(const void* data, double time, const Stops& stops, double (&position)[3]) const {
  std::lock_guard<std::mutex> hold(fLock);
  if (!fEntries) return false;
  const Entry* set = &fEntries[std::size_t(SetOf(time)) * kWays];
  for (int way = 0; way < kWays; ++way) {
    const Entry& entry = set[way];
    if (entry.data == data && entry.time == time && std::memcmp(entry.stops, stops, sizeof(Stops)) == 0) {
      std::copy(std::begin(entry.position), std::end(entry.position), std::begin(position));
      return true;
    }
  }
  return false;
}

void VSOP87PositionMemo::Keep(const void* data, double time, const Stops& stops, const double (&position)[3]) {
  // Null data marks an unused entry.
  if (data == nullptr) return;
  std::lock_guard<std::mutex> hold(fLock);
  if (!fEntries) fEntries = std::make_unique<Entry[]>(std::size_t(kSets) * kWays);
  Entry* set = &fEntries[std::size_t(SetOf(time)) * kWays];
  // Moved from the back because the ranges overlap: ways 0 to 2 become 1 to 3, and the old way 3
  // is lost.
  std::move_backward(set, set + kWays - 1, set + kWays);
  set[0].data = data;
  set[0].time = time;
  std::memcpy(set[0].stops, stops, sizeof(Stops));
  std::copy(std::begin(position), std::end(position), std::begin(set[0].position));
}

void VSOP87PositionMemo::Forget() {
  std::lock_guard<std::mutex> hold(fLock);
  fEntries.reset();
}
