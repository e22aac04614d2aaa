// Sorting the equipment dialog's rows by a column header and finding rows by typing: names
// equal but for ASCII case ordered by row identity and stable across re-sorts, equal
// numbers answering 1 both ways, a reversed direction reversing text, number and identity
// orders, type-ahead on a computed column matching its text ("12" finds 1200 mm), and
// columns that give no key. Driven through the dialog's browser as the header clicks and
// typed keys drive it.

#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include "EquipmentDialogFixture.h"
#include "equipment/TCCD.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentComparator.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "foundation/strings/LStringBytes.h"
#include "ui/browser/TDataBrowser.h"

using namespace equipmentdialogs;

namespace {

class EquipmentSorting : public EquipmentDialogTest {
 protected:
  static TTelescope* AddScope(const char* name, double aperture, double ratio = 8.0, bool equatorial = false) {
    TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(LStr255(name), aperture, ratio, equatorial));
    return TTelescope::sTelescopes.back().get();
  }
  TDataBrowser* Browser() { return fDialog != nullptr ? fDialog->GetDataBrowser() : nullptr; }
  void SortBy(DataBrowserPropertyID column, bool reversed = false) {
    Browser()->SetSortColumn(column);
    Browser()->SetSortDirection(reversed);
  }
  std::string Found(const char* key) {
    const TEquipment* item = UEquipmentRows::EquipmentOf(Browser()->FindByString(LStr255(key)));
    return item != nullptr ? ToStdString(item->GetName()) : "<none>";
  }
  TEquipmentDialog* fDialog = nullptr;
};

TEST_F(EquipmentSorting, NamesEqualButForCaseFollowRowIdentityOnEveryResort) {
  AddScope("c8", 203.2);
  AddScope("Alpha", 80.0);
  AddScope("C8", 203.2);
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  // The later row (greater identity) first among equal texts.
  const std::vector<std::string> expected{"Alpha", "C8", "c8"};
  EXPECT_EQ(Names(Browser()), expected);
  for (DataBrowserPropertyID other : {'Aper', 'Note', 'FocL'}) {
    SortBy(other);
    SortBy('Name');
    EXPECT_EQ(Names(Browser()), expected) << "after sorting by another column";
  }
}

TEST_F(EquipmentSorting, EqualNumbersAnswerOneBothWaysAndTheSortKeepsEveryRow) {
  AddScope("A", 100.0);
  AddScope("B", 100.0);
  AddScope("C", 50.0);
  AddScope("D", std::numeric_limits<double>::quiet_NaN());
  AddScope("E", 100.0);
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  SortBy('Aper');
  TDataBrowserItemComparator* comparator = Browser()->GetComparator();
  ASSERT_NE(comparator, nullptr);
  TDataBrowserItem* a = Row(Browser(), "A");
  TDataBrowserItem* b = Row(Browser(), "B");
  EXPECT_EQ(comparator->CompareRows(a, b), 1);
  EXPECT_EQ(comparator->CompareRows(b, a), 1);
  // Answers that contradict each other still leave every row once in the list, the 50 mm
  // before the 100 mm ones and the aperture that is no number last, in either direction.
  for (bool reversed : {false, true}) {
    SortBy('Aper', reversed);
    const std::vector<std::string> names = Names(Browser());
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(names.back(), "D") << reversed;
    EXPECT_EQ(reversed ? names[3] : names.front(), "C") << reversed;
  }
}

TEST_F(EquipmentSorting, ReversingReversesTextNumberAndIdentityOrders) {
  AddScope("beta", 150.0);
  AddScope("Alpha", 80.0);
  AddScope("Gamma", 250.0);
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  struct Case {
    DataBrowserPropertyID column;
    std::vector<std::string> ascending;
  };
  const Case kCases[] = {
      {'Name', {"Alpha", "beta", "Gamma"}},
      {'Aper', {"Alpha", "beta", "Gamma"}},
  };
  for (const Case& c : kCases) {
    SortBy(c.column);
    EXPECT_EQ(Names(Browser()), c.ascending) << c.column;
    SortBy(c.column, true);
    EXPECT_EQ(Names(Browser()), std::vector<std::string>(c.ascending.rbegin(), c.ascending.rend())) << c.column;
  }
  // Names equal but for case fall back on identity, which reverses too.
  AddScope("ALPHA", 80.0);
  delete fDialog;
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  EXPECT_EQ(Names(Browser()), (std::vector<std::string>{"ALPHA", "Alpha", "beta", "Gamma"}));
  SortBy('Name', true);
  EXPECT_EQ(Names(Browser()), (std::vector<std::string>{"Gamma", "beta", "Alpha", "ALPHA"}));
}

TEST_F(EquipmentSorting, TypeAheadMatchesTheColumnsTextOrNumber) {
  AddScope("Short", 100.0, 10.0, true);   // 1000 mm
  AddScope("Medium", 150.0, 8.0, false);  // 1200 mm
  AddScope("Long", 200.0, 10.0, true);    // 2000 mm
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  SortBy('FocL');
  EXPECT_EQ(Found("12"), "Medium") << "the focal length's text begins with 12";
  EXPECT_EQ(Found("2"), "Long");
  SortBy('Aper');
  EXPECT_EQ(Found("120"), "Medium") << "the first aperture not below 120";
  EXPECT_EQ(Found("150"), "Medium");
  EXPECT_EQ(Found("151"), "Long");
  SortBy('Name');
  EXPECT_EQ(Found("me"), "Medium") << "letters of either case";
  TDataBrowserItemComparator* comparator = Browser()->GetComparator();
  // The mount gives no key (nor do columns the kind does not sort, which cannot be the sort
  // column here).
  SortBy('Moun');
  for (const char* name : {"Short", "Medium", "Long"})
    EXPECT_EQ(comparator->CompareRowToKey(Row(Browser(), name), LStr255("1")), 0);
  SortBy('Aper');
  for (const char* name : {"Short", "Medium", "Long"})
    EXPECT_EQ(comparator->CompareRowToKey(Row(Browser(), name), LStr255("")), 1) << "an empty key is the number 0";
}

// Flags sort as numbers: alt-azimuth before equatorial, black and white before colour.
TEST_F(EquipmentSorting, FlagsSortAsNumbers) {
  AddScope("Equatorial", 100.0, 8.0, true);
  AddScope("Dobsonian", 100.0, 8.0, false);
  fDialog = Open(1);
  ASSERT_NE(fDialog, nullptr);
  SortBy('Moun');
  EXPECT_EQ(Names(Browser()), (std::vector<std::string>{"Dobsonian", "Equatorial"}));
  delete fDialog;
  TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("Colour"), 10.0, 8.0));
  TCCD::sCCDs.push_back(std::make_unique<TCCD>(LStr255("Mono"), 10.0, 8.0));
  TCCD::sCCDs.back()->SetIsColour(0);
  fDialog = Open(6);
  ASSERT_NE(fDialog, nullptr);
  SortBy('CoBW');
  EXPECT_EQ(Names(Browser()), (std::vector<std::string>{"Mono", "Colour"}));
  EXPECT_EQ(Browser()->GetComparator()->CompareRowToKey(Row(Browser(), "Mono"), LStr255("0")), 0) << "no key";
}

}  // namespace
