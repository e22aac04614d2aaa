// Iterators walking forward and backward while items are inserted and removed under them.

#include "foundation/containers/LArrayIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/containers/TArrayIterator.h"

namespace {

using Ints = std::vector<int>;

// A change made to the array when the walk reaches an item.
struct Change {
  int when;  // the item value that triggers the change
  // The second argument is the iterator's current index at the moment of the call, so a change can
  // act on the item just visited without knowing its position.
  std::function<void(TArray<int>&, ArrayIndexT current)> apply;
};

// Builds an array from the values, walks it to one end and returns the items in the order they
// were met. An item is recorded before its changes run, so one that removes itself still appears
// in the result.
Ints Walk(const Ints& values, bool forward, const std::vector<Change>& changes) {
  TArray<int> array;
  for (int v : values) array.AddItem(v);
  TArrayIterator<int> iterator(array, forward ? LArrayIterator::from_Start : LArrayIterator::from_End);
  Ints visited;
  int item = 0;
  while (forward ? iterator.Next(item) : iterator.Previous(item)) {
    visited.push_back(item);
    // Changes sharing a trigger run in list order, and the index is asked for again before each.
    // After RemoveCurrent has run it is index_Bad, so a later change for the same item needs a
    // fixed index.
    for (const Change& change : changes) {
      if (change.when == item) change.apply(array, iterator.GetCurrentIndex());
    }
  }
  return visited;
}

auto RemoveCurrent = [](TArray<int>& a, ArrayIndexT current) { a.RemoveItemsAt(1, current); };
// The index counts in the array as it stands when the change runs. In an untouched {1, 2, 3, 4, 5}
// it equals the item's value, so RemoveAt(4) removes 4.
auto RemoveAt(ArrayIndexT index, UInt32 count = 1) {
  return [=](TArray<int>& a, ArrayIndexT) { a.RemoveItemsAt(count, index); };
}
auto InsertAt(ArrayIndexT index, int value) {
  return [=](TArray<int>& a, ArrayIndexT) { a.InsertItemsAt(1, index, value); };
}

}  // namespace

