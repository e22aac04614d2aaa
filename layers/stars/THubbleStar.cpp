/*
 * Decodes and encodes the fields of a star record directly in its bytes. Reads and writes go
 * through the big-endian helpers, so no field depends on the machine's byte order. The raw getters
 * feed the direction, and the direction feeds the region, which is computed anew on each call and
 * not stored in the record.
 */
#include "layers/stars/THubbleStar.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/stars/TStarOptions.h"

namespace {

constexpr double kTwoTo31 = 2147483648.0;
constexpr short kGuideStarNames = 10060;
constexpr short kNamePrefix = 1;
constexpr short kNameSeparator = 2;

}  // namespace

SInt32 THubbleStar::GetRawX() const { return GetBigEndianS32(fBytes); }
SInt32 THubbleStar::GetRawY() const { return GetBigEndianS32(fBytes + 4); }
SInt32 THubbleStar::GetRawZ() const { return GetBigEndianS32(fBytes + 8); }
UInt32 THubbleStar::GetPackedWord() const { return GetBigEndianU32(fBytes + 12); }

SInt16 THubbleStar::MagnitudeFromCode(UInt16 code) {
  const int c = int(code & kMagnitudeMask) - 128;
  // The shift rounds down, which division would not do: code 127 has c = -1 and gives -3 + -1 =
  // -4, where c / 8 would give -3.
  return static_cast<SInt16>(3 * c + (c >> 3));  // >> of a negative int is arithmetic
}

UInt16 THubbleStar::CodeFromMagnitude(long hundredths) {
  // One code step averages 3 + 1/8 = 3.125 hundredths. This only estimates the code, because the
  // shift makes the real steps 3 or 4, so the neighbours are tried as well.
  long guess = std::lround(hundredths / 3.125) + 128;
  long best = -1;
  long bestDistance = 0;
  for (long code = guess - 2; code <= guess + 2; ++code) {
    if (code < 0 || code > 1023) continue;
    const long distance = std::labs(MagnitudeFromCode(static_cast<UInt16>(code)) - hundredths);
    // Accepting an equal distance lets the later, fainter code win. For 23, codes 135 and 136 give
    // 21 and 25, both 2 away, and 136 is kept.
    if (best < 0 || distance <= bestDistance) {
      best = code;
      bestDistance = distance;
    }
  }
  // No candidate was in range, so the value lies far outside the scale and takes the nearer end:
  // -500 gives code 0, and 5000 gives 1023.
  if (best < 0) best = hundredths < 0 ? 0 : 1023;
  return static_cast<UInt16>(best);
}

void THubbleStar::GetXYZ(TIntegerCartesian& out) const { out = TIntegerCartesian(GetRawX(), GetRawY(), GetRawZ()); }

void THubbleStar::GetXYZFloat(TCartesian& out) const {
  out = TCartesian(GetRawX() / kTwoTo31, GetRawY() / kTwoTo31, GetRawZ() / kTwoTo31);
}

bool THubbleStar::TestAndCorrectEndiannessHubble() const {
  TIntegerCartesian words;
  GetXYZ(words);
  TCartesian direction;
  direction.AssignCartesian(words);
  return std::fabs(direction.GetLength() - 1.0) > 0.06;
}

long THubbleStar::GetHubbleRegion() const {
  TCartesian direction;
  GetXYZFloat(direction);
  return HubbleRegionOf(direction);
}

void THubbleStar::GetName(LStr255& name, TStarOptions const* options) const {
  const SInt16 mode = options != nullptr ? options->fLabelMode : SInt16(TStarOptions::kBestName);
  name = "";
  if (mode == TStarOptions::kBestName || mode == TStarOptions::kCatalogueName) {
    name.Assign(kGuideStarNames, kNamePrefix);
    // The region comes from the position, while the star number comes from the packed word, so
    // moving a star with SetXYZ can change its name.
    name.Append(GetHubbleRegion());
    name.Append(LStr255(kGuideStarNames, kNameSeparator));
    name.Append(long(GetNumber()));
  } else if (mode == TStarOptions::kMagnitudeLabel) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", GetMagnitude() * 0.01);
    name = text;
  }
}

void THubbleStar::SetXYZ(TCartesian const& direction) {
  auto word = [](double component) {
    const double scaled = std::round(component * kTwoTo31);
    // Written as a negated comparison so that a value that is not a number also ends here. Both
    // limits must be tested before the cast, which is undefined for a double out of range; a
    // component of 1.0 scales to 2147483648 and is held to 2147483647.
    if (!(scaled > -kTwoTo31)) return SInt32(-2147483647 - 1);
    if (scaled >= kTwoTo31 - 1.0) return SInt32(2147483647);
    return static_cast<SInt32>(scaled);
  };
  PutBigEndianS32(fBytes, word(direction.x));
  PutBigEndianS32(fBytes + 4, word(direction.y));
  PutBigEndianS32(fBytes + 8, word(direction.z));
}

// The whole word is replaced, so a caller that changes one field must carry over the others, the
// suppressed bit included.
void THubbleStar::SetPackedWord(UInt32 word) { PutBigEndianU32(fBytes + 12, word); }
