// The bitmap and sparse stores of chunk sets.

#include <gtest/gtest.h>

#include "foundation/geometry/MathUtilities.h"
#include "platform/LException.h"
#include "projection/TBitMapChunker.h"
#include "projection/TChunker.h"
#include "projection/TSetPointComparator.h"
#include "projection/TSparseChunker.h"

namespace {

// Gives the tests the cap flags and bounds that a selection would leave.
template <typename Store>
class Opened : public Store {
 public:
  using Store::Store;
  // Sets only the flag. The bounds stay as they were, so a test that needs them to take in the cap
  // must move them itself.
  void SetNorthCap(bool on) { this->fNorthPoleSet = on; }
  void SetLeft(SInt32 left) { this->fChunkBounds.left = left; }
  void SetTop(SInt32 top) { this->fChunkBounds.top = top; }
};

using OpenBitmap = Opened<TChunker>;
using OpenSparse = Opened<TSparseChunker>;

}  // namespace

TEST(ChunkStores, BitmapLayout) {
  struct Case {
    long nRA;
    SInt16 rowBytes;
  };
  // Each row holds three copies of the columns, rounded up to whole words: 5 columns need 15 bits,
  // so 2 bytes; 6 need 18 bits, so 4 bytes; 24 need 72 bits, so 10 bytes.
  Case const cases[] = {{1, 2}, {5, 2}, {6, 4}, {24, 10}, {72, 28}};
  for (auto const& c : cases) {
    TChunker store(kJ2000Coordinates, c.nRA, 4, nullptr, nullptr);
    EXPECT_EQ(store.GetRowBytes(), c.rowBytes) << c.nRA;  // 3 nRA bits in whole 16-bit words
    EXPECT_EQ(store.GetBitMapBounds().right, 3 * c.nRA);
    EXPECT_EQ(store.GetBitMapBounds().bottom, 4);
  }
}

TEST(ChunkStores, ABitmapSetsEveryCopyOfAColumn) {
  TChunker store(kJ2000Coordinates, 24, 12, nullptr, nullptr);
  store.ClearAllChunks();
  // Column 29 is 24 + 5, so the copies at 5, 29 and 53 are all marked.
  store.Set(29, 3);
  EXPECT_TRUE(store.IsChunkSet(5, 3));
  EXPECT_TRUE(store.IsChunkSet(29, 3));
  EXPECT_TRUE(store.IsChunkSet(53, 3));
  EXPECT_FALSE(store.IsChunkSet(6, 3));
  EXPECT_FALSE(store.IsChunkSet(5, 4));
  // The bounds take in only the column as it was given, not its other copies.
  EXPECT_EQ(store.GetChunkBounds(), VRect(3, 29, 4, 30));
  // Clearing through one copy clears all three. The result tells whether the chunk was set, so a
  // second call returns false.
  EXPECT_TRUE(store.UnSetChunk(53, 3));
  EXPECT_FALSE(store.IsChunkSet(5, 3));
  EXPECT_FALSE(store.UnSetChunk(53, 3));
}

TEST(ChunkStores, AllSelectedSparseSet) {
  TSparseChunker store(kJ2000Coordinates, 24, 12, nullptr);
  store.SelectAllChunks();
  EXPECT_TRUE(store.IsChunkSet(7, 5));
  EXPECT_TRUE(store.IsChunkSet(13, 0));  // caps too, at any column
  EXPECT_TRUE(store.IsChunkSet(60, 11));
  // In the all-selected state there is no single chunk to take out: the call returns true, yet the
  // chunk still reads as set.
  EXPECT_TRUE(store.UnSetChunk(7, 5));
  EXPECT_TRUE(store.IsChunkSet(7, 5));
  store.Set(30, 4);  // empties the set first
  EXPECT_FALSE(store.IsAllSelected());
  EXPECT_TRUE(store.IsChunkSet(30, 4));
  EXPECT_FALSE(store.IsChunkSet(7, 5));
  EXPECT_EQ(store.GetChunks().size(), 1u);
}

