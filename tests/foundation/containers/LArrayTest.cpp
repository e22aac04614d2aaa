// Arrays counted from 1: insertion, removal and assignment at indices (index_Last included),
// searches through the comparator, kept-sorted insertion, sorting, swapping and moving.

#include "foundation/containers/LArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "foundation/containers/LComparator.h"
#include "foundation/containers/TArray.h"

namespace {

using Ints = std::vector<int>;

// Reads the array through its public calls into a vector that can be compared whole. A failed
// fetch is reported here but does not stop the test.
Ints Contents(const TArray<int>& array) {
  Ints out;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(array.GetCount()); ++i) {
    int value = 0;
    EXPECT_TRUE(array.FetchItemAt(i, value));
    out.push_back(value);
  }
  return out;
}

void Fill(TArray<int>& array, const Ints& values) {
  for (int v : values) array.AddItem(v);
}

// An item with a sort key and a tag that tells equal keys apart.
struct Keyed {
  int key;
  int tag;
};

// Orders items by key alone, so two items with different tags count as equal. Compare adds to
// fCalls, which is mutable because Compare is const; CompareToKey leaves the count alone.
class KeyComparator : public LComparator {
 public:
  SInt32 Compare(const void* a, const void* b, UInt32, UInt32) const override {
    ++fCalls;
    const int ka = static_cast<const Keyed*>(a)->key, kb = static_cast<const Keyed*>(b)->key;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
  }
  SInt32 CompareToKey(const void* item, UInt32, const void* key) const override {
    return static_cast<const Keyed*>(item)->key - *static_cast<const int*>(key);
  }
  // A clone starts with its own count of zero, so comparisons made through it would not show in
  // the original's fCalls.
  LComparator* Clone() const override { return new KeyComparator; }
  mutable int fCalls = 0;
};

// Counts its destructions, to check who owns a comparator.
class CountedComparator : public KeyComparator {
 public:
  explicit CountedComparator(int& deaths) : fDeaths(deaths) {}
  ~CountedComparator() override { ++fDeaths; }
  // Refers to the test's counter, which must outlive the comparator because the destructor writes
  // to it.
  int& fDeaths;
};

std::vector<Keyed> Contents(const TArray<Keyed>& array) {
  std::vector<Keyed> out(array.GetCount());
  // The array counts from 1 and the vector from 0, hence the shift by one.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(out.size()); ++i) array.FetchItemAt(i, out[std::size_t(i - 1)]);
  return out;
}

}  // namespace

TEST(LArray, IndicesCountFromOneAndIndexLastNamesTheLastItem) {
  TArray<int> array;
  EXPECT_EQ(array.AddItem(10), 1);
  EXPECT_EQ(array.AddItem(20), 2);
  EXPECT_EQ(array.AddItem(30), 3);
  struct Case {
    ArrayIndexT index;
    bool found;
    int value;
  };
  constexpr Case kCases[] = {{0, false, -1}, {1, true, 10}, {3, true, 30}, {4, false, -1},
                             {-5, false, -1}, {LArray::index_Last, true, 30}};
  for (const Case& c : kCases) {
    // No item has the value -1, so finding it afterwards shows that a failed fetch wrote nothing.
    int value = -1;
    EXPECT_EQ(array.FetchItemAt(c.index, value), c.found) << c.index;
    EXPECT_EQ(value, c.value) << "a missing item leaves the output alone, index " << c.index;
  }
  EXPECT_EQ(array.GetItemPtr(4), nullptr);
  EXPECT_EQ(*static_cast<int*>(array.GetItemPtr(2)), 20);
  EXPECT_EQ(LArray::index_Last, 2147483647);
}

TEST(LArray, InsertItemsAtPlacesCopiesBeforeTheIndexClampedToTheArray) {
  struct Case {
    UInt32 count;
    ArrayIndexT at;
    ArrayIndexT returned;
    Ints expected;
  };
  // The returned index is where the first copy landed after clamping: 99 becomes 4, one past the
  // three items, and 0 becomes 1. A count of zero changes nothing and returns index_Bad.
  const Case kCases[] = {
      {1, 1, 1, {9, 1, 2, 3}},
      {2, 2, 2, {1, 9, 9, 2, 3}},
      {1, 4, 4, {1, 2, 3, 9}},
      {1, LArray::index_Last, 4, {1, 2, 3, 9}},  // index_Last appends
      {1, 99, 4, {1, 2, 3, 9}},
      {1, 0, 1, {9, 1, 2, 3}},
      {0, 2, LArray::index_Bad, {1, 2, 3}},
  };
  for (const Case& c : kCases) {
    TArray<int> array;
    Fill(array, {1, 2, 3});
    EXPECT_EQ(array.InsertItemsAt(c.count, c.at, 9), c.returned) << c.at;
    EXPECT_EQ(Contents(array), c.expected) << c.at;
  }
}

