// The data browser's tree of rows: inserting, removing, sorting, deferring adjustment, the
// one selected row and the notifications rows are sent.

#include <map>

#include <gtest/gtest.h>

#include "BrowserTestFixture.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"

using namespace browsertest;

namespace {

using List = std::vector<std::string>;

// The row pointers start without a value and are set only by BuildTree, so a test that does not
// call it must make its own rows and leave these alone.
class DataBrowserRows : public BrowserFixture {
 protected:
  // a (container: a1, a2 (container: a2x)), b, c (container: c1)
  void BuildTree() {
    fA = Row("a", true);
    fA1 = Row("a1");
    fA2 = Row("a2", true);
    fA2x = Row("a2x");
    fB = Row("b");
    fC = Row("c", true);
    fC1 = Row("c1");
    for (TestRow* top : {fA, fB, fC}) fBrowser->InsertItem(top, nullptr);
    fBrowser->InsertItem(fA1, fA);
    fBrowser->InsertItem(fA2, fA);
    fBrowser->InsertItem(fA2x, fA2);
    fBrowser->InsertItem(fC1, fC);
    // Each insertion with InsertItem is told to the row, so those notices are dropped here; a test
    // then hears only what it causes itself.
    Heard().clear();
  }
  TestRow *fA, *fA1, *fA2, *fA2x, *fB, *fC, *fC1;
};

}  // namespace

TEST_F(DataBrowserRows, ShownRowsFollowOpenContainersAndAreNumberedFromOne) {
  BuildTree();
  EXPECT_EQ(Shown(), (List{"a", "b", "c"}));
  fA->SetContainerOpen(true);
  EXPECT_EQ(Shown(), (List{"a", "a1", "a2", "b", "c"}));
  fA2->SetContainerOpen(true);
  EXPECT_EQ(Shown(), (List{"a", "a1", "a2", "a2x", "b", "c"}));
  // The tree holds seven rows, but c is closed and c1 does not count, which gives 6. With false
  // only the top level counts: a, b and c.
  EXPECT_EQ(fBrowser->GetItemCount(3, true), 6u);
  EXPECT_EQ(fBrowser->GetItemCount(3, false), 3u);

  fBrowser->SelectItem(fA2x);
  // Counting the shown rows from one: a is 1, a1 is 2, a2 is 3, a2x is 4 and b is 5.
  EXPECT_EQ(fBrowser->GetSelectedRow(), 4);
  fBrowser->SetSelectedRow(5);
  EXPECT_EQ(SelectedName(), "b");
  // Past the end: nothing.
  fBrowser->SetSelectedRow(99);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);

  // Inside a closed container the selection has no row number.
  fBrowser->SelectItem(fA2x);
  fA->SetContainerOpen(false);
  EXPECT_EQ(fBrowser->GetSelectedRow(), 0);
}

TEST_F(DataBrowserRows, WithoutADisclosureColumnTheBrowserIsFlat) {
  BuildTree();
  fA->SetContainerOpen(true);
  // Column 0 stands for no disclosure column. Container a is still open, yet its children no
  // longer count, so row 2 is b and not a1.
  fBrowser->SetDisclosureColumn(0);
  EXPECT_EQ(fBrowser->GetItemCount(3, true), 3u);
  fBrowser->SetSelectedRow(2);
  EXPECT_EQ(SelectedName(), "b");
}

TEST_F(DataBrowserRows, OneSelectedRowAndItsNotifications) {
  BuildTree();
  fBrowser->SelectItem(fB);
  fBrowser->SelectItem(fB);  // again: nothing
  fBrowser->SelectItem(fA);
  fBrowser->DeselectItem(fB);  // not the selected row: nothing
  fBrowser->SelectItem(nullptr);
  // 5 is the notice for being selected and 6 for being deselected. Selecting a while b is selected
  // tells b first, then a, so two rows are not selected at once.
  EXPECT_EQ(Heard(), (List{"b:5", "b:6", "a:5", "a:6"}));
  EXPECT_EQ(fBrowser->GetItemCount(1, false), 0u);
}

TEST_F(DataBrowserRows, SelectAllSelectsOnlyTheFirstRow) {
  fBrowser->ObeyCommand(cmd_SelectAll, nullptr);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);  // no rows, nothing
  BuildTree();
  EXPECT_TRUE(fBrowser->ObeyCommand(cmd_SelectAll, nullptr));
  EXPECT_EQ(SelectedName(), "a");
  EXPECT_EQ(fBrowser->GetItemCount(1, false), 1u);
}

