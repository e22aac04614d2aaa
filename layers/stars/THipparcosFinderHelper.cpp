/*
 * Finds a star's direction and distance by Hipparcos number, and lists the numbers a search for a
 * typed number may mean. Both methods hold numbers to 1 through kLastNumber, so a listed candidate
 * can go straight to the look-up, which may still answer false for a number without an entry. The
 * look-ups share one static stream and place its marker themselves before they read.
 */
#include "layers/stars/THipparcosFinderHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"

namespace {

constexpr SInt16 kFinderFiles = 10065;
constexpr SInt16 kLocationFileItem = 6;
constexpr long kRecordLength = 16;
constexpr float kNoEntry = -999.0f;

float FloatAt(unsigned char const* p) {
  const UInt32 bits = GetBigEndianU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

TDataStream THipparcosFinderHelper::fHipToLocation;

bool THipparcosFinderHelper::GetLocationFromHIP(long number, TCartesian& direction, double& distance) {
  direction = TCartesian(0.0, 0.0, 0.0);
  distance = 0.0;
  fHipToLocation.Initialize(kFinderFiles, kLocationFileItem, 0, 0, false);
  LStream* stream = fHipToLocation.fStream;
  // The range test keeps the offset small: the last record starts at 120499 * 16 = 1927984, which
  // fits the SInt32 marker.
  if (stream == nullptr || number < 1 || number > kLastNumber) return false;
  // The record must lie wholly inside the file before the marker moves there.
  const long at = number * kRecordLength;
  if (at + kRecordLength > stream->GetLength()) return false;
  unsigned char record[kRecordLength];
  stream->SetMarker(static_cast<SInt32>(at), streamFrom_Start);
  // The count goes in as the wanted length and is compared again after the call, so a short read
  // fails too.
  SInt32 count = kRecordLength;
  if (stream->GetBytes(record, count) != 0 || count != kRecordLength) return false;
  const float stored = FloatAt(record + 12);
  if (stored == kNoEntry) return false;
  const double ra = FloatAt(record + 4) * kRadiansPerDegree;
  const double dec = FloatAt(record + 8) * kRadiansPerDegree;
  // The outputs are filled only after this last test, so a refused record leaves them at zero.
  if (!std::isfinite(ra) || !std::isfinite(dec)) return false;
  direction = TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
  distance = stored;
  return true;
}

long THipparcosFinderHelper::GetAllHipNumbersForCriteria(long number, UInt8 mode, std::vector<long>& list,
                                                         long room) {
  list.clear();
  if (room < 1) return 0;
  list.reserve(static_cast<std::size_t>(std::min(room, kLastNumber)));
  if (number < 1 || number > kLastNumber || mode == 4) return 0;
  if (mode == 2) {
    list.push_back(number);
    return 1;
  }
  // The numbers beginning with n's digits: n, then n0-n9, n00-n99, ... within the catalogue.
  for (long first = number, count = 1; first <= kLastNumber; first *= 10, count *= 10) {
    // For 12 the runs are 12, 120-129, 1200-1299, 12000-12999 and 120000-120499, the last cut off
    // by kLastNumber.
    for (long h = first; h < first + count && h <= kLastNumber; ++h) {
      list.push_back(h);
      if (static_cast<long>(list.size()) >= room) return room;
    }
  }
  return static_cast<long>(list.size());
}
