// The meta-chunked data interface over files made by the declination-ordered converter:
// every star is found once, in its own chunk, brightest first, whether the file is mapped
// or read meta chunk by meta chunk, and for geometries whose meta chunks do not tile the grid.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "foundation/files/LFileStream.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/MetaChunkedHeader.h"
#include "layers/TMetaChunkedDI.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "tests/layers/CatalogueTestFixture.h"
#include "tests/projection/ProjectionTestSupport.h"

using namespace catalogue_test;

namespace {

// Collects the test records handed to it.
class Collector : public TChunkActionMixin {
 public:
  // The signature is that of a chunk action, which receives a run of records with its length in
  // bytes; the layer is not needed here. The loop condition requires a whole record to remain, so
  // a partial one at the end is not decoded.
  void Collect(void* records, long length, TChunkedLayer*) {
    ++fCalls;
    auto const* bytes = static_cast<unsigned char const*>(records);
    for (long at = 0; at + kTestRecord <= length; at += kTestRecord) fIds.push_back(DecodeTestRecord(bytes + at).id);
  }
  std::vector<long> fIds;
  long fCalls = 0;
};

// The cast turns a member of the derived class into a pointer to a member of the base. It is valid
// only when called on a Collector, so the action and the object must be passed together.
ChunkAction CollectAction() { return static_cast<ChunkAction>(&Collector::Collect); }

// The grid size and the lookup tables come from the data interface, so the selection always
// matches the file that was opened, whatever its geometry.
std::unique_ptr<TChunker> AllChunks(TMetaChunkedDI& di) {
  LookupTables tables;
  di.GetLookupTables(&tables);
  auto chunker = std::make_unique<TChunker>(kJ2000Coordinates, di.GetNumberOfRAChunks(), di.GetNumberOfStrips(),
                                            &tables, &di);
  chunker->SelectAllChunks();
  return chunker;
}

struct Case {
  const char* name;
  // The five numbers are chunks in right ascension, strips, strips per cap, and the chunks and
  // strips in a meta chunk. For {12, 10, 1, 4, 2} this gives 12 / 4 = 3 columns, (10 - 2) / 2 = 4
  // rows and two caps, 14 meta chunks. With {12, 12, 2, 4, 3} the 8 body strips leave 2 for the
  // last row, and with {10, 10, 1, 4, 2} the last column is 2 chunks wide.
  Geometry geometry;
};
// Tiling and non-tiling geometries: rows that reach the south cap, a last column cut at
// the end of the grid, no caps (the polar strips then lie in body meta chunks), one meta
// chunk.
constexpr Case kCases[] = {
    {"tiling", {12, 10, 1, 4, 2}},
    {"last row stops at the cap", {12, 12, 2, 4, 3}},
    {"last column cut", {10, 10, 1, 4, 2}},
    {"no caps", {12, 10, 0, 4, 2}},
    {"one meta chunk", {6, 4, 0, 6, 4}},
    {"the program's custom grid", {100, 60, 5, 5, 4}},
};

// The parameter chooses how the file is accessed: true maps it, false reads meta chunks into
// memory as they are needed.
class MetaChunkedFile : public ::testing::TestWithParam<bool> {};

TEST_P(MetaChunkedFile, EveryStarLiesOnceInItsChunkBrightestFirst) {
  const bool mapped = GetParam();
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::vector<TestStar> stars = RandomStars(4000, 17);
    MakeCatalogue(folder.Path("c.cvdata"), stars, c.geometry);
    std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), mapped);
    // Makes sure the requested mode is really in use; otherwise both runs could test the same path
    // unnoticed.
    EXPECT_EQ(di->IsFileMapped(), mapped);

    std::map<long, std::pair<long, long>> chunkOfId;
    for (long ra = 0; ra < c.geometry.raChunks; ++ra) {
      for (long strip = 0; strip < c.geometry.strips; ++strip) {
        // Every right ascension of a polar strip reads its chunk 0.
        if ((strip == 0 || strip == c.geometry.strips - 1) && ra != 0) continue;
        // Starts at values no chunk can have, so an output that was not written fails the checks
        // below.
        long offset = -1, length = -1;
        short magnitude = 0;
        di->GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
        ASSERT_GE(offset, 0);
        ASSERT_EQ(length % kTestRecord, 0);
        // The offset counts from the start of this block, not of the file, so the meta chunk must
        // be the one that holds the same chunk.
        char* block = di->LoadMetaChunk(di->WhichMetaChunk(ra, strip), nullptr);
        ASSERT_NE(block, nullptr);
        // The lowest 16-bit value, so the first star of each chunk passes. Smaller magnitudes are
        // brighter, and equal neighbours are allowed.
        int previous = -32768;
        for (long at = 0; at < length; at += kTestRecord) {
          const TestStar star = DecodeTestRecord(reinterpret_cast<unsigned char*>(block) + offset + at);
          EXPECT_GE(star.magnitude, previous) << "chunk (" << ra << ", " << strip << ")";
          if (at == 0) {
            EXPECT_LE(magnitude, star.magnitude);  // the index gives a bound
          }
          previous = star.magnitude;
          // Inserting fails if the identifier is already there, which catches a star stored in two
          // chunks as well as one stored twice in the same chunk.
          EXPECT_TRUE(chunkOfId.emplace(star.id, std::make_pair(ra, strip)).second) << "star " << star.id << " twice";
        }
      }
    }
    // Together with the uniqueness above, equal counts mean that no star is missing. This has to
    // stop the test, because the lookup below would silently insert an entry for an absent star.
    ASSERT_EQ(chunkOfId.size(), stars.size());
    for (TestStar const& star : stars) {
      long ra, strip;
      // The expected chunk is worked out from the star itself, independently of the index in the
      // file.
      ChunkOf(star, c.geometry.raChunks, c.geometry.strips, ra, strip);
      EXPECT_EQ(chunkOfId[star.id], std::make_pair(ra, strip)) << "star " << star.id;
    }
  }
}

