// Arrays counted from 1: the end index, sorting, kept-sorted insertion, and iterators that
// follow the changes made while they walk.

#include "foundation/containers/TArray.h"
#include "foundation/containers/TArrayIterator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/containers/LComparator.h"

namespace {

// Checks an int array and its iterator by comparing whole sequences with the expected vectors.
// Fill appends the starting items, a test changes the array, and Items reads it back by index. The
// comparator gives the sorting tests ascending order. The walking tests change the array between
// two iterator steps, so they hold only if the iterator's position moves along with each change.
class IntComparator : public LComparator {
 public:
  // Compares instead of subtracting, so distant values such as INT_MIN and 1 can't overflow. The
  // sizes are ignored: both pointers must lead to an int.
  SInt32 Compare(const void* a, const void* b, UInt32, UInt32) const override {
    const int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    return x < y ? -1 : x > y ? 1 : 0;
  }
  // A key is a bare int here, so it can go through Compare and follow the same order.
  SInt32 CompareToKey(const void* item, UInt32, const void* key) const override {
    return Compare(item, key, 4, 4);
  }
  LComparator* Clone() const override { return new IntComparator; }
};

std::vector<int> Items(const TArray<int>& array) {
  std::vector<int> items;
  // The count is cast to a signed type to match the index; an empty array gives 1 <= 0 and the
  // loop is skipped.
  for (SInt32 i = 1; i <= SInt32(array.GetCount()); ++i) {
    int item = 0;
    array.FetchItemAt(i, item);
    items.push_back(item);
  }
  return items;
}

void Fill(TArray<int>& array, std::initializer_list<int> values) {
  for (int v : values) array.AddItem(v);
}

}  // namespace

TEST(Arrays, CountFromOneAndFetchNothingPastTheEnds) {
  TArray<int> array;
  Fill(array, {10, 20, 30});
  int item = -1;
  EXPECT_TRUE(array.FetchItemAt(1, item));
  EXPECT_EQ(item, 10);
  EXPECT_TRUE(array.FetchItemAt(LArray::index_Last, item));
  EXPECT_EQ(item, 30);
  // Reset so that the check after the two failed fetches shows they left the output alone.
  item = -1;
  EXPECT_FALSE(array.FetchItemAt(0, item));
  EXPECT_FALSE(array.FetchItemAt(4, item));
  EXPECT_EQ(item, -1);
  EXPECT_EQ(array.FetchIndexOf(20), 2);
  EXPECT_EQ(array.FetchIndexOf(99), LArray::index_Bad);
}

TEST(Arrays, TheLastIndexAppendsAndRemovesEverything) {
  TArray<int> array;
  Fill(array, {1, 2});
  // Two copies of 7 go behind {1, 2}; the answer 3 is the index of the first of them.
  EXPECT_EQ(array.InsertItemsAt(2, LArray::index_Last, 7), 3);
  EXPECT_EQ(Items(array), (std::vector<int>{1, 2, 7, 7}));
  array.InsertItemsAt(1, 1, 0);
  EXPECT_EQ(Items(array), (std::vector<int>{0, 1, 2, 7, 7}));
  // As a start for removal, index_Last clears the array whatever the count: five items go,
  // although the count is 1.
  array.RemoveItemsAt(UInt32(LArray::index_Last), 1);
  EXPECT_EQ(array.GetCount(), 0);
}

TEST(Arrays, RemovalIsClippedToTheEndAndRemoveTakesTheFirstEqualItem) {
  TArray<int> array;
  Fill(array, {5, 6, 5, 7});
  array.Remove(5);
  EXPECT_EQ(Items(array), (std::vector<int>{6, 5, 7}));
  // Ten items are asked for from index 2 of three, so just items 2 and 3 go.
  array.RemoveItemsAt(10, 2);
  EXPECT_EQ(Items(array), std::vector<int>{6});
  array.RemoveItemsAt(1, 5);  // past the end: nothing
  EXPECT_EQ(array.GetCount(), 1);
}