TEST_F(DataBrowserRows, SelectLastGoesOneLevelIntoAnOpenLastContainer) {
  BuildTree();
  fBrowser->SelectLastItem();
  EXPECT_EQ(SelectedName(), "c");
  fC->SetContainerOpen(true);
  fBrowser->SelectLastItem();
  EXPECT_EQ(SelectedName(), "c1");
}

TEST_F(DataBrowserRows, InsertedRowsAreToldAndSortedByTheComparator) {
  // The browser goes on sorting by this local object, so the test takes it out again with
  // SetComparator(nullptr) before the object goes out of scope. The other tests with a local
  // comparator do the same.
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  for (const char* name : {"delta", "alpha", "charlie"}) fBrowser->InsertItem(Row(name), nullptr);
  EXPECT_EQ(Names(fBrowser->GetItems()), (List{"alpha", "charlie", "delta"}));
  // The notices come in the order of insertion, not in sorted order: delta is told first although
  // it ends up last.
  EXPECT_EQ(Heard(), (List{"delta:1", "alpha:1", "charlie:1"}));
  // An index is ignored by an array that keeps itself sorted.
  fBrowser->InsertItemAt(Row("bravo"), nullptr, 1, false);
  EXPECT_EQ(Names(fBrowser->GetItems()), (List{"alpha", "bravo", "charlie", "delta"}));
  EXPECT_EQ(Heard().size(), 3u);  // no notification without notify
  // Descending is the reverse of ascending.
  fBrowser->SetSortDirection(true);
  EXPECT_EQ(Names(fBrowser->GetItems()), (List{"delta", "charlie", "bravo", "alpha"}));
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, DeferredAdjustmentKeepsTheIndexUntilTheGuardEnds) {
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  fBrowser->InsertItem(Row("b"), nullptr);
  fBrowser->InsertItem(Row("d"), nullptr);
  {
    // The guard defers for as long as it lives, so the braces matter: sorting and measuring happen
    // when it is destroyed at the closing brace, and the checks after the block depend on that.
    StDataBrowserDeferAdjustment defer(fBrowser);
    // Starting from b, d, index 1 puts z in front, and index_Last then puts a behind d. Without
    // the guard the comparator would have placed both.
    fBrowser->InsertItemAt(Row("z"), nullptr, 1, true);
    fBrowser->InsertItemAt(Row("a"), nullptr, LArray::index_Last, true);
    EXPECT_EQ(Names(fBrowser->GetItems()), (List{"z", "b", "d", "a"}));
    SDimension32 image;
    fBrowser->GetImageSize(image);
    EXPECT_EQ(image.height, 2 * 20) << "the image is not adjusted while deferred";
  }
  EXPECT_EQ(Names(fBrowser->GetItems()), (List{"a", "b", "d", "z"}));
  SDimension32 image;
  fBrowser->GetImageSize(image);
  EXPECT_EQ(image.height, 4 * 20);
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, ASortLeavesClosedContainersAlone) {
  BuildTree();
  // Without a comparator the rows stay in the order they are inserted, which the reversed children
  // below need.
  fBrowser->SetComparator(nullptr, false);
  // Children in reverse order, with no comparator yet.
  TestRow* open = Row("open", true);
  TestRow* closed = Row("closed", true);
  fBrowser->InsertItem(open, nullptr);
  fBrowser->InsertItem(closed, nullptr);
  for (const char* name : {"z", "y", "x"}) {
    fBrowser->InsertItem(Row(std::string("o") + name), open);
    fBrowser->InsertItem(Row(std::string("c") + name), closed);
  }
  open->SetContainerOpen(true);
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  // The call gets only the top array, yet it reaches the children of open, turning oz, oy, ox into
  // ox, oy, oz. The children of closed stay as they were inserted.
  fBrowser->ReSort(&fBrowser->GetItems());
  EXPECT_EQ(Names(*open->GetChildren()), (List{"ox", "oy", "oz"}));
  EXPECT_EQ(Names(*closed->GetChildren()), (List{"cz", "cy", "cx"}));
  // Opening does not sort them either.
  closed->SetContainerOpen(true);
  EXPECT_EQ(Names(*closed->GetChildren()), (List{"cz", "cy", "cx"}));
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, EqualRowsKeepTheShellSortsOrder) {
  // 40 rows of three sizes: the class library's Shell sort (gaps 1, 4, 13) decides where
  // equal rows land; the browser adds no order of its own. The reference is the same sort
  // run on a plain array with the same comparator.
  SizeComparator sizes;
  TArray<TDataBrowserItem*> reference(&sizes, false);
  {
    StDataBrowserDeferAdjustment defer(fBrowser);
    for (int i = 0; i < 40; ++i) {
      // (i * 7) % 3 runs 0, 1, 2, 0 and so on, giving 14 rows of size 0 and 13 each of sizes 1 and
      // 2, so nearly every comparison order leaves ties to settle.
      TestRow* row = Row("r" + std::to_string(i), false, (i * 7) % 3);
      fBrowser->InsertItem(row, nullptr);
      TDataBrowserItem* item = row;
      // Both arrays are filled in the same order. A Shell sort is not stable, so where equal rows
      // land depends on where they started, and a different order here would make the comparison
      // meaningless.
      reference.AddItem(item);
    }
  }
  // Setting the comparator sorts the rows that are already there, so no call to ReSort follows.
  fBrowser->SetComparator(&sizes, false);
  reference.Sort();
  EXPECT_EQ(Names(fBrowser->GetItems()), Names(reference));
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, SortColumnMustExistAndBeSortable) {
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  // This column exists but may not be sorted by, while 'none' below is no column at all. Both
  // requests must leave the earlier sort column in place.
  fBrowser->AddColumn(new TColumnInfo('note', "Note", "Note", 40, 40, 40, false, 0, false, false, true), false);
  fBrowser->SetSortColumn(kSizeColumn);
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
  fBrowser->SetSortColumn('note');
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
  fBrowser->SetSortColumn('none');
  EXPECT_EQ(fBrowser->GetSortColumn(), kSizeColumn);
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, RemovingDeselectsFirstThenTellsTheRow) {
  BuildTree();
  fBrowser->SelectItem(fA2x);  // inside closed containers: still found and removed
  Heard().clear();
  EXPECT_TRUE(fBrowser->RemoveItem(fA2x));
  // The row is deselected (6) while it is still in the tree, and only then told of its removal
  // (2).
  EXPECT_EQ(Heard(), (List{"a2x:6", "a2x:2"}));
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  // Removing this row did not delete it, so its pointer can still be passed; the search just fails
  // to find it.
  EXPECT_FALSE(fBrowser->RemoveItem(fA2x)) << "no longer in the tree";
  EXPECT_FALSE(fBrowser->RemoveItem(nullptr));
  EXPECT_EQ(fBrowser->FindItem(nullptr, true), nullptr);
}

