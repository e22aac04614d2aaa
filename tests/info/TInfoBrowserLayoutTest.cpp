// The info browser's layout of information rows, the buttons' rules and the description's
// measure, with rows made here (no sky needed).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/geometry/FRect.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "render/LPane.h"
#include "render/LView.h"
#include "foundation/system/TProduct.h"
#include "info/TViewDataBrowserItem.h"
#include "tests/support/Text.h"
#include "ui/browser/TColumnInfo.h"
#include "selection/TInfoAtom.h"
#include "selection/TStaticAtom.h"
#include "info/TDescriptionItem.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoGroup.h"
#include "info/TObservingConditionsButtonItem.h"
#include "info/TRiseSetTransitButtonItem.h"
#include "info/TSingleLineAtomItem.h"
#include "info/TSpacerItem.h"
#include "info/TURLButtonItem.h"
#include "selection/TSpotSelection.h"

namespace {


// Holds a browser of 300 by 400 pixels that stands in no window, feeds it static atoms and spells
// the resulting rows as a string. Each test gets a new browser, but several LayOut calls within
// one test reuse the same one, so they also check that new atoms replace the old rows.
class InfoBrowserLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    SPaneInfo pane{};
    pane.width = 300;
    pane.height = 400;
    pane.visible = true;
    pane.enabled = true;
    SViewInfo view{};
    fBrowser = std::make_unique<TInfoBrowser>(pane, view, LStr255("Info"), nullptr);
    fBrowser->MakeColumns();
  }

  // The rows as one string: G<group> for a heading, S a spacer, the atom type for a line,
  // B<type> for a button, P for the pop-up; children follow their heading in brackets.
  std::string Layout(DataBrowserItemArray* rows) {
    // Every nested call starts with an empty string, so the first child follows its bracket
    // without a space, as in G7[S 6400 S].
    std::string out;
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      if (!out.empty() && out.back() != '[') out += ' ';
      if (auto* group = dynamic_cast<TInfoGroup*>(row)) {
        out += "G" + std::to_string(group->GetGroupID()) + "[" + Layout(row->GetChildren()) + "]";
      } else if (dynamic_cast<TSpacerItem*>(row) != nullptr) {
        // Must be tested before the single-line class, which this button also belongs to;
        // otherwise type 300 would be spelled 300 and not B300.
        out += "S";
      } else if (auto* line = dynamic_cast<TRiseSetTransitButtonItem*>(row)) {
        out += "B" + std::to_string(line->GetAtom()->GetType());
      } else if (auto* line = dynamic_cast<TSingleLineAtomItem*>(row)) {
        out += std::to_string(line->GetAtom()->GetType());
      } else {
        // Rows of any other class show as a question mark, which the test of the diagram groups
        // relies on.
        out += "?";
      }
    }
    return out;
  }

  // Gives every atom the same title and value, so only type, group and order can affect the rows.
  // The pairs are passed on in the order given, and the array is handed over to the browser.
  std::string LayOut(const std::vector<std::pair<UInt32, UInt32>>& typesAndGroups, TSelection* selection) {
    auto* atoms = new TArray<TInfoAtom*>;
    for (auto [type, group] : typesAndGroups) atoms->AddItem(new TStaticAtom(type, group, LStr255("t"), LStr255("v")));
    fBrowser->SetInfoAtoms(atoms, selection);
    return Layout(&fBrowser->GetItems());
  }

  std::unique_ptr<TInfoBrowser> fBrowser;
};

// Atoms in their sorted order with their groups, and the rows they make.
struct LayoutCase {
  const char* what;
  std::vector<std::pair<UInt32, UInt32>> atoms;
  // Whether the browser is given a selection; without one the main group, G0, does not appear.
  bool selection;
  const char* rows;
};

