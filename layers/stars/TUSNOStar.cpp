/*
 * Decodes star records and converts between a direction, a position name and value-list entries.
 * Raw records are read and written as big-endian bytes, while memory records hold a unit vector
 * and the packed word, from which magnitude and colour are worked out on each call.
 * CoordinatesToName and NameToCoordinates are a pair: a change to the digits of one must be
 * matched in the other and in kNameLength.
 */
#include "layers/stars/TUSNOStar.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/TStarOptions.h"
#include "selection/TSelection.h"

namespace {

constexpr SInt16 kPositionField = 4;
constexpr SInt16 kPackedWordField = 25;
// Four letters of prefix, the J, seven RA digits, the sign and six declination digits: 4 + 1 + 7 +
// 1 + 6.
constexpr std::size_t kNameLength = 19;  // without blanks

LStr255 Key(SInt16 field, long number) {
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, field, key, number);
  return key;
}

// LStr255 counts its characters from 1, hence the loop bounds.
std::string WithoutBlanks(LStr255 const& text) {
  std::string out;
  for (long i = 1; i <= text.Length(); ++i)
    if (text[i] != ' ') out += static_cast<char>(text[i]);
  return out;
}

// The digits of text[from, from + count) as a number; false when one is not a digit.
bool Digits(const std::string& text, std::size_t from, std::size_t count, long& value) {
  // The caller must make sure that from + count lies within the text.
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- raw records

UInt32 TRAW_UNSOStar::RA(unsigned char const* record) { return GetBigEndianU32(record); }
UInt32 TRAW_UNSOStar::PolarDistance(unsigned char const* record) { return GetBigEndianU32(record + 4); }
UInt32 TRAW_UNSOStar::PackedWord(unsigned char const* record) { return GetBigEndianU32(record + 8); }

// A polar distance of 32,400,000 units is 90 degrees and gives declination 0.
double TRAW_UNSOStar::DecRadians(unsigned char const* record) { return PolarDistance(record) * kUnit - M_PI / 2.0; }

void TRAW_UNSOStar::Write(unsigned char* record, UInt32 ra, UInt32 polarDistance, UInt32 packed) {
  PutBigEndianU32(record, ra);
  PutBigEndianU32(record + 4, polarDistance);
  PutBigEndianU32(record + 8, packed);
}

// ---------------------------------------------------------------- memory records

SInt32 TUSNOStar::MagnitudeOf(UInt32 word) {
  const UInt32 r = RedTenths(word);
  const UInt32 b = BlueTenths(word);
  // Half the sum of the tenths, times ten, is the sum times five: blue 152 and red 143 give 1475,
  // or 14.75.
  if (b <= kUnmeasured && r <= kUnmeasured) return static_cast<SInt32>((b + r) * 5);
  if (b <= kUnmeasured) return static_cast<SInt32>(b * 10);
  if (r <= kUnmeasured) return static_cast<SInt32>(r * 10);
  return kNoMagnitude;
}

bool TUSNOStar::ColourIndexOf(UInt32 word, SInt32& thousandths) {
  const UInt32 r = RedTenths(word);
  const UInt32 b = BlueTenths(word);
  if (b > kUnmeasured || r > kUnmeasured) return false;
  // Both are made signed before subtracting, as a red value above the blue would wrap around in
  // UInt32. Blue 152 and red 143 give 900.
  thousandths = (static_cast<SInt32>(b) - static_cast<SInt32>(r)) * 100;
  return true;
}

void TUSNOStar::GetXYZ(TCartesian& out) const { out = TCartesian(x, y, z); }

// z takes no part, so two stars mirrored in the equator share a key. A negative sum passes through
// SInt32 and wraps: x = -1, y = 0 gives 4194967296.
UInt32 TUSNOStar::GetKey() const {
  const double dx = x, dy = y;
  const double k = dx * 1e8 + dy * 1e5 + dy * 1e3;
  if (k >= 2147483648.0) return static_cast<UInt32>(static_cast<SInt64>(k - 2147483648.0)) + 2147483648u;
  return static_cast<UInt32>(static_cast<SInt32>(k));
}

void TUSNOStar::GetName(LStr255& name, TStarOptions const* options) const {
  if (options != nullptr && options->fLabelMode == TStarOptions::kMagnitudeLabel) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", GetMagnitude() * 0.01);
    name = text;
    return;
  }
  TCartesian v;
  GetXYZ(v);
  v.Normalize();
  TPolar polar(v);
  polar.Normalize();
  CoordinatesToName(polar.phi, polar.theta, name);
}