TEST(LArray, RemoveItemsAtClipsTheCountAndIndexLastRemovesAll) {
  struct Case {
    UInt32 count;
    ArrayIndexT at;
    Ints expected;
  };
  // With four items, a count of 9 at index 3 removes only items 3 and 4. An index outside the
  // array is not clamped as it is for insertion; the call does nothing.
  const Case kCases[] = {
      {1, 1, {2, 3, 4}},
      {2, 2, {1, 4}},
      {9, 3, {1, 2}},                         // fewer when the end comes first
      {1, LArray::index_Last, {1, 2, 3}},     // the last item
      {LArray::index_Last, 1, {}},            // every item
      {1, 0, {1, 2, 3, 4}},                   // no such item: nothing
      {1, 5, {1, 2, 3, 4}},
  };
  for (const Case& c : kCases) {
    TArray<int> array;
    Fill(array, {1, 2, 3, 4});
    array.RemoveItemsAt(c.count, c.at);
    EXPECT_EQ(Contents(array), c.expected) << c.count << " at " << c.at;
  }
}

TEST(LArray, RemoveLastItemAnswersFalseWhenEmpty) {
  TArray<int> array;
  Fill(array, {4, 5});
  int last = 0;
  EXPECT_TRUE(array.RemoveLastItem(last));
  EXPECT_EQ(last, 5);
  EXPECT_TRUE(array.RemoveLastItem(last));
  EXPECT_EQ(last, 4);
  last = -1;
  EXPECT_FALSE(array.RemoveLastItem(last));
  EXPECT_EQ(last, -1);
}

TEST(LArray, SearchesAndRemovalUseTheComparatorOrBytes) {
  TArray<int> plain;
  Fill(plain, {5, 7, 5, 8});
  EXPECT_EQ(plain.FetchIndexOf(5), 1);
  EXPECT_EQ(plain.FetchIndexOf(8), 4);
  EXPECT_EQ(plain.FetchIndexOf(6), LArray::index_Bad);
  plain.Remove(5);  // only the first equal item
  EXPECT_EQ(Contents(plain), (Ints{7, 5, 8}));
  plain.Remove(6);
  EXPECT_EQ(Contents(plain), (Ints{7, 5, 8}));

  // Declared before the array that borrows it, so it is destroyed after the array.
  KeyComparator comparator;
  TArray<Keyed> keyed(&comparator);
  keyed.AddItem(Keyed{3, 1});
  keyed.AddItem(Keyed{4, 2});
  keyed.AddItem(Keyed{3, 3});
  EXPECT_EQ(keyed.FetchIndexOf(Keyed{4, 99}), 2) << "the tag is not part of the comparison";
  // Takes out the first item with key 3, the one tagged 1, although the tags differ. The item
  // tagged 2 then comes first.
  keyed.Remove(Keyed{3, 99});
  ASSERT_EQ(keyed.GetCount(), 2u);
  Keyed first{};
  keyed.FetchItemAt(1, first);
  EXPECT_EQ(first.tag, 2);
}

TEST(LArray, AssignItemsAtOverwritesInPlace) {
  TArray<int> array;
  Fill(array, {1, 2, 3, 4});
  EXPECT_EQ(array.AssignItemsAt(2, 2, 0), 2);
  EXPECT_EQ(Contents(array), (Ints{1, 0, 0, 4}));
  // Assignment never lengthens the array: of the five items asked for from the last index, only
  // item 4 is overwritten, and its index is returned.
  EXPECT_EQ(array.AssignItemsAt(5, LArray::index_Last, 7), 4);
  EXPECT_EQ(Contents(array), (Ints{1, 0, 0, 7}));
  EXPECT_EQ(array.AssignItemsAt(1, 9, 8), LArray::index_Bad);
  EXPECT_EQ(Contents(array), (Ints{1, 0, 0, 7}));
}

