// The cube-chunk store: where records go, the magnitude histogram, the traversal of the
// visible cubes (each cube tested once, nearest first, nothing beyond the far limit) and
// that a traversal allocates nothing.

#include "layers/universe3d/cubes/T3dDataInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/CountedAllocations.h"

namespace {

using projection_test::Kind;
using projection_test::SkyView;

// The tests fill a cube store with small numbered records, send a traversal through it and judge
// the calls that reach a Recorder. FullStore puts one record in each cube, so a repeated id means
// a repeated cube. The recorded calls hold pointers into the store, which has to live until they
// have been read. Placement, histogram bins and the stream form are checked directly, without a
// view.
struct Record {
  float x, y, z;
  SInt32 id;
};

// Records the chunks a traversal hands over, in a list made beforehand.
class Recorder : public T3dChunkActionMixin {
 public:
  // Room is made here so that Take can append without allocating; the allocation test relies on
  // it, and a capacity below the number of chunks would spoil its count.
  explicit Recorder(size_t capacity) { fCalls.reserve(capacity); }
  void Take(const void* records, SInt32 count, double distance) {
    fCalls.push_back(Call{static_cast<const Record*>(records), count, distance});
  }
  struct Call {
    const Record* records;
    SInt32 count;
    double distance;
  };
  std::vector<Call> fCalls;
};

// The cast makes a pointer to a Recorder member into one to a member of the base class, so it may
// be called only on an object that really is a Recorder.
T3dChunkAction TakeAction() { return static_cast<T3dChunkAction>(&Recorder::Take); }

// A store of n^3 cubes of edge 10 with one record at the centre of every cube.
std::unique_ptr<T3dDataInterface> FullStore(SInt32 n) {
  auto store = std::make_unique<T3dDataInterface>(10.0, n, sizeof(Record), kSuperGalacticCoordinates, -30, -5, 0.1);
  SInt32 id = 0;
  for (SInt32 x = 0; x < n; ++x)
    for (SInt32 y = 0; y < n; ++y)
      for (SInt32 z = 0; z < n; ++z) {
        TCartesian c;
        store->GetCubeCentre(x, y, z, c);
        const Record r{float(c.x), float(c.y), float(c.z), id++};
        store->AddItem(c, &r, -20.0);
      }
  return store;
}

TEST(CubeStore, RecordsGoToTheCubeOfTheirPosition) {
  T3dDataInterface store(10.0, 4, sizeof(Record), kSuperGalacticCoordinates, -30, -5, 0.1);
  ASSERT_EQ(store.GetHalfExtent(), 20);
  struct Case {
    double coordinate;
    SInt32 cube;
  };
  // With a half extent of 20 and an edge of 10, -10 gives (-10 + 20) / 10 = 1, so a cube owns its
  // lower face. Coordinates off the grid go to the end cubes and NaN to cube 0, which keeps the
  // index within the grid.
  const Case cases[] = {{-20.0, 0}, {-19.99, 0}, {-10.0, 1}, {0.0, 2}, {19.99, 3},
                        {20.0, 3},  // exactly at +half extent: the last cube
                        {1e30, 3},  {-1e30, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(store.CubeOf(c.coordinate), c.cube) << c.coordinate;

  const Record r{0, 0, 0, 7};
  // x = 25 is clamped to cube 3, y = -25 to cube 0, and 0 lies in cube 2: index 50. The largest
  // distance comes from the position as given, about 35.36, not from the clamped cube.
  store.AddItem(TCartesian(25, -25, 0), &r, -20.0);
  EXPECT_EQ(store.GetChunkCount((3 * 4 + 0) * 4 + 2), 1);
  EXPECT_EQ(store.GetRecordCount(), 1);
  EXPECT_NEAR(store.GetLargestDistance(), std::sqrt(2.0) * 25, 1e-9);
  TCartesian centre;
  store.GetCubeCentre(0, 0, 0, centre);
  EXPECT_EQ(centre.x, -15.0);
}

// A catalogue reaching beyond 2^31 light-years (galaxies at redshift 0.3 and more) keeps its
// grid: the half extent does not overflow.
TEST(CubeStore, ADeepCatalogueKeepsItsGrid) {
  T3dDataInterface store(2.5e9, 4, sizeof(Record), kSuperGalacticCoordinates, -30, -5, 0.1);
  // 4 x 2.5e9 / 2 is 5e9, above the 2,147,483,647 a signed 32-bit integer can hold. -1e9 then
  // falls in cube 1, as (-1e9 + 5e9) / 2.5e9 = 1.6.
  EXPECT_EQ(store.GetHalfExtent(), 5e9);
  struct Case {
    double coordinate;
    SInt32 cube;
  };
  const Case cases[] = {{-4.9e9, 0}, {-1e9, 1}, {1e9, 2}, {4.9e9, 3}};
  for (const Case& c : cases) EXPECT_EQ(store.CubeOf(c.coordinate), c.cube) << c.coordinate;
}

TEST(CubeStore, MagnitudeHistogramOfTheCatalogue) {
  const T3dDataInterface store(10.0, 4, 52, kSuperGalacticCoordinates, -30, -5, 0.1);
  // The limits -30 and -5 are each widened by 1, so 27 magnitudes in steps of 0.1 make 270 bins.
  EXPECT_EQ(store.GetHistogram().size(), 270u);
  EXPECT_EQ(store.GetHistogramLower(), -31.0);
  EXPECT_EQ(store.GetHistogramUpper(), -4.0);
  struct Case {
    double magnitude;
    SInt32 bin;
  };
  // -20 gives (-20 + 31) / 0.1 = bin 110, and -4.05 gives 269.5, cut to 269. -40 and -2 lie
  // outside the range and are counted in the end bins.
  const Case cases[] = {{-31, 0}, {-4.05, 269}, {-2, 269}, {-40, 0}, {-30.95, 0}, {-20.0, 110}};
  for (const Case& c : cases) EXPECT_EQ(store.GetHistogramBin(c.magnitude), c.bin) << c.magnitude;
}

TEST(CubeStore, TraversalTestsEachCubeOnceAndListsTheNearestFirst) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  auto store = FullStore(12);
  Recorder recorder(12 * 12 * 12);
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(1, 2, 3), 1e9, &recorder, TakeAction());

  ASSERT_GT(recorder.fCalls.size(), 10u);
  EXPECT_LE(store->GetCubesTested(), store->GetCubeCount());
  std::set<SInt32> ids;
  double last = 0.0;
  for (const Recorder::Call& call : recorder.fCalls) {
    EXPECT_EQ(call.count, 1);
    EXPECT_TRUE(ids.insert(call.records[0].id).second) << "a cube listed twice";
    EXPECT_GE(call.distance, last);
    last = call.distance;
  }
  // The viewer's own cube is always seen, and no other centre is nearer.
  const Record& first = recorder.fCalls.front().records[0];
  // The viewer at (1, 2, 3) sits in cube 6 on all three axes, as (1 + 60) / 10 = 6.1; that cube's
  // record is at (5, 5, 5).
  EXPECT_EQ(store->CubeOf(first.x), store->CubeOf(1));
  EXPECT_EQ(store->CubeOf(first.y), store->CubeOf(2));
  EXPECT_EQ(store->CubeOf(first.z), store->CubeOf(3));
  // Looking one way, the cubes behind the viewer are not seen.
  EXPECT_LT(recorder.fCalls.size(), size_t(store->GetCubeCount()));
}

TEST(CubeStore, NothingBeyondTheFarLimitAndLessInANarrowView) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  auto store = FullStore(12);
  Recorder near(2000);
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(1, 2, 3), 0.0, &near, TakeAction());
  ASSERT_FALSE(near.fCalls.empty());
  // A far limit of 0 still lets through cubes whose centre is within half a cube's diagonal, 10 x
  // sqrt(3) / 2 = 8.66. The centre of the viewer's own cube is 5.39 away.
  for (const Recorder::Call& call : near.fCalls) EXPECT_LE(call.distance, 10.0 * 0.866025403784);

  Recorder wide(2000);
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(1, 2, 3), 1e9, &wide, TakeAction());
  Recorder narrow(2000);
  store->TraverseVisibleChunks(&view.scene, VRect(290, 390, 310, 410), TCartesian(1, 2, 3), 1e9, &narrow, TakeAction());
  EXPECT_LT(narrow.fCalls.size(), wide.fCalls.size());
  EXPECT_GT(narrow.fCalls.size(), 0u);
}