// The sign is written apart from the digits, so -0.5 degrees keeps it although its degrees are 00.
// A declination of exactly 0 gets a minus.
void TUSNOStar::CoordinatesToName(double ra, double dec, LStr255& name) {
  long hours = 0, minutes = 0, seconds = 0, tenths = 0;
  Radians2HMS(ra, &hours, &minutes, &seconds, &tenths);
  long degrees = 0, arcMinutes = 0, arcSeconds = 0;
  Radians2DMS(std::fabs(dec), &degrees, &arcMinutes, &arcSeconds);
  char text[160];
  std::snprintf(text, sizeof text, " J%02ld%02ld%02ld%01ld%c%02ld%02ld%02ld", hours, minutes, seconds, tenths,
                dec > 0.0 ? '+' : '-', std::labs(degrees), std::labs(arcMinutes), std::labs(arcSeconds));
  name.Assign(kNameStrings, kNamePrefixItem);
  name.Append(LStr255(text));
}

bool TUSNOStar::NameToCoordinates(LStr255 const& name, double& ra, double& dec) {
  const std::string text = WithoutBlanks(name);
  const std::string prefix = WithoutBlanks(LStr255(kNameStrings, kNamePrefixItem));
  if (text.size() != kNameLength || prefix.empty() || text.compare(0, prefix.size(), prefix) != 0) return false;
  const std::size_t at = prefix.size();  // the "J"
  if (text[at] != 'J') return false;
  long h = 0, m = 0, t = 0, d = 0, am = 0, as = 0;
  if (!Digits(text, at + 1, 2, h) || !Digits(text, at + 3, 2, m) || !Digits(text, at + 5, 3, t) ||
      !Digits(text, at + 9, 2, d) || !Digits(text, at + 11, 2, am) || !Digits(text, at + 13, 2, as))
    return false;
  const char sign = text[at + 8];
  if (sign != '+' && sign != '-') return false;
  // t counts tenths of a second, 36000 to the hour: 12h 30m with t = 450 gives 180 + 7.5 + 0.1875
  // = 187.6875 degrees.
  const double raDegrees = h * 15.0 + m * 15.0 / 60.0 + t * 15.0 / 36000.0;
  double decDegrees = d + am / 60.0 + as / 3600.0;
  // Negated after the sum, so that the minutes and seconds take the sign too.
  if (sign == '-') decDegrees = -decDegrees;
  ra = raDegrees * M_PI / 180.0;
  dec = decDegrees * M_PI / 180.0;
  return true;
}

void TUSNOStar::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TCartesian(x, y, z).WriteToValueList(list, Key(kPositionField, number));
  list->SetUInt32(Key(kPackedWordField, number), fPackedWord, 0);
}

// The members are set only after both entries were found, so a failed read leaves the record as it
// was.
bool TUSNOStar::ReadFromValueList(TValueList const& list, long number) {
  TCartesian v;
  UInt32 word = 0;
  if (!v.ReadFromValueList(const_cast<TValueList*>(&list), Key(kPositionField, number))) return false;
  if (!list.GetUInt32(Key(kPackedWordField, number), word)) return false;
  x = static_cast<float>(v.x);
  y = static_cast<float>(v.y);
  z = static_cast<float>(v.z);
  fPackedWord = word;
  return true;
}
