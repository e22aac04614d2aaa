/*
 * Builds small star catalogues on disk and works out where each star should be found in them.
 * Stars become tab-separated text sorted by declination, which TTestConverter turns into
 * fixed-length records and then chunks; OpenCatalogue reads the result back. Writer, sorter and
 * decoder share one big-endian layout: id at byte 0, magnitude at 4, right ascension at 8 and
 * declination at 12, both in millionths of a degree. A change to it must be made in all of them.
 */
#include "tests/layers/CatalogueTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TMetaChunkedDI.h"
#include "platform/LException.h"
#include <unistd.h>

namespace fs = std::filesystem;

namespace catalogue_test {

namespace {
}  // namespace

ScratchFolder::ScratchFolder() {
  // The process id keeps parallel test runs apart, the counter the folders within one run: the
  // second folder of process 4711 ends in "4711-2".
  static int counter = 0;
  fPath = (fs::temp_directory_path() / ("corvantis-catalogue-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(++counter)))
              .string();
  fs::create_directories(fPath);
}

ScratchFolder::~ScratchFolder() {
  // With an error code, a failed removal is ignored instead of thrown; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  fs::remove_all(fPath, ignored);
}

TTestConverter::TTestConverter(LStream* source, long estimatedCount, Geometry const& geometry, long padding)
    : TDecOrdered(source, kTestRecord + padding, sizeof(SInt32), estimatedCount), fPadding(padding) {
  InitChunkSize(geometry.raChunks, geometry.strips, kNoMagnitude);
  InitMetaSize(geometry.capStrips, geometry.raPerMeta, geometry.stripsPerMeta);
}

bool TTestConverter::Text2Binary(double boundary, LStr255& line, void* record) {
  // A line holds at most 255 characters, which leaves room for the closing zero that sscanf needs.
  char text[256];
  std::copy(line.ConstTextPtr(), line.ConstTextPtr() + line.Length(), text);
  text[line.Length()] = 0;
  double dec = 0, ra = 0;
  int magnitude = 0;
  long id = 0;
  if (std::sscanf(text, "%lf\t%lf\t%d\t%ld", &dec, &ra, &magnitude, &id) != 4) Throw_(502);
  // The boundary is in radians, the text in degrees: 45 degrees is 0.785, so a boundary of 0.7
  // refuses it. The record is then left untouched.
  if (dec * kRadiansPerDegree >= boundary) return false;
  unsigned char* bytes = static_cast<unsigned char*>(record);
  // Bytes 6 and 7 and the padding are never set below; clearing them makes equal input give equal
  // records.
  std::fill(bytes, bytes + RecordLength(), 0);
  PutBigEndianU32(bytes, static_cast<UInt32>(id));
  PutBigEndianS16(bytes + 4, static_cast<SInt16>(magnitude));
  // Rounding matters because the product can fall just under the whole number. Even 360 degrees,
  // 360000000, fits in 32 signed bits.
  PutBigEndianS32(bytes + 8, static_cast<SInt32>(std::lround(ra * 1e6)));
  PutBigEndianS32(bytes + 12, static_cast<SInt32>(std::lround(dec * 1e6)));
  return true;
}

// Puts the brightest stars, those with the smallest magnitude, first, and keeps equal ones in
// their order. It sorts copies, since writing back overwrites the records in the buffer.
void TTestConverter::SortDecStrip(unsigned char* buffer) {
  const long count = GetRecordCount(buffer);
  const long length = RecordLength();
  std::vector<std::vector<unsigned char>> records;
  for (long i = 0; i < count; ++i) records.emplace_back(GetRecord(buffer, i), GetRecord(buffer, i) + length);
  std::stable_sort(records.begin(), records.end(), [](auto const& a, auto const& b) {
    return GetBigEndianS16(a.data() + 4) < GetBigEndianS16(b.data() + 4);
  });
  for (long i = 0; i < count; ++i) std::copy(records[i].begin(), records[i].end(), GetRecord(buffer, i));
}

// Returns the smallest magnitude written, or kNoMagnitude when no record qualifies.
short TTestConverter::ConvertChunk(QDPoint chunk, ERect const& area) {
  unsigned char* buffer = GetDataForChunk(chunk);
  const long count = GetRecordCount(buffer);
  short brightest = kNoMagnitude;
  for (long i = 0; i < count; ++i) {
    unsigned char* record = GetRecord(buffer, i);
    const double ra = GetBigEndianS32(record + 8) * 1e-6 * kRadiansPerDegree;
    // The left edge belongs to the area and the right one does not, so a star on an edge shared by
    // two chunks is written once. Polar strips are not divided by right ascension and take every
    // star.
    if (!IsPolarStrip(chunk.v) && (ra < area.left || ra >= area.right)) continue;
    const short magnitude = GetBigEndianS16(record + 4);
    if (magnitude > fMagnitudeLimitCode) continue;
    WriteOutput(record, RecordLength());
    brightest = std::min(brightest, magnitude);
  }
  return brightest;
}

// Positions come back rounded to a millionth of a degree: -12.3456789 returns as about -12.345679,
// so compare with a tolerance.
TestStar DecodeTestRecord(unsigned char const* record) {
  return {GetBigEndianS32(record + 12) * 1e-6, GetBigEndianS32(record + 8) * 1e-6, GetBigEndianS16(record + 4),
          static_cast<long>(GetBigEndianU32(record))};
}

std::vector<TestStar> RandomStars(long count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<TestStar> stars;
  for (long i = 0; i < count; ++i) {
    // A uniform sine of the declination spreads stars evenly over the sphere instead of crowding
    // them at the poles: z = 0.5 gives 30 degrees, and half the northern stars lie below that.
    const double z = 2.0 * uniform(random) - 1.0;
    TestStar star;
    star.dec = std::asin(z) / kRadiansPerDegree;
    star.ra = 360.0 * uniform(random);
    star.magnitude = static_cast<int>(-100 + 1300 * uniform(random));
    star.id = i + 1;
    stars.push_back(star);
  }
  return stars;
}

std::string SourceText(std::vector<TestStar> stars) {
  // Text2Binary refuses lines at or past a boundary, so declinations must ascend. The list is
  // taken by value, which leaves the caller's order alone.
  std::stable_sort(stars.begin(), stars.end(), [](TestStar const& a, TestStar const& b) { return a.dec < b.dec; });
  std::string text;
  char line[128];
  for (TestStar const& star : stars) {
    // Field order and tabs must match the sscanf format in Text2Binary.
    std::snprintf(line, sizeof line, "%.6f\t%.6f\t%d\t%ld\n", star.dec, star.ra, star.magnitude, star.id);
    text += line;
  }
  return text;
}

void MakeCatalogue(std::string const& path, std::vector<TestStar> const& stars, Geometry const& geometry,
                   long padding) {
  // The converter owns its source stream; the text outlives it.
  static std::vector<std::string> texts;
  texts.push_back(SourceText(stars));
  std::string& text = texts.back();
  TTestConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())),
                           static_cast<long>(stars.size()), geometry, padding);
  LFile output(path);
  converter.DoConversion(&output);
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<unsigned char> ReadFileBytes(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(std::string const& path, std::vector<unsigned char> const& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<LFileStream> OpenForReading(std::string const& path) {
  auto stream = std::make_unique<LFileStream>(LFile(path));
  stream->OpenDataFork(fsRdPerm);
  stream->SetMarker(0, streamFrom_Start);
  return stream;
}

std::unique_ptr<TMetaChunkedDI> OpenCatalogue(std::string const& path, bool allowMapping) {
  std::unique_ptr<LFileStream> stream = OpenForReading(path);
  // The unique_ptr keeps the stream until the interface is built, so an exception before then
  // still frees it.
  MetaChunkedHeader header(stream.get());
  auto di = std::make_unique<TMetaChunkedDI>(stream.get(), &header, allowMapping);
  stream.release();  // the interface owns it now
  return di;
}

void ChunkOf(TestStar const& star, long raChunks, long strips, long& ra, long& strip) {
  // Rounded as the file stores it, so that a star close to an edge is looked for on the side where
  // its record lies.
  const double dec = std::round(star.dec * 1e6) * 1e-6 * kRadiansPerDegree;
  const double longitude = std::round(star.ra * 1e6) * 1e-6 * kRadiansPerDegree;
  // The converter's strips: strip s holds declinations below its northern edge pi/2 - s pi / strips.
  strip = 0;
  while (strip < strips - 1 && dec < kPi / 2.0 - (strip + 1) * kPi / strips) ++strip;
  // With 8 chunks of 45 degrees, 200 degrees gives 4.44 and so chunk 4.
  ra = static_cast<long>(longitude / (2.0 * kPi / raChunks));
  // A right ascension just under 360 can round up to 360, which would give an index one past the
  // last chunk.
  if (ra >= raChunks) ra = raChunks - 1;
  // The first and last strips are the polar ones, each a single chunk, in keeping with
  // ConvertChunk.
  if (strip == 0 || strip == strips - 1) ra = 0;
}

}  // namespace catalogue_test