TEST_P(MetaChunkedFile, EveryFrameTraversesEverySelectedStarOnce) {
  for (Case const& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const std::vector<TestStar> stars = RandomStars(2000, 5);
    MakeCatalogue(folder.Path("c.cvdata"), stars, c.geometry);
    std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), GetParam());
    // In the reading mode the first frame starts with nothing in memory and the later ones find
    // what it loaded, so the stars move from the second pass to the first. The total must stay the
    // same.
    for (int frame = 0; frame < 3; ++frame) {
      std::unique_ptr<TChunker> chunker = AllChunks(*di);
      Collector collector;
      // The order matters: the first pass handles what is in memory and defers the rest, memory is
      // dealt with in between, and the second pass loads and delivers what was deferred. One
      // collector takes both, so a chunk delivered by each pass would show up.
      di->TraverseCachedChunks(nullptr, chunker.get(), CollectAction(), &collector);
      long bytesToFree = 0;
      di->HandleMemory(bytesToFree, 0);
      di->TraverseNonCachedChunks(nullptr, chunker.get(), CollectAction(), &collector);
      std::set<long> ids(collector.fIds.begin(), collector.fIds.end());
      // The list must have the right length and so must the set made from it: a star delivered
      // twice could otherwise hide one that was missed.
      EXPECT_EQ(collector.fIds.size(), stars.size()) << "frame " << frame;
      EXPECT_EQ(ids.size(), stars.size()) << "frame " << frame;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MappedAndRead, MetaChunkedFile, ::testing::Values(true, false),
                         [](auto const& info) { return info.param ? "Mapped" : "Read"; });

TEST(TMetaChunkedDI, FirstPassDefersWhatIsNotInMemoryAndTheSecondDrawsIt) {
  ScratchFolder folder;
  const std::vector<TestStar> stars = RandomStars(3000, 9);
  MakeCatalogue(folder.Path("c.cvdata"), stars, {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), false);
  TMetaChunkedDI::sAllMetaDIsUsingFileMapping = 1;

  std::unique_ptr<TChunker> chunker = AllChunks(*di);
  Collector first;
  // The result is the number of bytes that still have to be loaded. Here that is the sum of all
  // meta chunk lengths, as nothing is in memory and everything is selected.
  const long toLoad = di->TraverseCachedChunks(nullptr, chunker.get(), CollectAction(), &first);
  long total = 0;
  for (long m = 0; m < di->GetMetaEntryCount(); ++m) {
    total += di->GetMetaChunkLength(m);
    EXPECT_EQ(di->GetVisitState(m), TMetaChunkedDI::kDeferred);
  }
  EXPECT_EQ(toLoad, total);
  EXPECT_TRUE(first.fIds.empty());
  Collector second;
  di->TraverseNonCachedChunks(nullptr, chunker.get(), CollectAction(), &second);
  EXPECT_EQ(second.fIds.size(), stars.size());

  // The next frame finds everything in memory.
  chunker = AllChunks(*di);
  Collector next;
  // Zero bytes to load and a full collection: the first pass alone now serves the frame, and no
  // second pass is needed.
  EXPECT_EQ(di->TraverseCachedChunks(nullptr, chunker.get(), CollectAction(), &next), 0);
  EXPECT_EQ(next.fIds.size(), stars.size());
}

