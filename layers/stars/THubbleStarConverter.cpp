/*
 * Turns a declination-sorted text catalogue into chunks of fixed-length binary star records.
 * Text2Binary packs one line at a time into a strip buffer until a line reaches the strip's
 * northern boundary. SortDecStrip then orders that buffer by right-ascension column and
 * brightness, and ConvertChunk relies on this order when it copies out one chunk. ConvertChunk
 * also keeps the running star count and faintest magnitude, and SetupHeader stores the latter, so
 * the header is complete only after the chunks are converted.
 */
#include "layers/stars/THubbleStarConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <vector>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/stars/ConverterFields.h"
#include "layers/stars/HubbleHeader.h"
#include "layers/stars/THubbleStar.h"
#include "platform/LException.h"

namespace {

constexpr long kRecord = THubbleStar::kLength;

using converterfields::ParseDouble;
using converterfields::SplitFields;

// The whole text must be a number: "12" passes, while "12a", " 12" and "+12" fail. On failure
// value may already have changed, so callers must not use it.
bool ParseLong(std::string_view text, long& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The column of a record among the RA chunks, as the Hipparcos/Tycho converter places its
// records (the first 12 bytes are the same direction words).
long ColumnOf(unsigned char const* record, long raChunks) {
  TCartesian direction;
  THubbleStar::At(record).GetXYZFloat(direction);
  // With 360 chunks, a right ascension of 90.5 degrees gives 90.5 and truncates to column 90. The
  // clamp keeps a result rounded up to raChunks inside the last column.
  const long column = static_cast<long>(FullArcTan(direction.y, direction.x) * raChunks / (2.0 * kPi));
  return std::clamp(column, 0L, raChunks - 1);
}

bool Brighter(unsigned char const* a, unsigned char const* b) {
  return THubbleStar::At(a).GetMagnitudeCode() < THubbleStar::At(b).GetMagnitudeCode();
}

}  // namespace

THubbleStarConverter::THubbleStarConverter(LStream* source, long estimatedCount, Geometry const& geometry)
    : TDecOrdered(source, kRecord, sizeof(SInt32), estimatedCount) {
  InitChunkSize(geometry.raChunks, geometry.strips, kNoMagnitude);
  InitMetaSize(geometry.capStrips, geometry.raPerMeta, geometry.stripsPerMeta);
  SetShowProgress(false);
}

THubbleStarConverter::~THubbleStarConverter() = default;

// Returns false, with the record untouched, for a star at or north of the boundary (radians). Only
// the declination is checked by then; the other fields are not parsed on that call.
bool THubbleStarConverter::Text2Binary(double boundary, LStr255& line, void* recordBytes) {
  const std::vector<std::string_view> fields = SplitFields(line);
  double dec = 0.0, ra = 0.0, magnitude = 0.0;
  long kind = 0, number = 0;
  if (fields.empty() || !ParseDouble(fields[0], dec) || dec < -90.0000001 || dec > 90.0000001) {
    std::fprintf(stderr, "Guide-star source line %ld: no declination\n", fLineNumber);
    Throw_(kBadLineErr);
  }
  if (dec * kRadiansPerDegree >= boundary) return false;
  // The upper limits are those of the packed word: 15 fills four bits and 0x3FFF fills fourteen.
  if (fields.size() < 5 || !ParseDouble(fields[1], ra) || !ParseDouble(fields[2], magnitude) ||
      !ParseLong(fields[3], kind) || !ParseLong(fields[4], number) || kind < 0 || kind > 15 || number < 1 ||
      number > 0x3FFF) {
    std::fprintf(stderr, "Guide-star source line %ld: five readable fields expected\n", fLineNumber);
    Throw_(kBadLineErr);
  }
  THubbleStar& star = THubbleStar::At(recordBytes);
  const double cosDec = std::cos(dec * kRadiansPerDegree);
  star.SetXYZ(TCartesian(cosDec * std::cos(ra * kRadiansPerDegree), cosDec * std::sin(ra * kRadiansPerDegree), std::sin(dec * kRadiansPerDegree)));
  // The magnitude code takes the low 10 bits, the class bits 10 to 13 and the number bits 14 to
  // 27. Class 1 and number 5 add 1024 + 81920 = 82944 to the code, which must stay below 1024 to
  // keep out of the class bits.
  star.SetPackedWord(THubbleStar::CodeFromMagnitude(std::lround(magnitude * 100.0)) |
                     (static_cast<UInt32>(kind) << 10) | (static_cast<UInt32>(number) << 14));
  return true;
}

void THubbleStarConverter::SortDecStrip(unsigned char* buffer) {
  const long count = GetRecordCount(buffer);
  if (count < 2) return;
  std::vector<long> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0L);
  // Columns 5, 3, 5 with magnitude codes 200, 400, 100 give the order 1, 2, 0. Full ties keep
  // their source order.
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    const long ca = ColumnOf(GetRecord(buffer, a), fRAChunks), cb = ColumnOf(GetRecord(buffer, b), fRAChunks);
    if (ca != cb) return ca < cb;
    return Brighter(GetRecord(buffer, a), GetRecord(buffer, b));
  });
  // Gathering into a second buffer is needed because copying in place would overwrite records not
  // yet moved.
  std::vector<unsigned char> sorted(static_cast<std::size_t>(count * kRecord));
  for (long i = 0; i < count; ++i)
    std::copy_n(GetRecord(buffer, order[static_cast<std::size_t>(i)]), kRecord, sorted.data() + i * kRecord);
  std::copy(sorted.begin(), sorted.end(), GetRecord(buffer, 0));
}

