// The selection browser over the real sky: values computed once per state of the situation,
// date changes marking the columns at most every 0.33 s, sorting by magnitude, the text
// export.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TTimer.h"
#include "selection/TSpotSelection.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/PythonText.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TColumnInfo.h"

namespace findtest {
namespace {

// A stopwatch on the test's clock (seconds).
double gNow = 0.0;
class TestTimer : public TTimer {
 public:
  TestTimer() { fStartTime = gNow * 1e6; }
  void Reset() override { fStartTime = gNow * 1e6; }
  double ElapsedMicroseconds() override { return gNow * 1e6 - fStartTime; }
};

class SelectionBrowser : public FindSky {
 protected:
  TSelectionBrowser* Browser() { return fPanel->GetResultsBrowser(); }
  // The rows of Mars, Sirius, Betelgeuse and Orion (by one search each, kept together).
  void ListFour() {
    std::vector<TSelection*> kept;
    for (const char* name : {"Mars", "Sirius", "Betelgeuse", "Orion"}) {
      Search(name, kSearchEquals);
      ASSERT_FALSE(TopRows().empty()) << name;
      kept.push_back(TopRows()[0]->GetSelection()->Clone());
    }
    Browser()->RemoveAllRows();
    for (TSelection* s : kept) Browser()->InsertItem(new TSelectionItem(s, true, true), nullptr);
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    Browser()->ReSort(&Browser()->GetItems());
    for (TSelectionItem* row : TopRows()) names.push_back(UpperName(row->GetSelection(), fSituation));
    return names;
  }
  static std::string Cell(TSelectionItem* row, DataBrowserPropertyID column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    row->GetItemDescriptor(column, text, font, truncation, rect, justification);
    return ToStdString(text);
  }
};

TEST_F(SelectionBrowser, AValueIsComputedOncePerStateOfTheSituation) {
  Search("Mars", kSearchEquals);
  ASSERT_FALSE(TopRows().empty());
  TSelectionItem* row = TopRows()[0];
  Cell(row, kColumnAltitude);
  const UInt32 before = TSelectionItem::sCacheComputations;
  for (int i = 0; i < 5; ++i) {
    Cell(row, kColumnAltitude);
    Cell(row, kColumnAzimuth);
    row->HasChangedSinceLastDraw(kColumnAltitude);
    row->GetAltitude();
  }
  EXPECT_EQ(TSelectionItem::sCacheComputations, before);
  const std::string altitude = Cell(row, kColumnAltitude);
  fSituation->GetTime()->SetJulianDate(FindSky::kJulianDate + 0.25);
  EXPECT_NE(Cell(row, kColumnAltitude), altitude);
  Cell(row, kColumnAzimuth);
  EXPECT_EQ(TSelectionItem::sCacheComputations, before + 1);
}

TEST_F(SelectionBrowser, DateChangesMarkTheColumnsAtMostEveryThirdOfASecond) {
  gNow = 0.0;
  Browser()->SetRefreshTimer(std::make_unique<TestTimer>());
  const TMessage date(9701), drawn(10022), flow(10011);
  struct Step {
    double at;
    const TMessage* message;
    bool pending;
  };
  const Step steps[] = {
      {0.10, &date, false},  // 0.1 s after the last mark
      {0.40, &date, true},   {0.40, &drawn, false}, {0.50, &date, false}, {0.70, &date, false},
      {0.74, &date, true},   {0.74, &drawn, false},
      {0.80, &flow, true},   // other messages always mark
  };
  for (const Step& s : steps) {
    gNow = s.at;
    Browser()->ListenToMessage(s.message);
    EXPECT_EQ(Browser()->IsRefreshPending(), s.pending) << "at " << s.at << " message " << s.message->GetMessage();
  }
}

TEST_F(SelectionBrowser, SortingByMagnitudePutsObjectsWithoutOneLast) {
  ListFour();
  Browser()->SetSortColumn(kColumnMagnitude);
  Browser()->SetSortDirection(false);
  // Sirius -1.46, Mars (about -1.4 on 2025-01-01), Betelgeuse about 0.5; Orion has none.
  std::vector<std::string> ascending = Order();
  ASSERT_EQ(ascending.size(), 4u);
  EXPECT_EQ(ascending.back(), "ORION");
  EXPECT_EQ(ascending[0], "SIRIUS");
  Browser()->SetSortDirection(true);
  EXPECT_EQ(Order().front(), "ORION");
}

TEST_F(SelectionBrowser, ExportWritesTabSeparatedCellsInLinesEndedByLineFeeds) {
  ListFour();
  Browser()->RemoveAllColumns();
  for (UInt32 id : {kColumnName, kColumnSelected, kColumnAltitude})
    Browser()->AddColumn(new TColumnInfo(id, LStr255("T"), LStr255(""), 20, 200, 50, true, 0, false, false, true), true);
  testsupport::ScratchFolder scratch("export");
  LFile file((scratch.Path() / "list.txt").string());
  ASSERT_TRUE(Browser()->ExportToTextFile(file));
  const auto lines = testsupport::PythonReadsUTF8Lines((scratch.Path() / "list.txt").string());
  ASSERT_TRUE(lines.has_value()) << "UTF-8 without carriage returns";
  ASSERT_EQ(lines->size(), 6u);  // the titles, four rows, and nothing after the last LF
  EXPECT_EQ((*lines)[0], "T\tT\t");
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(std::count((*lines)[i].begin(), (*lines)[i].end(), '\t'), 2) << (*lines)[i];
  EXPECT_EQ((*lines)[5], "");
  EXPECT_EQ((*lines)[1].substr(0, (*lines)[1].find('\t')), Cell(TopRows()[0], kColumnName));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
}

// Another program reads the names as they show (UTF-8, the program's text being Mac Roman),
// and a row longer than 255 bytes whole.
TEST_F(SelectionBrowser, ExportedRowsKeepAccentsAndTheirWholeLengthAndAFailedExportIsReported) {
  Browser()->RemoveAllRows();
  // "Étoile à Gömböc" in Mac Roman: É 0x83, à 0x88, ö 0x9A.
  const std::string accented = "\x83toile \x88 G\x9Amb\x9A" "c";
  const std::string longName(250, 'x');
  for (const std::string& name : {accented, longName}) {
    auto* spot = new TSpotSelection(TPolar(0.5, 0.2, 1.0), kJ2000Coordinates);
    spot->SetName(LStr255(name.c_str()));
    Browser()->InsertItem(new TSelectionItem(spot, true, true), nullptr);
  }
  Browser()->RemoveAllColumns();
  for (UInt32 id : {kColumnName, kColumnType, kColumnRA, kColumnDec})
    Browser()->AddColumn(new TColumnInfo(id, LStr255("T"), LStr255(""), 20, 200, 50, true, 0, false, false, true), true);
  testsupport::ScratchFolder scratch("export");
  LFile file((scratch.Path() / "long.txt").string());
  ASSERT_TRUE(Browser()->ExportToTextFile(file));
  const auto lines = testsupport::PythonReadsUTF8Lines((scratch.Path() / "long.txt").string());
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 4u);  // the titles, two rows, nothing after the last LF
  std::string accentedRow, longRow;
  for (std::size_t i = 1; i < 3; ++i) ((*lines)[i].front() == 'x' ? longRow : accentedRow) = (*lines)[i];
  EXPECT_EQ(accentedRow.substr(0, accentedRow.find('\t')), "\u00C9toile \u00E0 G\u00F6mb\u00F6c");
  EXPECT_GT(longRow.size(), 255u) << "the row is not cut";
  EXPECT_EQ(longRow.substr(0, longRow.find('\t')), longName);
  EXPECT_EQ(std::count(longRow.begin(), longRow.end(), '\t'), 4) << "every cell is there";

  // A file that cannot be put in place (a folder of that name is there): the export says it
  // failed and leaves the folder and no temporary file.
  std::filesystem::create_directory(scratch.Path() / "taken.txt");
  LFile taken((scratch.Path() / "taken.txt").string());
  EXPECT_FALSE(Browser()->ExportToTextFile(taken));
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() / "taken.txt"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 2);
}

}  // namespace
}  // namespace findtest
