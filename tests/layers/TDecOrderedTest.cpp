// The catalogue converters: the declination-ordered reader, the meta-chunked order of
// writing, the indexes and headers they write, and the errors they stop with.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TConversionProgress.h"
#include "layers/TMetaChunkedDI.h"
#include "platform/LException.h"
#include "tests/layers/CatalogueTestFixture.h"

using namespace catalogue_test;

namespace {

// The stream lives only inside this call, so the returned header has to carry its own values: the
// tests read its fields after the stream is gone.
MetaChunkedHeader HeaderOf(std::string const& path) {
  auto stream = OpenForReading(path);
  return MetaChunkedHeader(stream.get());
}

// Runs a whole conversion for the code it stops with. An answer of 0 means that no LException
// came; an exception of another type passes through to the test, so it cannot be mistaken for a
// code.
ExceptionCode ConversionError(std::string const& path, std::vector<TestStar> const& stars, Geometry const& geometry,
                              long padding = 0) {
  try {
    MakeCatalogue(path, stars, geometry, padding);
  } catch (LException const& e) {
    return e.GetErrorCode();
  }
  return 0;
}

TEST(TMetaChunkedConverter, WritesTheHeaderAndIndexesOfItsGeometry) {
  ScratchFolder folder;
  const std::vector<TestStar> stars = RandomStars(800, 11);
  // The geometry reads as 24 RA chunks, 36 strips, caps of 3 strips, and meta chunks of 4 RA
  // chunks by 2 strips. Between the caps lie 24 / 4 = 6 meta columns and (36 - 2 x 3) / 2 = 15
  // meta rows, as checked below.
  MakeCatalogue(folder.Path("c.cvdata"), stars, {24, 36, 3, 4, 2});
  const MetaChunkedHeader header = HeaderOf(folder.Path("c.cvdata"));
  EXPECT_EQ(header.fFileType, 0);
  EXPECT_EQ(header.fIndexFormat, 2000);
  EXPECT_EQ(header.fDecStrips, 36);
  EXPECT_EQ(header.fRAChunks, 24);
  EXPECT_EQ(header.fIndexSize, 36 * 24 * 8);
  EXPECT_EQ(header.fMetaRows, 15);
  EXPECT_EQ(header.fMetaColumns, 6);
  EXPECT_EQ(header.fMetaIndexSize, 1472);  // 2 + 15 x 6 entries of 16 bytes
  EXPECT_EQ(header.fCapStrips, 3);
  EXPECT_EQ(header.fDimmestMagnitude, 32767);  // the converter's limit: none
  // Smaller numbers are brighter, so the search starts at the largest short and lets the stars
  // lower it.
  int brightest = 32767;
  for (TestStar const& star : stars) brightest = std::min(brightest, star.magnitude);
  // The header holds the brightest chunk magnitude, as the chunk index stores it (4 c - 400).
  EXPECT_EQ(header.fBrightestMagnitude, brightest);
  LStr255 name;
  header.GetName(name);
  EXPECT_EQ(name, LStr255("Meta Data"));

  // The meta index: byte 4 is 1 and the blocks follow one another from the south cap.
  const std::vector<unsigned char> bytes = ReadFileBytes(folder.Path("c.cvdata"));
  unsigned char const* meta = bytes.data() + header.fMetaIndexOffset;
  EXPECT_EQ(meta[4], 1);
  // A meta index entry keeps its block's offset at byte 6 and its length at byte 10. Entry 0 is
  // the north cap and entry 1, 16 bytes on, the south cap.
  const long southCap = GetBigEndianS32(meta + 16 + 6);
  const long northCap = GetBigEndianS32(meta + 6);
  EXPECT_EQ(southCap, MetaChunkedHeader::kLength);
  // The north cap is the last block of star records: its offset plus its length is where the chunk
  // index begins.
  EXPECT_EQ(northCap + static_cast<long>(GetBigEndianU32(meta + 10)), header.fIndexOffset);
}

TEST(TMetaChunkedConverter, AnEmptyChunkGetsAnEmptyEntryAndCapsOfNoStripsAreEmpty) {
  ScratchFolder folder;
  // Two stars near the equator; everything else is empty.
  MakeCatalogue(folder.Path("c.cvdata"), {{1.0, 10.0, 300, 1}, {-1.0, 200.0, 400, 2}}, {12, 10, 0, 4, 2});
  const MetaChunkedHeader header = HeaderOf(folder.Path("c.cvdata"));
  const std::vector<unsigned char> bytes = ReadFileBytes(folder.Path("c.cvdata"));
  // Chunk index entry of (ra 0, strip 0): a code of 0 and no bytes.
  EXPECT_EQ(GetBigEndianU32(bytes.data() + header.fIndexOffset), 0u);
  // Without cap strips both cap entries have no length.
  unsigned char const* meta = bytes.data() + header.fMetaIndexOffset;
  EXPECT_EQ(GetBigEndianU32(meta + 10), 0u);
  EXPECT_EQ(GetBigEndianU32(meta + 16 + 10), 0u);
  // The star at RA 10 degrees, Dec +1: strip 4 (the equator is the edge of strips 4 and 5), chunk 0.
  const long entry = 0 * 10 + 4;
  // The index runs strip by strip within an RA chunk, so an entry is ra x 10 + strip, at 8 bytes
  // apiece. Dec +1 gives strip (90 - 1) / 18 = 4, counted from the north, and RA 10 lies in the
  // first 30 degrees: entry 4, byte 32.
  const UInt32 word = GetBigEndianU32(bytes.data() + header.fIndexOffset + entry * 8);
  // The low 22 bits of the word are the chunk's length in bytes, the upper 10 its magnitude code,
  // here 700 / 4 = 175.
  EXPECT_EQ(word & 0x3FFFFF, static_cast<UInt32>(kTestRecord));
  EXPECT_EQ(static_cast<long>(word >> 22), (300 + 400) / 4);
}

TEST(TMetaChunkedConverter, APolarStripKeepsAllItsStarsInChunkZero) {
  ScratchFolder folder;
  std::vector<TestStar> stars;
  // One star falls into each of the 12 RA chunks of 30 degrees, so a converter that split the
  // polar strip by RA would leave a single record in chunk 0.
  for (int i = 0; i < 12; ++i) stars.push_back({89.5, i * 30.0 + 1.0, 500 + i, i + 1});
  for (bool caps : {true, false}) {
    const Geometry geometry{12, 10, caps ? 2 : 0, 4, 2};
    MakeCatalogue(folder.Path("c.cvdata"), stars, geometry);
    // The reader is destroyed at the end of the pass, before the next pass writes to the same
    // path.
    std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"));
    long offset = 0, length = 0;
    short magnitude = 0;
    di->GetChunkInfo(0, 0, nullptr, offset, length, magnitude);
    EXPECT_EQ(length, 12 * kTestRecord) << (caps ? "caps" : "no caps");
    if (!caps) {
      // The star at RA 151 would belong here by its RA alone; it is in chunk 0 instead.
      di->GetChunkInfo(5, 0, nullptr, offset, length, magnitude);  // another chunk of the strip
      EXPECT_EQ(length, 0);
    }
  }
}

TEST(TDecOrdered, AStripWithMoreStarsThanItsBufferGrowsTheBuffer) {
  ScratchFolder folder;
  // 3000 stars in one strip, with an estimate that sizes the buffers for 400.
  std::vector<TestStar> stars = RandomStars(3000, 21);
  // Squeezes declinations from -90..90 into 40..50. Strips are 18 degrees high, and strip 2 spans
  // 54 down to 36, so it receives the lot.
  for (TestStar& star : stars) star.dec = 40.0 + (star.dec + 90.0) / 180.0 * 10.0;
  std::string text = SourceText(stars);
  TTestConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())), 1, {12, 10, 1, 4, 2});
  // Has to be read before the conversion, while the capacity still is the one the estimate of 1
  // star gave.
  EXPECT_EQ(converter.GetStripCapacity(), 400);
  LFile output(folder.Path("c.cvdata"));
  converter.DoConversion(&output);
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"));
  long total = 0;
  for (long ra = 0; ra < 12; ++ra) {
    // Strips 0 and 9 are the caps of one strip; the stars are far from both, so the strips between
    // them account for the full 3000.
    for (long strip = 1; strip < 9; ++strip) {
      long offset = 0, length = 0;
      short magnitude = 0;
      di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      total += length / kTestRecord;
    }
  }
  EXPECT_EQ(total, 3000);
}