TEST_F(DataBrowserRows, RemoveChildrenKeepsChildContainersWithArrays) {
  BuildTree();
  TestRow* bare = Row("bare", true);  // a container that never had a child
  fBrowser->InsertItem(bare, fA);
  Heard().clear();
  EXPECT_TRUE(fBrowser->RemoveChildren(fA));
  EXPECT_EQ(Names(*fA->GetChildren()), (List{"a2"}));
  EXPECT_EQ(fA2->GetNumberOfChildren(), 0u);
  // The children are taken from the last to the first: bare has no child array and goes like a
  // plain row, a2 is only emptied, so a2x is told and a2 is not, and a1 goes last.
  EXPECT_EQ(Heard(), (List{"bare:2", "a2x:2", "a1:2"}));
  EXPECT_FALSE(fBrowser->RemoveChildren(fB)) << "not a container";
}

TEST_F(DataBrowserRows, RemovedContainerWithOwnedChildrenDeletesThemDeepestFirst) {
  // These rows are made with new because the browser deletes them itself. After RemoveAllRows all
  // four pointers are dangling and must not be used.
  auto* top = new TestRow("top", true, true);
  auto* mid = new TestRow("mid", true, true);
  auto* leaf = new TestRow("leaf", false, true);
  auto* second = new TestRow("second", false, true);
  fBrowser->InsertItem(top, nullptr);
  fBrowser->InsertItem(mid, top);
  fBrowser->InsertItem(second, top);
  fBrowser->InsertItem(leaf, mid);
  top->SetContainerOpen(true);
  mid->SetContainerOpen(true);
  fBrowser->SelectItem(leaf);
  Heard().clear();
  fBrowser->RemoveAllRows();
  // A container is told of its removal before its children but deleted after them. Children go
  // last to first, so second precedes mid, and the selected leaf is deselected before it is told
  // and deleted.
  EXPECT_EQ(Heard(), (List{"top:2", "second:2", "second:deleted", "mid:2", "leaf:6", "leaf:2", "leaf:deleted",
                            "mid:deleted", "top:deleted"}));
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  EXPECT_EQ(fBrowser->GetItemCount(3, true), 0u);
}

