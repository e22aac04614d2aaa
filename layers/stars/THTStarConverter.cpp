/*
 * Turns text lines of stars sorted by declination into 28-byte records grouped by sky chunk.
 * Text2Binary parses a line into a record and hands a named star's text to the auxiliary store.
 * SortDecStrip orders a strip by RA column and brightness, and outside the polar strips
 * ConvertChunk finds a column's run in it by binary search, so the sort must come first.
 * ConvertChunk also copies stars with a known parallax or high proper motion into two blocks in
 * memory, which SetupHeader appends to the output once the chunks are done.
 */
#include "layers/stars/THTStarConverter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/stars/ConverterFields.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"

namespace {

constexpr long kRecord = THTStar::kLength;
constexpr short kConstellationAbbreviations = 10055;
constexpr int kConstellations = 88;
constexpr int kConstellationBase = 99;  // the character of constellation i is 99 + i
constexpr long kFields = 13;            // the numeric fields every line has
constexpr long kTrailerLength = 8;

using converterfields::ParseDouble;
using converterfields::SplitFields;

// An empty field counts as 0, meaning none. Text that is not wholly a number, such as "12a", or
// that overflows gives -1, which the range checks in Text2Binary reject.
long ParseLong(std::string_view text) {
  if (text.empty()) return 0;
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

LStr255 Field(std::vector<std::string_view> const& fields, std::size_t index) {
  if (index >= fields.size()) return LStr255();
  const std::string_view text = fields[index];
  return LStr255(text.data(), static_cast<UInt8>(std::min<std::size_t>(text.size(), 255)));
}

// The lower limit is -32767 because -32768 is kUnknownBV: a clamped B-V must not turn into an
// unknown one.
SInt16 Clamp16(double value) {
  return static_cast<SInt16>(std::clamp(std::lround(value), -32767L, 32767L));
}

}  // namespace

// The split is kept in mas a year for the header and in raw units for GetProperMotionSum: 100
// becomes 250. Cutting off the fraction changes no result for a positive split, as a whole sum
// exceeds 250.7 exactly when it exceeds 250.
THTStarConverter::THTStarConverter(LStream* source, long estimatedCount, double knownParallax,
                                   double properMotionSplit, Geometry const& geometry)
    : TDecOrdered(source, kRecord, sizeof(SInt32), estimatedCount),
      fKnownParallax(knownParallax),
      fProperMotionSplit(properMotionSplit),
      fSplitRaw(static_cast<long>(properMotionSplit * 2.5)) {
  InitChunkSize(geometry.raChunks, geometry.strips, kNoMagnitude);
  InitMetaSize(geometry.capStrips, geometry.raPerMeta, geometry.stripsPerMeta);
  SetShowProgress(false);
  for (int i = 1; i <= kConstellations; ++i) fConstellations.emplace_back(kConstellationAbbreviations, i);
}

THTStarConverter::~THTStarConverter() = default;

// Item 1 of the string list gives 100 and item 88 gives 187. The comparison is byte for byte, so
// case matters; on 0 Text2Binary leaves the character out.
unsigned char THTStarConverter::ConstellationCode(LStr255 const& abbreviation) const {
  if (abbreviation.Length() == 0) return 0;
  for (std::size_t i = 0; i < fConstellations.size(); ++i) {
    const LStr255& known = fConstellations[i];
    if (known.Length() == abbreviation.Length() &&
        std::equal(known.ConstTextPtr(), known.ConstTextPtr() + known.Length(), abbreviation.ConstTextPtr())) {
      return static_cast<unsigned char>(kConstellationBase + i + 1);
    }
  }
  return 0;
}

// With 120 columns, 46.5 degrees scales to 15.5 and falls in column 15. The sort and the search
// both use this function, so they agree on a star's column.
long THTStarConverter::ColumnOf(unsigned char const* record, long raChunks) {
  TCartesian direction;
  THTStar::At(record).GetXYZFloat(direction);
  // As the chunkers place a direction: a longitude a rounding below 2 pi stays in the last column.
  long column = static_cast<long>(FullArcTan(direction.y, direction.x) * raChunks / (2.0 * kPi));
  return std::clamp(column, 0L, raChunks - 1);
}

// `boundary` is in radians, the line's angles in degrees. Declination is tested alone first, so a
// line for a later strip is turned away before the record or the auxiliary data is touched.
bool THTStarConverter::Text2Binary(double boundary, LStr255& line, void* recordBytes) {
  const std::vector<std::string_view> fields = SplitFields(line);
  double dec = 0.0;
  if (fields.empty() || !ParseDouble(fields[0], dec) || dec < -90.0000001 || dec > 90.0000001) {
    std::fprintf(stderr, "Star source line %ld: no declination\n", fLineNumber);
    Throw_(kBadLineErr);
  }
  // A star on the boundary or north of it belongs to a strip further north: nothing is kept.
  if (dec * kRadiansPerDegree >= boundary) return false;

  double ra = 0.0, magnitude = 0.0, bv = 0.0, parallax = 0.0, pmRA = 0.0, pmDec = 0.0;
  if (static_cast<long>(fields.size()) < kFields || !ParseDouble(fields[1], ra) ||
      !ParseDouble(fields[2], magnitude) || !ParseDouble(fields[5], pmRA) || !ParseDouble(fields[6], pmDec)) {
    std::fprintf(stderr, "Star source line %ld: fewer than %ld readable fields\n", fLineNumber, kFields);
    Throw_(kBadLineErr);
  }
  const bool bvKnown = ParseDouble(fields[3], bv);
  if (!ParseDouble(fields[4], parallax)) parallax = 0.0;
  const long hip = ParseLong(fields[7]);
  const long tyc1 = ParseLong(fields[8]);
  const long tyc2 = ParseLong(fields[9]);
  const long tyc3 = ParseLong(fields[10]);
  const long variability = ParseLong(fields[11]);
  const long multiplicity = ParseLong(fields[12]);
  // The upper limits of the catalogue numbers follow the fields filled below: 17 bits for HIP, 14
  // for TYC1 and TYC2, one trailer byte for TYC3. A larger value would spill into neighbouring
  // bits.
  if (hip < 0 || hip > 0x1FFFF || tyc1 < 0 || tyc1 > 0x3FFF || tyc2 < 0 || tyc2 > 0x3FFF || tyc3 < 0 || tyc3 > 255 ||
      variability < 0 || variability > 3 || multiplicity < 0 || multiplicity > 2) {
    std::fprintf(stderr, "Star source line %ld: a catalogue number or class out of range\n", fLineNumber);
    Throw_(kBadLineErr);
  }

  THTStar& star = THTStar::At(recordBytes);
  const double cosDec = std::cos(dec * kRadiansPerDegree);
  star.SetXYZ(TCartesian(cosDec * std::cos(ra * kRadiansPerDegree), cosDec * std::sin(ra * kRadiansPerDegree), std::sin(dec * kRadiansPerDegree)));
  // Multiplicity 1 sets bit 13 alone, 2 sets bits 13 and 10. Variability 1, multiplicity 2 and
  // TYC2 5 add 0x800, 0x2400 and 0x14000 to the magnitude code, together 0x16C00.
  UInt32 packed = THubbleStar::CodeFromMagnitude(std::lround(magnitude * 100.0));
  if (multiplicity == 2) packed |= THTStar::kSecondMultiplicityBit;
  packed |= static_cast<UInt32>(variability) << 11;
  if (multiplicity != 0) packed |= THTStar::kMultipleBit;
  packed |= static_cast<UInt32>(tyc2) << 14;
  star.SetPackedWord(packed);

  UInt16 flags = 0;
  // 7.5 mas becomes 150 raw; above 819.15 mas the value is held at the 14-bit limit, clear of the
  // flag bits. The known bit needs a non-zero raw value, since distance is found by dividing by
  // it: 0.02 mas rounds to 0.
  if (parallax > 0.0) {
    flags = static_cast<UInt16>(std::min(std::lround(parallax / THTStar::kParallaxUnit), long(THTStar::kParallaxMask)));
    if (parallax >= fKnownParallax && flags != 0) flags |= THTStar::kParallaxKnownBit;
  }
  star.SetBVWord(bvKnown ? Clamp16(bv * 1000.0) : THTStar::kUnknownBV);
  star.SetProperMotion(Clamp16(pmRA / THTStar::kProperMotionUnit), Clamp16(pmDec / THTStar::kProperMotionUnit));
  fMaximumProperMotion = std::max(fMaximumProperMotion, std::hypot(pmRA, pmDec));

  const UInt32 numbers = static_cast<UInt32>(tyc1) | (static_cast<UInt32>(hip) << 14);
  LStr255 proper = Field(fields, 13), bayer = Field(fields, 14), flamsteed = Field(fields, 15),
          constellation = Field(fields, 16);
  if (proper.Length() == 0 && bayer.Length() == 0 && flamsteed.Length() == 0) {
    star.SetCatalogueWord(numbers | (tyc3 == 2 ? 0x80000000u : 0u));
  } else {
    // The fields, a tab, then the 8-byte trailer with the catalogue numbers.
    LStr255 text;
    const unsigned char code = ConstellationCode(constellation);
    // The text must fit in 255 bytes, and the proper name is what gives way. A one-byte Bayer
    // code, a two-digit Flamsteed number and a constellation make `fixed` 1 + 2 + 1 + 4 + 8 = 16,
    // leaving 239 bytes for the name.
    const long fixed = bayer.Length() + flamsteed.Length() + (code != 0 ? 1 : 0) + 4 + kTrailerLength;
    if (proper.Length() + fixed > 255) proper.Assign(proper, 1, static_cast<UInt8>(std::max(0L, 255 - fixed)));
    text.Append(proper);
    text.Append('\t');
    text.Append(bayer);
    text.Append('\t');
    text.Append(flamsteed);
    text.Append('\t');
    if (code != 0) text.Append(code);
    text.Append('\t');
    unsigned char trailer[kTrailerLength] = {};
    PutBigEndianU32(trailer, numbers);
    trailer[7] = static_cast<unsigned char>(tyc3);
    text.Append(trailer, kTrailerLength);
    long locator = kNoLocator;
    AddAuxRecord(text, locator);
    // The locator takes the place of the catalogue numbers, which is why the trailer carries them.
    // Without a locator the star is stored like an unnamed one.
    if (locator != kNoLocator) {
      flags |= THTStar::kAuxRecordBit;
      star.SetCatalogueWord(static_cast<UInt32>(locator));
    } else {
      star.SetCatalogueWord(numbers | (tyc3 == 2 ? 0x80000000u : 0u));
    }
  }
  // Written last because the auxiliary bit is settled only after AddAuxRecord.
  star.SetFlagsAndParallax(flags);
  return true;
}

// Sorts indices, then copies the records back through a second buffer, relying on them lying end
// to end in the strip. Columns are computed once beforehand to keep the arctangent out of the
// comparisons.
void THTStarConverter::SortDecStrip(unsigned char* buffer) {
  // By column, and within a column brightest first, so that a chunk's stars are one run.
  const long count = GetRecordCount(buffer);
  if (count < 2) return;
  std::vector<long> columns(static_cast<std::size_t>(count));
  std::vector<long> order(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) columns[static_cast<std::size_t>(i)] = ColumnOf(GetRecord(buffer, i), fRAChunks);
  std::iota(order.begin(), order.end(), 0L);
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    const long ca = columns[static_cast<std::size_t>(a)], cb = columns[static_cast<std::size_t>(b)];
    if (ca != cb) return ca < cb;
    return THTStar::At(GetRecord(buffer, a)).GetMagnitudeCode() < THTStar::At(GetRecord(buffer, b)).GetMagnitudeCode();
  });
  std::vector<unsigned char> sorted(static_cast<std::size_t>(count * kRecord));
  for (long i = 0; i < count; ++i) {
    std::copy_n(GetRecord(buffer, order[static_cast<std::size_t>(i)]), kRecord, sorted.data() + i * kRecord);
  }
  std::copy(sorted.begin(), sorted.end(), GetRecord(buffer, 0));
}