TEST(ChunkStores, RectangleModeAnswersByContainment) {
  TSparseChunker store(kJ2000Coordinates, 36, 18, nullptr);
  // 350 degrees to 5 degrees, from the north pole to 60 degrees north.
  store.SelectRectangleOfChunks(kHalfPi, 60 * kRadiansPerDegree, 350 * kRadiansPerDegree, 5 * kRadiansPerDegree);
  // Columns and rows are 10 degrees each. 350 degrees falls in column 35, and 5 degrees in column
  // 0, taken as 36 to keep left below right. 60 degrees north is the top boundary of row 3, which
  // is included, so the exclusive bottom is 4.
  EXPECT_TRUE(store.IsRectangleMode());
  EXPECT_EQ(store.GetChunkBounds(), VRect(0, 35, 4, 37));  // columns 35 and 36 (= column 0)
  EXPECT_TRUE(store.IsChunkSet(35, 0));
  EXPECT_TRUE(store.IsChunkSet(36, 0));  // the cap row answers by containment too
  EXPECT_TRUE(store.IsChunkSet(36, 3));
  // Column 0 is the same strip of sky as 36, but containment compares plain column numbers and
  // does not wrap.
  EXPECT_FALSE(store.IsChunkSet(0, 3));
  EXPECT_FALSE(store.IsChunkSet(36, 4));
  // As in the all-selected state, the call returns true but the rectangle still contains the
  // chunk.
  EXPECT_TRUE(store.UnSetChunk(36, 3));
  EXPECT_TRUE(store.IsChunkSet(36, 3));

  TChunker bitmap(kJ2000Coordinates, 36, 18, nullptr, nullptr);
  bitmap.SelectRectangleOfChunks(80 * kRadiansPerDegree, 60 * kRadiansPerDegree, 350 * kRadiansPerDegree,
                                 5 * kRadiansPerDegree);
  // 80 degrees north is the boundary between rows 0 and 1 and counts as row 1, so the cap row
  // stays out.
  EXPECT_EQ(bitmap.GetChunkBounds(), VRect(1, 35, 4, 37));
  EXPECT_TRUE(bitmap.IsChunkSet(36, 2));
  EXPECT_FALSE(bitmap.IsChunkSet(0, 2));  // one copy only
}

TEST(ChunkStores, TheCapReportsItselfAtOneColumnOfTheBounds) {
  for (int sparse = 0; sparse < 2; ++sparse) {
    std::unique_ptr<TChunkerBase> owned;
    if (sparse) {
      auto store = std::make_unique<OpenSparse>(kJ2000Coordinates, 24, 12, nullptr);
      store->Set(5, 3);
      // Column 40 stretches the right bound to 41, so that column 24, where the cap answers, lies
      // inside the sparse set's bounds.
      store->Set(40, 3);
      store->SetNorthCap(true);
      store->SetLeft(5);
      store->SetTop(0);
      owned = std::move(store);
    } else {
      auto store = std::make_unique<OpenBitmap>(kJ2000Coordinates, 24, 12, nullptr, nullptr);
      store->Set(5, 3);
      store->SetNorthCap(true);
      // The top bound stays at 3 here: the bitmap answers for the cap row without it.
      store->SetLeft(5);
      owned = std::move(store);
    }
    TChunkerBase& store = *owned;
    int count = 0;
    // The cap answers at the multiple of 24 below left + 24 = 29, which is column 24. The scan
    // runs past one full turn from the left bound and must meet it exactly once, so a caller
    // walking the bounds handles the cap once.
    for (long column = store.GetChunkBounds().left; column < store.GetChunkBounds().right + 24; ++column)
      count += store.IsChunkSet(column, 0);
    EXPECT_TRUE(store.IsChunkSet(24, 0)) << sparse;
    // Column 0 is a multiple below nRA + left too, but a sparse set answers nothing
    // outside its bounds.
    EXPECT_EQ(store.IsChunkSet(0, 0), !sparse);
    EXPECT_FALSE(store.IsChunkSet(48, 0)) << sparse;
    EXPECT_EQ(count, 1) << sparse;
    // This query reads the cap flag at any column of the row. Only the north cap is on, so the
    // last row answers false.
    EXPECT_TRUE(store.IsChunkSetNoPoleCaps(13, 0));
    EXPECT_FALSE(store.IsChunkSetNoPoleCaps(13, 11));
  }
  OpenBitmap store(kJ2000Coordinates, 24, 12, nullptr, nullptr);
  store.Set(0, 3);
  store.SetNorthCap(true);
  // With left at 0 the limit is 24, so column 0 answers and column 24 no longer does.
  store.SetLeft(0);
  EXPECT_TRUE(store.IsChunkSet(0, 0));
  EXPECT_FALSE(store.IsChunkSet(24, 0));
  // Clearing a chunk of the cap row switches off the flag for the whole cap.
  EXPECT_TRUE(store.UnSetChunk(0, 0));
  EXPECT_FALSE(store.IsNorthPoleSet());
}