TEST_F(DataBrowserRows, DeleteKeySelectsTheFollowingRowOrTheNewLast) {
  struct Case {
    const char* selected;
    List left;
    const char* selectedAfter;
  };
  const Case cases[] = {
      {"a", {"b", "c"}, "b"},
      {"b", {"a", "c"}, "c"},
      {"c", {"a", "b"}, "b"},  // the last row: the new last row
  };
  for (const Case& c : cases) {
    // Each case starts from an empty browser, so rows left by the case before cannot shift the
    // positions.
    fBrowser->RemoveAllRows();
    fBrowser->fDeleteAllowed = true;
    std::map<std::string, TestRow*> rows;
    for (const char* name : {"a", "b", "c"}) {
      rows[name] = Row(name);
      fBrowser->InsertItem(rows[name], nullptr);
    }
    fBrowser->SelectItem(rows[c.selected]);
    // Keys go to the current target, so the browser has to be made the target before a key is
    // sent.
    fBrowser->SwitchTarget(fBrowser);
    EXPECT_TRUE(Key(8)) << c.selected;  // backspace
    EXPECT_EQ(Names(fBrowser->GetItems()), c.left) << c.selected;
    // The selection keeps its position where it can: removing a at 1 leaves b at 1. Removing c at
    // 3 leaves two rows, so the selection falls back to 2, which is b.
    EXPECT_EQ(SelectedName(), c.selectedAfter) << c.selected;
  }
  // The only row: nothing selected after.
  fBrowser->RemoveAllRows();
  fBrowser->InsertItem(Row("only"), nullptr);
  fBrowser->SelectFirstItem();
  Key(127);
  EXPECT_EQ(fBrowser->GetItemCount(3, true), 0u);
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  // Not allowed: nothing happens.
  fBrowser->fDeleteAllowed = false;
  fBrowser->InsertItem(Row("kept"), nullptr);
  fBrowser->SelectFirstItem();
  Key(8);
  EXPECT_EQ(SelectedName(), "kept");
}

TEST_F(DataBrowserRows, OpeningAndClosingTellContainerAndChildren) {
  BuildTree();
  EXPECT_EQ(fBrowser->GetDisclosureDepth(), 0);
  fA->SetContainerOpen(true);
  EXPECT_EQ(fBrowser->GetDisclosureDepth(), 1);
  // The disclosure column widens by one indent.
  EXPECT_EQ(fBrowser->FindColumn(kNameColumn)->GetCurrentWidth(), 200 + 11);
  fA->SetContainerOpen(true);  // already open: nothing
  fA->SetContainerOpen(false);
  fB->SetContainerOpen(true);  // not a container: nothing
  // Four calls make two changes. Opening sends 8 to the container and 100 to its children, closing
  // sends 10 and 110; a2x, inside the closed a2, hears nothing.
  EXPECT_EQ(Heard(), (List{"a:8", "a1:100", "a2:100", "a:10", "a1:110", "a2:110"}));
  EXPECT_EQ(fBrowser->GetDisclosureDepth(), 1) << "closing never lowers the depth";
  // Ending a deferral works the depth out afresh from the containers open now. None is open, so it
  // drops from 1 to 0.
  fBrowser->SetDeferAdjustment(true);
  fBrowser->SetDeferAdjustment(false);
  EXPECT_EQ(fBrowser->GetDisclosureDepth(), 0);
}

TEST_F(DataBrowserRows, ImageHeightFollowsShownRows) {
  BuildTree();
  SDimension32 image;
  fBrowser->GetImageSize(image);
  EXPECT_EQ(image.height, 3 * 20);
  EXPECT_EQ(image.width, 200 + 80);
  fA->SetContainerOpen(true);
  fBrowser->GetImageSize(image);
  // The shown rows are now a, a1, a2, b and c, each 20 high.
  EXPECT_EQ(image.height, 5 * 20);
  EXPECT_EQ(image.width, 200 + 11 + 80);
}