TEST(TDecOrdered, StopsWithAnErrorWhereTheFileCannotBeMade) {
  ScratchFolder folder;
  const std::vector<TestStar> few = RandomStars(50, 1);
  // More strips per meta chunk than the strip buffers hold.
  EXPECT_EQ(ConversionError(folder.Path("a.cvdata"), few, {12, 64, 1, 4, 31}), 521);
  // Meta chunks larger than the grid.
  EXPECT_EQ(ConversionError(folder.Path("b.cvdata"), few, {12, 10, 6, 4, 2}), 521);
  // An output file that cannot be made.
  std::ofstream(folder.Path("plain")) << "x";
  // "plain" has just been written as an ordinary file, so no file can be made beneath it.
  EXPECT_EQ(ConversionError(folder.Path("plain/c.cvdata"), few, {12, 10, 1, 4, 2}), 523);
  // A chunk longer than an index entry can say (22 bits of length): 1100 records of 4112 bytes.
  std::vector<TestStar> crowded;
  // Dec -89.9 is in the south polar strip, where the differing RAs still share one chunk. Its 1100
  // x 4112 = 4523200 bytes exceed the 4194303 that 22 bits can hold; 1020 records would still fit.
  for (int i = 0; i < 1100; ++i) crowded.push_back({-89.9, i * 0.3, 500, i + 1});
  EXPECT_EQ(ConversionError(folder.Path("d.cvdata"), crowded, {12, 10, 1, 4, 2}, 4096), 521);
}