// The cursor has to keep its place between items, not its number. With 9 inserted at index 1 while
// on 3, item 3 moves to index 4, and the walk must go on to 4 without giving 3 again.
TEST(LArrayIterator, ForwardWalksFollowInsertionsAndRemovals) {
  const Ints kValues = {1, 2, 3, 4, 5};
  struct Case {
    const char* what;
    std::vector<Change> changes;
    Ints visited;
  };
  const Case kCases[] = {
      {"no change", {}, {1, 2, 3, 4, 5}},
      {"current item removed: the next one follows", {{3, RemoveCurrent}}, {1, 2, 3, 4, 5}},
      {"every item removed as it is visited", {{1, RemoveCurrent}, {2, RemoveCurrent}, {3, RemoveCurrent},
                                               {4, RemoveCurrent}, {5, RemoveCurrent}}, {1, 2, 3, 4, 5}},
      {"an item before the cursor removed", {{3, RemoveAt(1)}}, {1, 2, 3, 4, 5}},
      {"the item after the cursor removed", {{3, RemoveAt(4)}}, {1, 2, 3, 5}},
      {"current and next removed together", {{2, RemoveAt(2, 2)}}, {1, 2, 4, 5}},
      {"everything removed", {{2, RemoveAt(1, LArray::index_Last)}}, {1, 2}},
      {"insertion ahead is visited", {{2, InsertAt(3, 9)}}, {1, 2, 9, 3, 4, 5}},
      {"insertion behind is not", {{3, InsertAt(1, 9)}}, {1, 2, 3, 4, 5}},
      {"appending at the last item is visited", {{5, InsertAt(LArray::index_Last, 6)}}, {1, 2, 3, 4, 5, 6}},
      {"removed, then inserted into the gap", {{3, RemoveCurrent}, {3, InsertAt(3, 9)}}, {1, 2, 3, 9, 4, 5}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Walk(kValues, true, c.changes), c.visited) << c.what;
}

// Here changes at lower indices lie ahead of the walk. On 4, removing index 1 leaves {2, 3, 4, 5}
// with 4 now at index 3, so the walk still goes on to 3 and 2.
TEST(LArrayIterator, BackwardWalksFollowInsertionsAndRemovals) {
  const Ints kValues = {1, 2, 3, 4, 5};
  struct Case {
    const char* what;
    std::vector<Change> changes;
    Ints visited;
  };
  const Case kCases[] = {
      {"no change", {}, {5, 4, 3, 2, 1}},
      {"current item removed: the one before follows", {{3, RemoveCurrent}}, {5, 4, 3, 2, 1}},
      {"every item removed as it is visited", {{5, RemoveCurrent}, {4, RemoveCurrent}, {3, RemoveCurrent},
                                               {2, RemoveCurrent}, {1, RemoveCurrent}}, {5, 4, 3, 2, 1}},
      {"an item behind the cursor removed", {{3, RemoveAt(5)}}, {5, 4, 3, 2, 1}},
      {"the item ahead of the cursor removed", {{3, RemoveAt(2)}}, {5, 4, 3, 1}},
      {"an earlier item removed shifts the cursor", {{4, RemoveAt(1)}}, {5, 4, 3, 2}},
      {"insertion before the current item is visited", {{3, InsertAt(3, 9)}}, {5, 4, 3, 9, 2, 1}},
      {"insertion after the current item is not", {{3, InsertAt(4, 9)}}, {5, 4, 3, 2, 1}},
  };
  for (const Case& c : kCases) EXPECT_EQ(Walk(kValues, false, c.changes), c.visited) << c.what;
}

TEST(LArrayIterator, StartsFromAnIndexAndReportsTheCurrentItem) {
  TArray<int> array;
  for (int v : {10, 20, 30}) array.AddItem(v);
  // Starting from an index puts the iterator on that item, not before it: Current gives 20 at once
  // and the first Next gives 30.
  TArrayIterator<int> iterator(array, 2);
  int item = 0;
  EXPECT_EQ(iterator.GetCurrentIndex(), 2);
  EXPECT_TRUE(iterator.Current(item));
  EXPECT_EQ(item, 20);
  EXPECT_TRUE(iterator.Next(item));
  EXPECT_EQ(item, 30);
  EXPECT_FALSE(iterator.Next(item));
  EXPECT_EQ(iterator.GetCurrentIndex(), 3) << "a walk past the end stays on the last item";
  // Removing the item the iterator stands on leaves it in the gap after 20. There is no current
  // item then, but Previous still finds the neighbour.
  array.RemoveItemsAt(1, 3);
  EXPECT_EQ(iterator.GetCurrentIndex(), LArray::index_Bad);
  EXPECT_FALSE(iterator.Current(item));
  EXPECT_TRUE(iterator.Previous(item));
  EXPECT_EQ(item, 20);

  iterator.ResetTo(LArrayIterator::from_End);
  EXPECT_TRUE(iterator.Previous(item));
  EXPECT_EQ(item, 20);
  // The plain index 2 would stand on 20 and make Previous give 10. As index_Last means past the
  // end, Previous gives 20.
  iterator.ResetTo(LArray::index_Last);
  EXPECT_TRUE(iterator.Previous(item)) << "index_Last as a position is the end";
  EXPECT_EQ(item, 20);
}

TEST(LArrayIterator, AnIteratorOutlivingItsArrayGivesNothing) {
  auto array = std::make_unique<TArray<int>>();
  array->AddItem(1);
  TArrayIterator<int> iterator(*array);
  // The array goes first while the iterator lives on, so the iterator must drop its pointer to the
  // array rather than read freed memory.
  array.reset();
  int item = 0;
  EXPECT_FALSE(iterator.Next(item));
  EXPECT_EQ(iterator.GetArray(), nullptr);
}

TEST(LArrayIterator, SeveralIteratorsFollowTheSameArray) {
  TArray<int> array;
  for (int v : {1, 2, 3, 4}) array.AddItem(v);
  TArrayIterator<int> forward(array);
  TArrayIterator<int> backward(array, LArrayIterator::from_End);
  int item = 0;
  forward.Next(item);   // on 1
  backward.Previous(item);  // on 4
  // The forward iterator follows item 1 to index 2 and goes on to 2. The backward one stays in the
  // gap 4 left after 3; had it followed 4 to index 1, nothing would be left before it.
  array.MoveItem(4, 1);  // 4 1 2 3
  EXPECT_TRUE(forward.Next(item));
  EXPECT_EQ(item, 2);
  EXPECT_TRUE(backward.Previous(item)) << "the moved item left the gap it was in";
  EXPECT_EQ(item, 3);
}