TEST_F(DataBrowserRows, FindByStringGivesTheInsertionPlaceOfTheKey) {
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  for (const char* name : {"mars", "venus", "earth", "jupiter"}) fBrowser->InsertItem(Row(name), nullptr);
  struct Case {
    const char* key;
    const char* found;
  };
  // The sorted rows are earth, jupiter, mars, venus, and a key finds the first row not before it.
  // So "k" passes jupiter and gives mars, while "zz" lies after venus and gives nothing.
  const Case cases[] = {{"e", "earth"}, {"j", "jupiter"}, {"k", "mars"}, {"a", "earth"}, {"zz", nullptr}};
  for (const Case& c : cases) {
    auto* row = static_cast<TestRow*>(fBrowser->FindByString(LStr255(c.key)));
    EXPECT_EQ(row != nullptr ? row->fName : "(none)", c.found != nullptr ? c.found : "(none)") << c.key;
  }
  EXPECT_EQ(fBrowser->FindByStringExact(LStr255("mars"), false), fBrowser->FindByString(LStr255("mars")));
  // "mar" would be placed at mars, but the exact search also wants the whole name to match.
  EXPECT_EQ(fBrowser->FindByStringExact(LStr255("mar"), false), nullptr);
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, FindByStringExactSearchesDeepWhenAsked) {
  BuildTree();
  NameComparator names;
  fBrowser->SetComparator(&names, false);
  EXPECT_EQ(fBrowser->FindByStringExact(LStr255("a2x"), false), nullptr);
  EXPECT_EQ(fBrowser->FindByStringExact(LStr255("a2x"), true), fA2x);  // closed containers too
  EXPECT_EQ(fBrowser->FindByStringExact(LStr255("c1"), true), fC1);
  fBrowser->SetComparator(nullptr, false);
}

TEST_F(DataBrowserRows, IndexOfItemCountsWithinItsOwnArray) {
  BuildTree();
  EXPECT_EQ(fBrowser->GetIndexOfItem(fC, &fBrowser->GetItems()), 3);
  EXPECT_EQ(fBrowser->GetIndexOfItem(fA2, &fBrowser->GetItems()), 0) << "inside a closed container";
  fA->SetContainerOpen(true);
  // The index is the place among the children of a, although the top array is passed and a2 is the
  // third shown row.
  EXPECT_EQ(fBrowser->GetIndexOfItem(fA2, &fBrowser->GetItems()), 2);
}

TEST_F(DataBrowserRows, MoveItemPutsTheRowBeforeInsideOrAfterItsTarget) {
  BuildTree();
  fA->SetContainerOpen(true);
  EXPECT_TRUE(fB->MoveItem(fA1, TDataBrowserItem::kBefore));
  EXPECT_EQ(Names(*fA->GetChildren()), (List{"b", "a1", "a2"}));
  EXPECT_EQ(fB->GetParent(), fA);
  EXPECT_TRUE(fB->MoveItem(fC, TDataBrowserItem::kAfter));
  EXPECT_EQ(Names(fBrowser->GetItems()), (List{"a", "c", "b"}));
  // Inside means behind the children already there, and it works although c is closed.
  EXPECT_TRUE(fB->MoveItem(fC, TDataBrowserItem::kInside));
  EXPECT_EQ(Names(*fC->GetChildren()), (List{"c1", "b"}));
  EXPECT_EQ(Heard(), (List{"a:8", "a1:100", "a2:100"})) << "moves send no insertion notice";
  // A target that is not shown: the row stays out of the tree, and not selected.
  fBrowser->SelectItem(fB);
  // The row is taken out of c before the target turns out not to be shown, so a caller must not
  // read false as nothing having changed.
  EXPECT_FALSE(fB->MoveItem(fA2x, TDataBrowserItem::kAfter));
  EXPECT_EQ(fBrowser->GetSelectedItem(), nullptr);
  EXPECT_EQ(fBrowser->FindItem(fB, true), nullptr);
}

TEST_F(DataBrowserRows, ColumnCommandsToggleVisibilityAndAreSwallowedWhenMissing) {
  // The command is 6300 plus the number of the column, so 6302 toggles the size column and 6350
  // asks for column 50.
  EXPECT_TRUE(fBrowser->ObeyCommand(6302, nullptr));
  EXPECT_FALSE(fBrowser->FindColumn(kSizeColumn)->fVisible);
  EXPECT_FALSE(fBrowser->HasProperty(kSizeColumn));
  // The flags start as false so that the check below proves the call has set them.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name;
  fBrowser->FindCommandStatus(6302, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled && usesMark);
  EXPECT_EQ(mark, noMark);
  fBrowser->FindCommandStatus(6301, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, checkMark);
  // The command counts as handled even with no column to toggle, so it is not passed on.
  EXPECT_TRUE(fBrowser->ObeyCommand(6350, nullptr));  // no column 50
  EXPECT_TRUE(fBrowser->HasProperty(0));
  EXPECT_FALSE(fBrowser->HasProperty('none'));
}