// Answers the magnitude of the brightest star written, or kNoMagnitude when none was. Stars are
// picked by index, so the strip buffer keeps its order.
short THTStarConverter::ConvertChunk(QDPoint chunk, ERect const&) {
  unsigned char* buffer = GetDataForChunk(chunk);
  const long count = GetRecordCount(buffer);
  long first = 0, last = count;
  std::vector<long> picked;
  if (IsPolarStrip(chunk.v)) {
    // Every star of a polar strip lies in its chunk 0, brightest first.
    for (long i = 0; i < count; ++i) picked.push_back(i);
    std::stable_sort(picked.begin(), picked.end(), [&](long a, long b) {
      return THTStar::At(GetRecord(buffer, a)).GetMagnitudeCode() < THTStar::At(GetRecord(buffer, b)).GetMagnitudeCode();
    });
  } else {
    // The run of the chunk's column in the sorted strip.
    auto columnAt = [&](long i) { return ColumnOf(GetRecord(buffer, i), fRAChunks); };
    // Finds the first index whose column is at least chunk.h, then the first whose column is
    // beyond it. For columns 3 3 5 5 5 8, chunk 5 gives 2 and 5, so stars 2 to 4 are picked; chunk
    // 4 gives 2 twice and stays empty.
    long lo = 0, hi = count;
    while (lo < hi) {
      const long mid = (lo + hi) / 2;
      if (columnAt(mid) < chunk.h) lo = mid + 1; else hi = mid;
    }
    first = lo;
    hi = count;
    while (lo < hi) {
      const long mid = (lo + hi) / 2;
      if (columnAt(mid) <= chunk.h) lo = mid + 1; else hi = mid;
    }
    last = lo;
    for (long i = first; i < last; ++i) picked.push_back(i);
  }

  std::vector<unsigned char> records;
  records.reserve(picked.size() * kRecord);
  short brightest = kNoMagnitude;
  for (long i : picked) {
    unsigned char const* bytes = GetRecord(buffer, i);
    const THTStar& star = THTStar::At(bytes);
    const SInt16 magnitude = star.GetMagnitude();
    if (magnitude > fMagnitudeLimitCode) continue;
    // Taken before the record is added, so it is this star's byte offset among the stars kept;
    // those beyond the magnitude limit take no room.
    const long offsetInChunk = static_cast<long>(records.size());
    records.insert(records.end(), bytes, bytes + kRecord);
    if (star.HasAuxRecord()) UpdateLocator(static_cast<long>(star.GetCatalogueWord()), offsetInChunk, chunk.h, chunk.v);
    if (star.IsParallaxKnown()) f3DBlock.insert(f3DBlock.end(), bytes, bytes + kRecord);
    if (star.GetProperMotionSum() > fSplitRaw) fHighProperMotionBlock.insert(fHighProperMotionBlock.end(), bytes, bytes + kRecord);
    brightest = std::min<short>(brightest, magnitude);
    fFaintestWritten = std::max(fFaintestWritten, magnitude);
    ++fStarsWritten;
  }
  if (!records.empty()) WriteOutput(records.data(), static_cast<long>(records.size()));
  return brightest;
}