TEST(TMetaChunkedDI, HandleMemoryFreesMetaChunksNotDrawnUntilEnoughIsFree) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(3000, 3), {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), false);
  std::unique_ptr<TChunker> chunker = AllChunks(*di);
  Collector collector;
  // Runs both steps in one call, which leaves every meta chunk in memory as the starting point for
  // the freeing below.
  di->TraverseChunks(nullptr, chunker.get(), CollectAction(), &collector);  // everything resident

  // A frame that selects one body chunk: the others are left unvisited and may be freed.
  LookupTables tables;
  di->GetLookupTables(&tables);
  TChunker one(kJ2000Coordinates, 12, 10, &tables, di.get());
  // Chunk 5 of strip 4 lies in column 5 / 4 = 1 and row (4 - 1) / 2 = 1, so the meta chunk drawn
  // is 2 + 1 + 1 x 3 = 6.
  one.Set(5, 4);
  const long drawn = di->WhichMetaChunk(5, 4);
  di->TraverseCachedChunks(nullptr, &one, CollectAction(), &collector);
  // The count is reduced by the length of each meta chunk freed, and freeing stops as soon as the
  // request is met. One byte is thus covered by a single meta chunk, which leaves the count
  // negative.
  long bytesToFree = 1;
  di->HandleMemory(bytesToFree, 0);
  EXPECT_LT(bytesToFree, 0);
  EXPECT_TRUE(di->IsMetaChunkResident(drawn));
  long resident = 0;
  for (long m = 0; m < di->GetMetaEntryCount(); ++m) resident += di->IsMetaChunkResident(m) ? 1 : 0;
  EXPECT_EQ(resident, di->GetMetaEntryCount() - 1);  // one freed, enough for one byte

  // More than the whole file holds, so the request can never be met and freeing goes on until
  // nothing is left.
  long everything = 1L << 30;
  di->HandleMemory(everything, 1);  // aggressive: the drawn one goes too
  for (long m = 0; m < di->GetMetaEntryCount(); ++m) EXPECT_FALSE(di->IsMetaChunkResident(m));
}

TEST(TMetaChunkedDI, AMappedFileFreesNothingAndStopsLaterInterfaces) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(100, 1), {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), true);
  ASSERT_TRUE(di->IsFileMapped());
  long bytesToFree = 5000000;
  di->HandleMemory(bytesToFree, 1);
  // A mapped file has no memory of its own to give back. The request is set to -1, which reads as
  // met, so the interfaces asked afterwards free nothing either.
  EXPECT_EQ(bytesToFree, -1);
}

TEST(TMetaChunkedDI, UnusedResidentMetaChunksAreDroppedAboveAShareOfPhysicalMemory) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(3000, 4), {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), false);
  std::unique_ptr<TChunker> chunker = AllChunks(*di);
  Collector collector;
  di->TraverseChunks(nullptr, chunker.get(), CollectAction(), &collector);
  LookupTables tables;
  di->GetLookupTables(&tables);
  TChunker none(kJ2000Coordinates, 12, 10, &tables, di.get());
  // An empty selection starts a new frame in which no meta chunk is visited, which makes all the
  // resident ones count as unused.
  di->TraverseCachedChunks(nullptr, &none, CollectAction(), &collector);  // nothing drawn: all unused
  long unused = 0;
  for (long m = 0; m < di->GetMetaEntryCount(); ++m) unused += di->GetMetaChunkLength(m);

  // These globals are shared with the rest of the program, so they are saved here and put back at
  // the end.
  const UInt8 savedVM = gVMOn;
  const UInt32 savedRAM = gPhysicalBytesOfRAM;
  gVMOn = 1;
  gPhysicalBytesOfRAM = static_cast<UInt32>(unused * 20);  // a fifteenth is more than they hold,
  di->DumpSomeUnusedMemory(0);                             // a twenty-fifth less
  EXPECT_TRUE(di->IsMetaChunkResident(0));
  // The argument selects the stricter share. If the unused meta chunks hold 1 part of 20, a
  // fifteenth of memory is 20 / 15 = 1.33 parts and they stay, while a twenty-fifth is 20 / 25 =
  // 0.8 parts and they are dropped.
  di->DumpSomeUnusedMemory(1);
  EXPECT_FALSE(di->IsMetaChunkResident(0));
  gVMOn = savedVM;
  gPhysicalBytesOfRAM = savedRAM;
}