// Lets the conversion start and asks for the cancel once more than 30 steps are done, so that the
// stop comes in the middle of the work.
class CancellingProgress : public TConversionProgress {
 public:
  void Setup(long total) override { fTotal = total; }
  void SetCaption(LStr255 const&) override {}
  void Advance(long steps) override { fDone += steps; }
  void Hide() override {}
  void Show() override {}
  bool Cancelled() override { return fDone > 30; }
  long fTotal = 0;
  long fDone = 0;
};

TEST(TDecOrdered, ACancelFromTheProgressStopsWithTheUsersCancel) {
  ScratchFolder folder;
  std::string text = SourceText(RandomStars(500, 2));
  TTestConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())), 500, {12, 10, 1, 4, 2});
  CancellingProgress progress;
  converter.SetProgress(&progress);
  LFile output(folder.Path("c.cvdata"));
  try {
    converter.DoConversion(&output);
    // Reached when DoConversion returns normally; without this line a cancel that was ignored
    // would pass the code check unseen.
    ADD_FAILURE() << "not cancelled";
  } catch (LException const& e) {
    EXPECT_EQ(e.GetErrorCode(), 520);
  }
  // 8 strips between the caps times 12 RA chunks, plus one step for either cap: 98, well above the
  // 30 at which the cancel begins.
  EXPECT_EQ(progress.fTotal, (10 - 2) * 12 + 2);
}

LStr255 gAlertText, gAlertExplanation;
// Starts at a value other than the expected 0, so that an alert that was not raised shows up in
// the check.
SInt16 gAlertKind = -1;
// Stands in for the dialog: it keeps what would have been shown in the globals above and answers
// at once, so the test does not wait for a user.
SInt32 RecordAlert(SInt16 kind, SInt16, LStr255 const& message, LStr255 const& explanation, SInt16, SInt16, SInt16,
                   LWindow*) {
  gAlertKind = kind;
  gAlertText = message;
  gAlertExplanation = explanation;
  return UAskUser::kStandardButtonAnswer;
}

TEST(TDecOrdered, AFailedConversionTellsTheSourceLineItReached) {
  ScratchFolder folder;
  // The 40 good stars take one line apiece, which puts the unreadable line at 41.
  std::string text = SourceText(RandomStars(40, 3)) + "not a star\n";
  TTestConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())), 41, {12, 10, 1, 4, 2});
  LFile output(folder.Path("c.cvdata"));
  short code = 0;
  try {
    converter.DoConversion(&output);
  } catch (LException const& e) {
    code = static_cast<short>(e.GetErrorCode());
  }
  EXPECT_EQ(code, 502);
  EXPECT_EQ(converter.GetLineNumber(), 41);
  UAskUser::SetAskUserProc(&RecordAlert);
  converter.HandleCatch(code);
  // The procedure is shared by the whole program, so it is taken out again before other tests run.
  UAskUser::SetAskUserProc(nullptr);
  EXPECT_EQ(gAlertKind, 0);  // a stop alert
  EXPECT_EQ(gAlertText, LStr255(10053, 32));
  // Find gives a position counted from 1, and 0 for no match. The explanation must name the line
  // and have no '*' left in it.
  EXPECT_GT(gAlertExplanation.Find(LStr255("41")), 0);
  EXPECT_EQ(gAlertExplanation.Find('*'), 0);
}

TEST(TDecOrdered, ConvertsDegreesMinutesAndSeconds) {
  std::string text;
  TTestConverter converter(new LDataStream(text.data(), 0), 0, {12, 10, 1, 4, 2});
  // The sign applies to the whole sum: 45 + 30/60 + 36/3600 = 45.51, then negated. Negating the
  // degrees alone would give -44.49.
  EXPECT_DOUBLE_EQ(converter.ToDecimalDegrees(45, 30, 36, '-'), -45.51);
  EXPECT_DOUBLE_EQ(converter.ToDecimalDegrees(12, 0, 0, '+'), 12.0);
  // Here the third number counts tenths of a second, so 123 is 12.3 seconds.
  EXPECT_DOUBLE_EQ(converter.SpecialToDecimalDegrees(10, 15, 123, '+'), 10.0 + (15 + 12.3 / 60.0) / 60.0);
}

TEST(TChunkedConverter, StoresChunkMagnitudesInFourHundredthSteps) {
  struct Case {
    short magnitude;
    UInt32 code;
  };
  // The code is (magnitude + 400) / 4, rounded down: 1050 gives 1450 / 4 = 362. The 10 bits end at
  // 1023, which is 3692. Beyond that the code is 0 and not the low bits of the result, as 32767
  // shows: 8291 would leave 99.
  constexpr Case kCases[] = {{-401, 0}, {-400, 0}, {-396, 1}, {0, 100}, {1050, 362}, {3692, 1023}, {3696, 0}, {32767, 0}};
  for (Case const& c : kCases) EXPECT_EQ(TChunkedConverter::IndexMagnitudeCode(c.magnitude), c.code) << c.magnitude;
}

}  // namespace