TEST(Arrays, AssigningOverwritesInPlaceWithoutGrowing) {
  TArray<int> array;
  Fill(array, {1, 2, 3});
  EXPECT_EQ(array.AssignItemsAt(5, 2, 9), 2);
  EXPECT_EQ(Items(array), (std::vector<int>{1, 9, 9}));
  // Index 4 is one past the last item. An insertion could append there, but assigning needs an
  // existing item.
  EXPECT_EQ(array.AssignItemsAt(1, 4, 9), LArray::index_Bad);
}

TEST(Arrays, ShellSortOrdersAnySequence) {
  // Sizes around the gap boundaries 4, 13, 40 and 121.
  for (int n : {0, 1, 2, 4, 5, 13, 14, 40, 41, 121, 500}) {
    IntComparator comparator;  // an array doesn't own the comparator it is made with
    TArray<int> array(&comparator);
    std::vector<int> expected;
    // A fixed seed gives the same sequence on each run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
      seed = seed * 1103515245u + 12345u;
      // Values fall in 0 to 96, so the 500-item case is bound to contain duplicates.
      const int v = int(seed >> 16) % 97;
      array.AddItem(v);
      expected.push_back(v);
    }
    array.Sort();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Items(array), expected) << n << " items";
  }
}

TEST(Arrays, AnArrayKeptSortedPlacesEachItemAtItsSortedPlace) {
  IntComparator comparator;
  TArray<int> array(&comparator, true);
  // Each call asks for the end, but the order decides: the 1 inserted after 5 lands in front of
  // it.
  for (int v : {5, 1, 4, 1, 9}) array.InsertItemsAt(1, LArray::index_Last, v);
  EXPECT_EQ(Items(array), (std::vector<int>{1, 1, 4, 5, 9}));
  array.InsertItemsAt(1, 1, 6);  // even an explicit index gives way to the order
  EXPECT_EQ(Items(array), (std::vector<int>{1, 1, 4, 5, 6, 9}));
}

TEST(Arrays, ItemsInsertedAfterTheCurrentItemAreVisitedThoseBeforeAreNot) {
  TArray<int> array;
  Fill(array, {1, 2, 3});
  TArrayIterator<int> it(array);
  std::vector<int> seen;
  int item;
  while (it.Next(item)) {
    seen.push_back(item);
    if (item == 2) {
      array.InsertItemsAt(1, 1, 100);                      // before: not visited
      // The index is read after the first insertion. That made {100, 1, 2, 3} and moved the
      // current item from 2 to 3, so 50 goes in at 4, just before the 3.
      array.InsertItemsAt(1, it.GetCurrentIndex() + 1, 50);  // right after: visited
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 50, 3}));
}

TEST(Arrays, RemovingTheCurrentItemWhileWalkingVisitsEveryOtherItemOnce) {
  TArray<int> array;
  Fill(array, {1, 2, 3, 4, 5});
  TArrayIterator<int> it(array);
  std::vector<int> seen;
  int item;
  while (it.Next(item)) {
    seen.push_back(item);
    // The values are distinct, so removing the first equal item takes the current one. Without 2
    // the array is {1, 3, 4, 5}, and the next step must give 3, not skip to 4.
    if (item % 2 == 0) array.Remove(item);  // the current one
    if (item == 3) array.RemoveItemsAt(1, 1);  // one already walked
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Items(array), (std::vector<int>{3, 5}));
}

TEST(Arrays, WalkingBackwardAfterRemovingTheCurrentItemGoesOnWithThePrecedingOne) {
  TArray<int> array;
  Fill(array, {1, 2, 3});
  TArrayIterator<int> it(array, LArrayIterator::from_End);
  std::vector<int> seen;
  int item;
  while (it.Previous(item)) {
    seen.push_back(item);
    // This leaves {1, 3}; the next step back must give 1 and not return to 3.
    if (item == 2) array.Remove(2);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

TEST(Arrays, AnIteratorOutlivingItsArrayStops) {
  auto array = std::make_unique<TArray<int>>();
  array->AddItem(1);
  TArrayIterator<int> it(*array);
  // The iterator is still alive here, so Next has to notice that its array is gone before reading
  // from it.
  array.reset();
  int item;
  EXPECT_FALSE(it.Next(item));
}