// A spacer parts two neighbours whose types differ in their hundreds: 299 and 300 are parted (2
// and 3), 200 and 299 are not. The last case gives its groups as 0, 1, 3, 6, 2 and expects 0, 2,
// 1, 3, 6, so the order of headings comes from the browser and not from the atoms.
TEST_F(InfoBrowserLayout, GroupsOpenAndCloseWithASpacerAndHundredsArePartedByOne) {
  const LayoutCase cases[] = {
      {"nothing chosen: the scene, time and location groups in their order", {{6400, 7}, {6700, 8}, {7000, 9}}, false,
       "G7[S 6400 S] G8[S 6700 S] G9[S 7000 S]"},
      {"a group without atoms has no heading", {{6400, 7}, {7000, 9}}, false, "G7[S 6400 S] G9[S 7000 S]"},
      {"the main group is there without atoms of its own, holding one spacer", {{511, 3}}, true, "G0[S] G3[S 511 S]"},
      {"200 and 201 are not parted; 299 and 300 are", {{200, 0}, {201, 0}, {299, 0}, {300, 0}}, true,
       "G0[S 200 201 299 S B300 S] "},
      {"the main group opens without a spacer when its first atom is below 100", {{50, 0}, {100, 0}}, true,
       "G0[50 S 100 S]"},
      {"groups of an object in the panel's order", {{100, 0}, {5020, 1}, {511, 3}, {2705, 6}, {900, 2}}, true,
       "G0[S 100 S] G2[S 900 S] G1[S] G3[S 511 S] G6[S 2705 S]"},
  };
  // One spot serves all the cases with an object, since here only the presence of a selection
  // matters.
  TSpotSelection spot(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates);
  for (const LayoutCase& c : cases) {
    std::string rows = LayOut(c.atoms, c.selection ? &spot : nullptr);
    // Trailing blanks in the table are dropped before the comparison, as Layout puts spaces only
    // between rows.
    std::string expected = c.rows;
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(rows, expected) << c.what;
  }
}

// An edition with the Hertzsprung-Russell diagram.
class DiagramEdition : public TProduct {
 public:
  bool HasHRDiagram() const override { return true; }
};

TEST_F(InfoBrowserLayout, EditionsWithTheDiagramAddItsTwoViewGroupsEvenWithoutAtoms) {
  // The product is global state, so the rows are taken while this edition is set and the product
  // is put back before the first check. The second layout then shows that the view groups go away
  // again in the same browser.
  TProduct::SetProduct(new DiagramEdition);
  const std::string rows = LayOut({{6400, 7}}, nullptr);
  TProduct::SetProduct(nullptr);
  // The views' layouts are not part of this program: their rows stay empty.
  EXPECT_EQ(rows, "G7[S 6400 S] G10[?] G11[?]");
  EXPECT_EQ(LayOut({{6400, 7}}, nullptr), "G7[S 6400 S]") << "other editions have no view groups";
}

// Types 5020 and 203 arrive here as static atoms, which get no description row. Their groups still
// open, each left with its single spacer.
TEST_F(InfoBrowserLayout, ADescriptionAtomOfAnotherClassMakesNoRow) {
  TSpotSelection spot(TPolar(1.0, 0.5, 1.0), kJ2000Coordinates);
  EXPECT_EQ(LayOut({{5020, 1}, {203, 0}}, &spot), "G0[S] G1[S]");
}

TEST_F(InfoBrowserLayout, RiseTransitAndSetAreButtonsOnlyForTheStatusesThatHaveThem) {
  // Statuses: 0 all happen, 1 never up, 2 always up, 3 no answer, 4 rises only, 5 sets only.
  struct Case {
    // The three flags are the answers expected for 1025, 1026 and 1027, in that order. Status 4,
    // for example, allows rise and transit but not set.
    UInt32 status;
    bool rise, transit, set;
  };
  constexpr Case kCases[] = {{0, true, true, true},   {1, false, false, false}, {2, false, true, false},
                             {3, false, false, false}, {4, true, true, false},   {5, false, true, true}};
  for (const Case& c : kCases) {
    EXPECT_EQ(TRiseSetTransitButtonItem::StatusAllows(1025, c.status), c.rise) << c.status;
    EXPECT_EQ(TRiseSetTransitButtonItem::StatusAllows(1026, c.status), c.transit) << c.status;
    EXPECT_EQ(TRiseSetTransitButtonItem::StatusAllows(1027, c.status), c.set) << c.status;
  }
}