ChunkedHeader* THTStarConverter::HeaderConstructor() { return new THTHeader; }

// The block was gathered chunk by chunk, so it is in brightness order only within a chunk's share
// and needs sorting as a whole. An empty block writes nothing and answers 0.
long THTStarConverter::WriteStarBlock(std::vector<unsigned char>& block) {
  const long count = static_cast<long>(block.size()) / kRecord;
  std::vector<long> order(static_cast<std::size_t>(count));
  std::iota(order.begin(), order.end(), 0L);
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    return THTStar::At(block.data() + a * kRecord).GetMagnitudeCode() <
           THTStar::At(block.data() + b * kRecord).GetMagnitudeCode();
  });
  std::vector<unsigned char> sorted(block.size());
  for (long i = 0; i < count; ++i) {
    std::copy_n(block.data() + order[static_cast<std::size_t>(i)] * kRecord, kRecord, sorted.data() + i * kRecord);
  }
  if (!sorted.empty()) WriteOutput(sorted.data(), static_cast<long>(sorted.size()));
  return static_cast<long>(sorted.size());
}

// The order matters: the base call writes the auxiliary block, and each later offset is read from
// OutputPosition just before its own block is written.
void THTStarConverter::SetupHeader() {
  TDecOrdered::SetupHeader();  // writes the auxiliary block after the indexes
  auto* header = static_cast<THTHeader*>(fHeader.get());
  header->fFileType = THTHeader::kFileType;
  header->SetName(LStr255("Hipparcos Tycho Stars"));
  // -32768 means that no star was written; the header then keeps the value it had.
  if (fFaintestWritten > -32768) header->fDimmestMagnitude = fFaintestWritten;
  header->fAuxSize = static_cast<SInt32>(fAuxSize);
  header->fAuxOffset = static_cast<SInt32>(fAuxOffset);
  header->f3DOffset = static_cast<SInt32>(OutputPosition());
  header->f3DSize = static_cast<SInt32>(WriteStarBlock(f3DBlock));
  header->fHighProperMotionOffset = static_cast<SInt32>(OutputPosition());
  header->fHighProperMotionSize = static_cast<SInt32>(WriteStarBlock(fHighProperMotionBlock));
  // Carried values: the faintest star of the 3D block and the smallest known parallax.
  SInt16 faintest3D = 0;
  for (std::size_t i = 0; i < f3DBlock.size(); i += kRecord) {
    faintest3D = std::max(faintest3D, THTStar::At(f3DBlock.data() + i).GetMagnitude());
  }
  // Converts hundredths to magnitudes, so 1150 becomes 11.5. The search starts at 0, which is also
  // the result for an empty block.
  header->fMagnitudeValue = faintest3D * 0.01;
  header->fParallaxValue = fKnownParallax;
  header->fProperMotionSplit = fProperMotionSplit;
  header->fMaximumProperMotion = fMaximumProperMotion;
}
