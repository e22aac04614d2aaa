/*
 * Reads and writes the file of region rectangles, and splits a typed catalogue number into its
 * parts. WriteRegionFile and GetBoundsOfHubbleRegion must agree on the place of each bound within
 * a record, which is not the order of the arguments. A region parsed from text can be passed on to
 * GetBoundsOfHubbleRegion, which does its own range test.
 */
#include "layers/stars/THubbleFinderHelper.h"

#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/stars/THubbleStar.h"
#include "foundation/strings/LStringBytes.h"

namespace {

constexpr SInt16 kFinderFiles = 10065;
constexpr SInt16 kRegionFileItem = 5;
constexpr SInt16 kCatalogueSeparators = 10060;
constexpr SInt16 kSeparatorItem = 2;
constexpr long kRecordLength = 16;
constexpr std::size_t kMaxDigits = 9;  // any longer part is past every catalogue number

double FloatAt(unsigned char const* p) {
  const UInt32 bits = GetBigEndianU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The value of a part written in decimal digits, blanks around it allowed; 0 for anything
// else.
long PartValue(std::string part) {
  const std::size_t first = part.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  part = part.substr(first, part.find_last_not_of(' ') - first + 1);
  // Nine digits reach at most 999999999, which fits even a 32-bit long, so the sum below cannot
  // overflow. Leading zeros count towards the limit.
  if (part.size() > kMaxDigits) return 0;
  long value = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Stricter than PartValue: a blank anywhere makes the text fail.
bool AllDigits(std::string const& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

TDataStream THubbleFinderHelper::fHubbleRegions;

bool THubbleFinderHelper::GetBoundsOfHubbleRegion(long region, double& first, double& second, double& third,
                                                  double& fourth) {
  first = second = third = fourth = 0.0;
  fHubbleRegions.Initialize(kFinderFiles, kRegionFileItem, 0, 0, true);
  LStream* stream = fHubbleRegions.fStream;
  if (stream == nullptr || region < 1 || region > kLastRegion) return false;
  const long at = region * kRecordLength;
  // The last region ends at 9537 * 16 + 16 = 152608, exactly the length WriteRegionFile produces.
  if (at + kRecordLength > stream->GetLength()) return false;
  unsigned char record[kRecordLength];
  stream->SetMarker(static_cast<SInt32>(at), streamFrom_Start);
  SInt32 count = kRecordLength;
  if (stream->GetBytes(record, count) != 0 || count != kRecordLength) return false;
  first = FloatAt(record + 8);
  second = FloatAt(record);
  third = FloatAt(record + 12);
  fourth = FloatAt(record + 4);
  // A bound that is infinite or not a number makes the answer false, but the values read stay in
  // the outputs.
  return std::isfinite(first) && std::isfinite(second) && std::isfinite(third) && std::isfinite(fourth);
}

bool THubbleFinderHelper::GetHubbleNumbersFromString(LStr255 const& text, long& region, long& number,
                                                     long& component) {
  region = 0;
  number = 0;
  component = 1;
  const LStr255 separatorText(kCatalogueSeparators, kSeparatorItem);
  const std::string s = ToStdString(text);
  const std::string separator = ToStdString(separatorText);
  // An empty separator would be found at position 0 of any text, so it is treated as not found.
  const std::size_t at = separator.empty() ? std::string::npos : s.find(separator);
  // A separator that stands only at the very start does not divide the text into parts, so such
  // text takes this branch as well.
  if (at == std::string::npos || (at == 0 && s.find(separator, 1) == std::string::npos)) {
    // Up to four digits alone are taken as a region: "5000" sets region 5000, while "9999" is
    // above kLastRegion and gives 0. The answer is false either way, as there is no star number,
    // so a caller that wants the region must look at it despite the false.
    if (s.size() < 5 && AllDigits(s)) {
      region = PartValue(s);
      if (region > kLastRegion) region = 0;
    }
    return false;
  }
  region = PartValue(s.substr(0, at));
  const std::size_t rest = at + separator.size();
  const std::size_t next = s.find(separator, rest);
  // With "-" as the separator, "1234-567-2" has separators at 4 and 8: the region is 1234, the
  // number is the three characters from 5, and the component starts at 9. Without a second
  // separator the number runs to the end of the text.
  number = PartValue(s.substr(rest, next == std::string::npos ? std::string::npos : next - rest));
  if (next != std::string::npos) {
    const std::size_t third = next + separator.size();
    const std::size_t end = s.find(separator, third);
    // Text after a third separator is ignored. A part that is not a number makes the component 0
    // but does not change the answer.
    component = PartValue(s.substr(third, end == std::string::npos ? std::string::npos : end - third));
  }
  return region != 0 && number != 0;
}

bool THubbleFinderHelper::WriteRegionFile(const std::string& path) {
  // Records are indexed by region number from 1, so one extra record is allotted and record 0
  // stays zero.
  std::vector<unsigned char> bytes(static_cast<std::size_t>((kLastRegion + 1) * kRecordLength), 0);
  auto put = [&](std::size_t at, double value) {
    const float f = static_cast<float>(value);
    UInt32 bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    PutBigEndianU32(&bytes[at], bits);
  };
  for (long region = 1; region <= kLastRegion; ++region) {
    double top = 0, bottom = 0, first = 0, last = 0;
    THubbleStar::BoundsOfHubbleRegion(region, top, bottom, first, last);
    const std::size_t at = static_cast<std::size_t>(region * kRecordLength);
    put(at + 8, top);
    put(at, bottom);
    put(at + 12, first);
    put(at + 4, last);
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close comes first in the expression so that it happens even after a failed write. Its
  // result counts because buffered bytes may only reach the disk then.
  return std::fclose(file) == 0 && written;
}