TEST(TMetaChunkedDI, FindsMetaChunksAndLocalEntriesOfTheGrid) {
  // 36 strips, 3 cap strips, 2 strips per meta chunk, 24 chunks at 4 per meta chunk: 6 columns.
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(500, 2), {24, 36, 3, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"));
  // The two caps come first, then (36 - 2 x 3) / 2 = 15 rows of 24 / 4 = 6 columns, 92 entries in
  // all.
  EXPECT_EQ(di->GetMetaEntryCount(), 2 + 15 * 6);
  // Body entries follow the caps row by row: column 13 / 4 = 3 and row (10 - 3) / 2 = 3, both
  // rounded down, give 2 + 3 + 18 = 23.
  EXPECT_EQ(di->WhichMetaChunk(13, 10), 2 + 3 + 3 * 6);
  // A cap is a single meta chunk, so the right ascension plays no part there, not even 47, which
  // lies beyond the 24 chunks of the grid.
  for (long ra : {0L, 7L, 23L, 47L}) EXPECT_EQ(di->WhichMetaChunk(ra, 0), TMetaChunkedDI::kNorthCap);
  EXPECT_EQ(di->WhichMetaChunk(9, 35), TMetaChunkedDI::kSouthCap);
  // Right ascensions wrap around at the grid's width, so 33 is taken as 33 - 24 = 9.
  EXPECT_EQ(di->WhichMetaChunk(9 + 24, 10), di->WhichMetaChunk(9, 10));  // repeated right ascensions
}

TEST(TMetaChunkedDI, ASecondFileIsTheSameWithinOneByte) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(100, 1), {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"));
  std::vector<unsigned char> bytes = ReadFileBytes(folder.Path("c.cvdata"));
  for (long difference : {-2L, -1L, 0L, 1L, 2L}) {
    std::vector<unsigned char> other = bytes;
    // Shortens the copy or pads it with zeros, so the files differ only at their very end and the
    // length decides the result.
    other.resize(static_cast<std::size_t>(static_cast<long>(bytes.size()) + difference));
    WriteFileBytes(folder.Path("other"), other);
    auto stream = OpenForReading(folder.Path("other"));
    EXPECT_EQ(di->IsSameFile(stream.get()), std::labs(difference) <= 1) << difference;
  }
}

TEST(TChunkedDI, WidensThePickingRectangleByATenthOfAChunk) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(100, 1), {24, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"));
  projection_test::SkyView view(projection_test::Kind::kFlat, FPoint(600, 800));
  view.projector->SetPixelsPerRadian(500.0);
  VRect area(100, 200, 300, 400);
  di->ExpandChunkPickingArea(&view.scene, area);
  // A chunk spans 2 pi / 24 = 0.2618 radians; a tenth of that at 500 pixels per radian is 13 whole
  // pixels, moved outwards on all four sides, as in 100 - 13 = 87 and 300 + 13 = 313.
  EXPECT_EQ(area, VRect(87, 187, 313, 413));  // 0.1 x 2 pi / 24 x 500 = 13.09
  // Without a scene there is no scale to convert the angle into pixels, so the rectangle stays as
  // it was.
  VRect kept(1, 2, 3, 4);
  di->ExpandChunkPickingArea(nullptr, kept);
  EXPECT_EQ(kept, VRect(1, 2, 3, 4));
}

TEST(TMetaChunkedDI, AMetaChunkThatCannotBeReadIsSkippedAndTriedAgain) {
  ScratchFolder folder;
  MakeCatalogue(folder.Path("c.cvdata"), RandomStars(2000, 8), {12, 10, 1, 4, 2});
  std::unique_ptr<TMetaChunkedDI> di = OpenCatalogue(folder.Path("c.cvdata"), false);
  // The file loses its end after it was opened: the meta chunks there cannot be read.
  std::filesystem::resize_file(folder.Path("c.cvdata"), 2000);
  // A failed read is reported as null and not as an exception, so callers have to check the result
  // before using the block.
  EXPECT_EQ(di->LoadMetaChunk(TMetaChunkedDI::kNorthCap, nullptr), nullptr);
  // Recognisable values show that GetChunkInfo leaves its outputs alone when the meta chunk cannot
  // be loaded. A caller must set them beforehand, or it would go on with undefined values.
  long offset = -7, length = -7;
  short magnitude = -7;
  di->GetChunkInfo(0, 0, nullptr, offset, length, magnitude);
  EXPECT_EQ(offset, -7);
  EXPECT_EQ(length, -7);
  std::unique_ptr<TChunker> chunker = AllChunks(*di);
  Collector collector;
  di->TraverseChunks(nullptr, chunker.get(), CollectAction(), &collector);  // no exception
  // The traversal goes past the meta chunks it cannot read and still returns, so the stars in them
  // are simply absent from the collection.
  EXPECT_LT(collector.fIds.size(), 2000u);
}

}  // namespace