TEST(LArray, SwapAndMoveRearrangeItems) {
  struct Case {
    bool swap;
    ArrayIndexT a, b;
    bool done;
    Ints expected;
  };
  // A move takes the item out and puts it back so that it ends at the target index: moving 1 to 3
  // turns {1, 2, 3, 4} into {2, 3, 1, 4}. Moving an item onto itself succeeds, while an index
  // outside the array gives false and changes nothing.
  const Case kCases[] = {
      {true, 1, 4, true, {4, 2, 3, 1}},
      {true, 2, LArray::index_Last, true, {1, 4, 3, 2}},
      {true, 2, 5, false, {1, 2, 3, 4}},
      {false, 1, 3, true, {2, 3, 1, 4}},
      {false, 4, 1, true, {4, 1, 2, 3}},
      {false, 2, 2, true, {1, 2, 3, 4}},
      {false, 0, 2, false, {1, 2, 3, 4}},
  };
  for (const Case& c : kCases) {
    TArray<int> array;
    Fill(array, {1, 2, 3, 4});
    EXPECT_EQ(c.swap ? array.SwapItems(c.a, c.b) : array.MoveItem(c.a, c.b), c.done);
    EXPECT_EQ(Contents(array), c.expected) << (c.swap ? "swap " : "move ") << c.a << ", " << c.b;
  }
}

TEST(LArray, AnArrayKeptSortedPlacesItemsAfterTheirEqualsAndRefusesReordering) {
  KeyComparator comparator;
  TArray<Keyed> array(&comparator, true);
  const Keyed kInserted[] = {{5, 1}, {2, 2}, {5, 3}, {9, 4}, {2, 5}, {0, 6}};
  for (const Keyed& k : kInserted) array.InsertItemsAt(1, 1, k);  // the index is ignored
  std::vector<int> tags;
  for (const Keyed& k : Contents(array)) tags.push_back(k.tag);
  // The keys now run 0, 2, 2, 5, 5, 9. Tag 2 precedes 5 and tag 1 precedes 3 because equal keys
  // stay in the order they were inserted.
  EXPECT_EQ(tags, (std::vector<int>{6, 2, 5, 1, 3, 4}));
  // Swapping or moving could break the sorted order, so both are refused with false.
  EXPECT_FALSE(array.SwapItems(1, 2));
  EXPECT_FALSE(array.MoveItem(1, 2));
  // Assignment moves the overwritten item to its sorted place.
  EXPECT_EQ(array.AssignItemsAt(1, 1, Keyed{7, 7}), 5);
  tags.clear();
  for (const Keyed& k : Contents(array)) tags.push_back(k.tag);
  EXPECT_EQ(tags, (std::vector<int>{2, 5, 1, 3, 7, 4}));
}

TEST(LArray, SortOrdersByTheComparatorAndKeepsEqualsInOrderBelowEighteenItems) {
  // The fixed seed gives the same keys on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  // The counts include the empty array and both sides of the limit at 18, below which equal keys
  // must keep their order.
  for (const UInt32 count : {0u, 1u, 2u, 5u, 13u, 17u, 18u, 40u, 41u, 121u, 1000u}) {
    KeyComparator comparator;
    TArray<Keyed> array(&comparator);
    std::vector<Keyed> expected;
    for (UInt32 i = 0; i < count; ++i) {
      // Only seven different keys exist, so longer arrays hold many equal ones. The tag is the
      // insertion position, which shows whether equals changed places.
      const Keyed k{int(random() % 7), int(i)};
      array.AddItem(k);
      expected.push_back(k);
    }
    array.Sort();
    std::stable_sort(expected.begin(), expected.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    const std::vector<Keyed> got = Contents(array);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].key, expected[i].key) << count << " items, position " << i;
      // From 18 items on only the keys are compared, as the order among equal keys is not promised
      // there.
      if (count < 18) {
        EXPECT_EQ(got[i].tag, expected[i].tag) << count << " items keep equal keys in order";
      }
    }
    EXPECT_TRUE(array.IsSorted());
    // Clears the comparisons of the first sort so that the second one is counted alone.
    comparator.fCalls = 0;
    array.Sort();
    EXPECT_EQ(comparator.fCalls, 0) << "a sorted array is not sorted again";
  }
}

// A list that adds its rows already in order and then sorts them (the places of the
// location list, 41,000 of them) must find them in order without a pass for every gap:
// one comparison a pair, nothing moved, equal keys left as they came. One item out of place
// at the end still gets the whole sort.
TEST(LArray, SortConfirmsItemsAlreadyInOrderWithOneComparisonAPair) {
  constexpr int kCount = 5000;
  KeyComparator comparator;
  TArray<Keyed> array(&comparator);
  // Dividing by 3 gives keys 0, 0, 0, 1, 1, 1 and so on: already in order, with runs of equals
  // whose tags would reveal any movement.
  for (int i = 0; i < kCount; ++i) array.AddItem(Keyed{i / 3, i});
  // IsSorted reports what the array knows, not what its items look like. Adding items does not
  // establish the order, even when they arrive sorted.
  ASSERT_FALSE(array.IsSorted());
  array.Sort();
  // 5,000 items have 4,999 neighbouring pairs.
  EXPECT_EQ(comparator.fCalls, kCount - 1);
  std::vector<Keyed> got = Contents(array);
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(got[std::size_t(i)].tag, i) << "position " << i;

  // The smallest key arrives last and has to travel the whole length to the front. Adding it must
  // also cancel the sorted state, or the next Sort would skip its work.
  array.AddItem(Keyed{-1, kCount});
  array.Sort();
  got = Contents(array);
  EXPECT_EQ(got.front().tag, kCount);
  EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; }));
}