short THubbleStarConverter::ConvertChunk(QDPoint chunk, ERect const&) {
  unsigned char* buffer = GetDataForChunk(chunk);
  const long count = GetRecordCount(buffer);
  std::vector<long> picked;
  // A polar strip is taken whole, whatever chunk.h is, so its records need a sort by brightness
  // alone across all columns.
  if (IsPolarStrip(chunk.v)) {
    for (long i = 0; i < count; ++i) picked.push_back(i);
    std::stable_sort(picked.begin(), picked.end(),
                     [&](long a, long b) { return Brighter(GetRecord(buffer, a), GetRecord(buffer, b)); });
  } else {
    for (long i = 0; i < count; ++i)
      if (ColumnOf(GetRecord(buffer, i), fRAChunks) == chunk.h) picked.push_back(i);
  }
  std::vector<unsigned char> records;
  short brightest = kNoMagnitude;
  for (long i : picked) {
    unsigned char const* bytes = GetRecord(buffer, i);
    const SInt16 magnitude = THubbleStar::At(bytes).GetMagnitude();
    // A star exactly at the limit is kept; a dropped one counts in neither the total nor the
    // faintest magnitude.
    if (magnitude > fMagnitudeLimitCode) continue;
    records.insert(records.end(), bytes, bytes + kRecord);
    brightest = std::min<short>(brightest, magnitude);
    fFaintestWritten = std::max(fFaintestWritten, magnitude);
    ++fStarsWritten;
  }
  // With nothing picked, nothing is written and the result stays kNoMagnitude.
  if (!records.empty()) WriteOutput(records.data(), static_cast<long>(records.size()));
  return brightest;
}

ChunkedHeader* THubbleStarConverter::HeaderConstructor() { return new HubbleHeader; }

void THubbleStarConverter::SetupHeader() {
  TDecOrdered::SetupHeader();
  // The cast is unchecked and holds because HeaderConstructor makes a HubbleHeader.
  auto* header = static_cast<HubbleHeader*>(fHeader.get());
  header->fFileType = HubbleHeader::kFileType;
  header->SetName(LStr255("Guide Stars"));
  // The starting value -32768 means no star was written, and the header then keeps the value it
  // had.
  if (fFaintestWritten > -32768) header->fDimmestMagnitude = fFaintestWritten;
}