TEST(CubeStore, AViewerOutsideTheGridStartsAtTheNearestBoundaryCube) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  auto store = FullStore(6);
  Recorder recorder(216);
  // The grid reaches from -30 to 30, so the walk has to start from a clamped cube. Testing more
  // than 6 x 6 x 6 = 216 cubes would mean some were tested twice.
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(-1000, -1000, -1000), 1e9, &recorder,
                               TakeAction());
  EXPECT_GE(store->GetCubesTested(), 1);
  EXPECT_LE(store->GetCubesTested(), 216);
}

TEST(CubeStore, ATraversalAllocatesNothing) {
  SkyView view(Kind::kFlat, FPoint(600, 800));
  auto store = FullStore(16);
  Recorder recorder(16 * 16 * 16);
  // A first traversal settles whatever the projector prepares once.
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(0, 0, 0), 1e9, &recorder, TakeAction());
  // clear() keeps the reserved capacity, so the second traversal's calls are recorded without an
  // allocation that would be counted.
  recorder.fCalls.clear();
  const long before = testsupport::CountedAllocations();
  store->TraverseVisibleChunks(&view.scene, VRect(0, 0, 600, 800), TCartesian(0, 0, 0), 1e9, &recorder, TakeAction());
  const long allocations = testsupport::CountedAllocations() - before;
  EXPECT_GT(recorder.fCalls.size(), 0u);
  EXPECT_EQ(allocations, 0);
}

TEST(CubeStore, StreamFormReadsBackEqual) {
  auto store = FullStore(4);
  LHandleStream stream;
  store->WriteToStream(&stream);
  stream.SetMarker(0, streamFrom_Start);
  T3dDataInterface read;
  read.ReadFromStream(&stream, sizeof(Record));
  // The reader must consume exactly what the writer wrote, or data stored after it would be read
  // from the wrong place.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ASSERT_EQ(read.GetCubeCount(), 64);
  EXPECT_EQ(read.GetRecordCount(), 64);
  EXPECT_EQ(read.GetCubeSize(), 10.0);
  EXPECT_EQ(read.GetHistogram(), store->GetHistogram());
  EXPECT_EQ(read.GetLargestDistance(), store->GetLargestDistance());
  for (SInt32 i = 0; i < 64; ++i) {
    ASSERT_EQ(read.GetChunkCount(i), 1);
    EXPECT_EQ(reinterpret_cast<const Record*>(read.GetChunkRecords(i))->id,
              reinterpret_cast<const Record*>(store->GetChunkRecords(i))->id);
  }
}

}  // namespace