TEST(LArray, SortWithoutComparatorOrdersBytes) {
  TArray<unsigned char> array;
  for (unsigned char c : {'d', 'a', 'c', 'b'}) array.AddItem(c);
  array.Sort();
  unsigned char first = 0, last = 0;
  array.FetchItemAt(1, first);
  array.FetchItemAt(LArray::index_Last, last);
  EXPECT_EQ(first, 'a');
  EXPECT_EQ(last, 'd');
}

TEST(LArray, SortReportsProgressWhileTheSpinningArrowsAreSet) {
  static int spins = 0;
  // The static counter outlives the test body, so it is reset in case the test runs again in the
  // same process.
  spins = 0;
  TArray<int> array;
  Fill(array, {3, 1, 2});
  LArray::sSpinChasingArrows = [](TSpinningArrowsPane*) { ++spins; };
  array.Sort();
  EXPECT_EQ(spins, 0) << "no pane, no progress";
  // The array is sorted by now and would not be sorted again. Appending 0 gives the second Sort
  // work to do.
  array.AddItem(0);
  // Any non-null address will do, because the callback ignores its argument. This pointer must not
  // be used as a real pane.
  LArray::sSpinningArrowsPane = reinterpret_cast<TSpinningArrowsPane*>(&array);
  array.Sort();
  // Both hooks are static and shared by every array, so they are cleared before other tests sort.
  LArray::sSpinningArrowsPane = nullptr;
  LArray::sSpinChasingArrows = nullptr;
  EXPECT_EQ(spins, 3) << "one report per item placed";
  EXPECT_EQ(Contents(array), (Ints{0, 1, 2, 3}));
}

TEST(LArray, AnOwnedComparatorIsDeletedWithTheArrayOrWhenReplaced) {
  int deaths = 0;
  {
    TArray<Keyed> array;
    array.SetComparator(new CountedComparator(deaths), true);
    array.SetComparator(new CountedComparator(deaths), true);
    // Setting the second owned comparator deletes the first at once; the second lives until the
    // array goes out of scope.
    EXPECT_EQ(deaths, 1);
  }
  EXPECT_EQ(deaths, 2);
  // Declared after the counter, so its destructor still has a live counter to add to when the test
  // ends.
  CountedComparator shared(deaths);
  {
    TArray<Keyed> array;
    array.SetComparator(&shared, false);
  }
  EXPECT_EQ(deaths, 2) << "a comparator lent to the array survives it";
}

TEST(LArray, InsertingAnItemOfTheArrayItselfCopiesItFirst) {
  TArray<int> array;
  Fill(array, {1, 2, 3});
  array.AdjustAllocation(0);
  // The qualified call selects the untyped insertion, which takes a pointer, here into the array's
  // own storage. Inserting shifts the items and may move the storage as it grows, so the item has
  // to be copied before anything moves. The last item stays 3, so each of the 100 insertions puts
  // a 3 in front.
  for (int i = 0; i < 100; ++i) array.LArray::InsertItemsAt(1, 1, array.GetItemPtr(LArray::index_Last));
  int first = 0;
  array.FetchItemAt(1, first);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(array.GetCount(), 103u);
}

TEST(LArray, UntypedItemsOfAnySizeAndShortItemsArePadded) {
  LArray array(3);
  const unsigned char abc[3] = {'a', 'b', 'c'};
  const unsigned char x[1] = {'x'};
  array.AddItem(abc);
  array.AddItem(x, 1);
  // A null source inserts an item of zero bytes. Placed at the front, it pushes abc to index 2 and
  // the padded x to index 3.
  array.InsertItemsAt(1, 1, nullptr);
  // Starts from nonzero bytes, so the zeros checked below must have come from the array.
  unsigned char out[3] = {9, 9, 9};
  ASSERT_TRUE(array.FetchItemAt(1, out));
  EXPECT_EQ(out[0] | out[1] | out[2], 0);
  ASSERT_TRUE(array.FetchItemAt(3, out));
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(array.FetchIndexOf(abc), 2);
}