TEST_F(InfoBrowserLayout, TheDescriptionOfAVeryNarrowBrowserIsMeasuredAt200Pixels) {
  const UInt16 text[] = {'A', ' ', 'b', 'r', 'i', 'g', 'h', 't', ' ', 's', 't', 'a', 'r', '.'};
  // The text has no terminator, so 14 must match the number of characters in the array.
  TDescriptionItem row(text, 14);
  // The rectangle's order is top, left, bottom, right: this one is 60 wide and 400 high.
  // GetMeasuredWidth reports the latest measurement, so each check has to follow its own
  // GetLineHeight call.
  const SInt16 narrow = row.GetLineHeight(FRect(0, 0, 400, 60));
  EXPECT_EQ(row.GetMeasuredWidth(), 200);
  EXPECT_GT(narrow, 0);
  row.GetLineHeight(FRect(0, 0, 400, 500));
  EXPECT_EQ(row.GetMeasuredWidth(), 500);
  // The inset of 7 is taken off both sides: 300 - 2 * 7 = 286.
  EXPECT_EQ(TDescriptionItem::MeasuringWidth(300, 7), 286);
  EXPECT_EQ(row.GetText8(), "A bright star.");
}

TEST_F(InfoBrowserLayout, ColumnsShareTheWidthAndFollowIt) {
  TColumnInfo* title = fBrowser->FindColumn(TInfoBrowser::kTitleColumn);
  TColumnInfo* value = fBrowser->FindColumn(TInfoBrowser::kValueColumn);
  ASSERT_NE(title, nullptr);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(fBrowser->GetDisclosureColumn(), TInfoBrowser::kTitleColumn);
  EXPECT_EQ(title->fWidth, 150);
  EXPECT_EQ(value->fWidth, 150);
  // Leaves 201 pixels, which do not halve evenly: the title column gets 100 and the value column
  // the odd pixel, 101.
  fBrowser->ResizeFrameBy(-99, 0, false);
  EXPECT_EQ(title->fWidth, 100);
  EXPECT_EQ(value->fWidth, 101);
}

// A title is broken at its spaces into lines within the width; a word wider than the width
// is a line of its own; runs of spaces do not make empty lines. Measured here as 6 pixels a
// character.
TEST(InfoTitleWrapping, BreaksAtSpacesWithinTheWidth) {
  // Byte 0 of a Pascal string is its length, so no real font is needed and the widths are exact.
  const auto measure = [](ConstStr255Param text) { return SInt16(text[0] * 6); };
  struct Case {
    const char* text;
    SInt32 width;
    std::vector<std::string> lines;
  };
  // "Declination of date:" has 20 characters, 120 pixels: it fits a width of 120 exactly and
  // breaks at 119. At 30, "name:" just fits, while "Constellation" (78) overflows and still stays
  // whole. An empty title gives one empty line, not none.
  const Case kCases[] = {
      {"Name:", 60, {"Name:"}},
      {"Declination of date:", 120, {"Declination of date:"}},
      {"Declination of date:", 119, {"Declination of", "date:"}},
      {"Constellation common name:", 90, {"Constellation", "common name:"}},
      {"Constellation common name:", 30, {"Constellation", "common", "name:"}},
      {"  Right   ascension  ", 60, {"Right", "ascension"}},
      {"", 60, {""}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> lines;
    for (const LStr255& line : TSingleLineAtomItem::WrapText(LStr255(c.text), c.width, measure))
      lines.push_back(Text(line));
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.width;
  }
}

// Web addresses of the rows open only as http, https or mail addresses, percent-encoded.
TEST_F(InfoBrowserLayout, AddressButtonsKeepOnlyWebAndMailAddresses) {
  TStaticAtom atom(6500, 9, LStr255("Conditions"), LStr255("Look"));
  TURLButtonItem button(&atom, nullptr);
  const struct {
    const char* url;
    const char* kept;
  } cases[] = {{"https://example.org/a b", "https://example.org/a%20b"},
               {"http://example.org/", "http://example.org/"},
               {"mailto:sky@example.org", "mailto:sky@example.org"},
               {"file:///etc/passwd", ""},
               {"/Applications/Calculator.app", ""},
               {"javascript:alert(1)", ""},
               {"https://", ""}};
  for (const auto& c : cases) {
    button.SetURLString(LStr255(c.url));
    EXPECT_EQ(Text(button.GetURLString()), c.kept) << c.url;
  }
  // Every occurrence of a placeholder is filled, here _lat_ twice, and the numbers are written
  // with six decimals, so -0.5 becomes -0.500000.
  EXPECT_EQ(Text(TObservingConditionsButtonItem::FillTemplate(LStr255("https://w.example/?a=_lat_&b=_long_&c=_lat_"),
                                                               51.4769, -0.5)),
            "https://w.example/?a=51.476900&b=-0.500000&c=51.476900");
}

}  // namespace