TEST(ChunkStores, RationalizingKeepsOneCopy) {
  TChunker bitmap(kJ2000Coordinates, 24, 12, nullptr, nullptr);
  bitmap.ClearAllChunks();
  // Columns 3 and 27 are one column a full turn apart, and each call already marks every copy in
  // the bitmap.
  bitmap.Set(3, 4);
  bitmap.Set(27, 4);
  bitmap.RationalizeChunks();
  EXPECT_TRUE(bitmap.IsChunkSet(3, 4));  // the first copy in scanning order
  EXPECT_FALSE(bitmap.IsChunkSet(27, 4));
  EXPECT_EQ(bitmap.GetChunkBounds().left, 3);
  EXPECT_EQ(bitmap.GetChunkBounds().right, 4);

  TSparseChunker sparse(kJ2000Coordinates, 24, 12, nullptr);
  sparse.Set(3, 4);
  sparse.Set(27, 4);
  // Column 50 is in the third copy and has no twin in the set, so it stays where it is.
  sparse.Set(50, 5);
  sparse.RationalizeChunks();
  EXPECT_FALSE(sparse.IsChunkSet(3, 4));  // the middle copy is preferred
  EXPECT_TRUE(sparse.IsChunkSet(27, 4));
  EXPECT_TRUE(sparse.IsChunkSet(50, 5));
  EXPECT_EQ(sparse.GetChunkBounds().left, 27);
  EXPECT_EQ(sparse.GetChunkBounds().right, 51);
  ASSERT_EQ(sparse.GetChunks().size(), 2u);
  EXPECT_EQ(sparse.GetChunks()[0].fColumn, 27);  // sorted by column, then row
  EXPECT_EQ(sparse.GetChunks()[1].fColumn, 50);

  TSparseChunker empty(kJ2000Coordinates, 24, 12, nullptr);
  empty.RationalizeChunks();
  // An empty set keeps the marker bounds instead of gaining a rectangle.
  EXPECT_EQ(empty.GetChunkBounds().left, TChunkerBase::kEmptyLow);
  EXPECT_EQ(empty.GetChunkBounds().right, TChunkerBase::kEmptyHigh);
}

TEST(ChunkStores, ASparseSetHoldsAtMost10001Chunks) {
  TSparseChunker store(kJ2000Coordinates, 3600, 1800, nullptr);
  // Columns 0 to 9999 fill row 1, below the three-turn width of 10800, and the last chunk goes to
  // column 0 of row 2. Copies a turn apart, such as 0 and 3600, count as separate chunks.
  for (long i = 0; i < 10001; ++i) store.Set(i % 10000, 1 + i / 10000);
  EXPECT_EQ(store.GetChunks().size(), 10001u);
  try {
    store.Set(7, 9);
    FAIL() << "the 10002nd chunk was accepted";
  } catch (LException const& e) {
    EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
  }
  // The refused chunk leaves the set as it was.
  EXPECT_FALSE(store.IsChunkSet(7, 9));
  EXPECT_EQ(store.GetChunks().size(), 10001u);
}

TEST(ChunkStores, ChunkRecordsOrderByColumnThenRow) {
  TSetPointComparator const& order = TSetPointComparator::sSetPointComparator;
  TSetChunk const a{3, 9};
  TSetChunk const b{4, 1};
  TSetChunk const c{3, 2};
  // Column 3 sorts before column 4 although its row, 9, is larger than 1. The row decides only
  // between equal columns, as with 9 against 2 below.
  EXPECT_LT(order.Compare(&a, &b, 8, 8), 0);
  EXPECT_GT(order.Compare(&a, &c, 8, 8), 0);
  EXPECT_EQ(order.Compare(&a, &a, 8, 8), 0);
  EXPECT_EQ(order.CompareToKey(&b, 8, &b), 0);
  // The caller owns the clone, so a smart pointer takes it at once.
  std::unique_ptr<LComparator> clone(order.Clone());
  EXPECT_LT(clone->Compare(&c, &a, 8, 8), 0);
}

// Grid sizes come from catalogue headers: a grid without columns or rows is refused.
TEST(ChunkStores, GridsWithoutColumnsOrRowsAreRefused) {
  struct Case {
    long nRA, nDec;
  };
  Case const cases[] = {{0, 5}, {5, 0}, {-3, 4}, {4, -1}};
  for (auto const& c : cases) {
    for (int sparse = 0; sparse < 2; ++sparse) {
      try {
        if (sparse)
          TSparseChunker store(kJ2000Coordinates, c.nRA, c.nDec, nullptr);
        else
          TChunker store(kJ2000Coordinates, c.nRA, c.nDec, nullptr, nullptr);
        // Reached only when a constructor returns normally. It records the failure and lets the
        // remaining sizes run.
        ADD_FAILURE() << c.nRA << " x " << c.nDec << " was accepted";
      } catch (LException const& e) {
        EXPECT_EQ(e.GetErrorCode(), paramErr);
      }
    }
  }
}
