// The planner panel of a sky window: the observing lists loaded from their folder (the
// shipped ones on a first start), the session browser of the chosen list with its objects'
// circumstances (checked against PyEphem: tests/fixtures/find/make_live_columns_fixture.py,
// Greenwich, 2025-01-01 0h UT), adding through what the contextual menu calls, the filter,
// deleting, the text export, the columns and buttons, and the redraw on date changes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TExportText.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "observing/lists/TObservingListBrowserView.h"
#include "observing/lists/TObservingListView.h"
#include "scene/TScenePreferences.h"
#include "side_panels/TFirstShowTask.h"
#include "tests/observing/lists/ObservingListsFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScriptedFilePanels.h"
#include "time/TTime.h"
#include "ui/browser/TColumnInfo.h"

namespace liststest {
namespace {

using PlannerPanel = ListsSky;

// Returns the text a row gives for a column, so the tests compare what the browser would draw. An
// error from the row becomes an empty string, which the callers cannot tell from a blank cell. The
// font, truncation, rectangle and justification are outputs the call demands and are dropped.
std::string Cell(TSelectionItem* row, DataBrowserPropertyID column) {
  LStr255 text;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  if (row->GetItemDescriptor(column, text, font, truncation, rect, justification) != noErr) return "";
  return ToStdString(text);
}

// Splits text into fields and keeps the empty ones, since the export test counts fields by their
// tabs. An empty text gives no parts at all, not one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::stringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  // getline stops at the end of the text without reporting a last empty field, so it is put back
  // here: "a\tb\t" gives "a", "b" and "", three parts instead of two.
  if (!text.empty() && text.back() == separator) parts.push_back("");
  return parts;
}

TEST_F(PlannerPanel, TheFirstStartFillsTheFolderWithTheShippedListsSortedByName) {
  const std::string shipped = testsupport::BuiltDataFolder() + "/Factory/Observing Lists";
  // The shipped lists come from a separate build target, so the test is skipped when they are not
  // in the data folder.
  if (!std::filesystem::exists(shipped + "/Planets.txt")) GTEST_SKIP() << "no shipped lists: build data_observing_lists";
  OpenPanel(true);
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Messier Marathon", "Planets", "Summer Showpieces", "Winter Showpieces"}));
  for (const char* file : {"Messier Marathon.txt", "Planets.txt", "Summer Showpieces.txt", "Winter Showpieces.txt"})
    EXPECT_TRUE(std::filesystem::exists(PathOf(file))) << file << " was copied";
  // The planets are named in the list; this sky knows them all (its stars too).
  TObservingListItem* planets = ListNamed("Planets");
  ASSERT_NE(planets, nullptr);
  // The count covers the objects that were found in this sky, not the lines in the file; the
  // winter list below shows the difference.
  EXPECT_EQ(planets->CountSelections(), 7);
  TObservingListItem* winter = ListNamed("Winter Showpieces");
  ASSERT_NE(winter, nullptr);
  EXPECT_EQ(winter->CountSelections(), 3) << "Betelgeuse, Rigel and Sirius; this sky has no Messier objects";
  // The first list is chosen and shown.
  EXPECT_EQ(fLists->GetSelectedList(), fLists->GetListAt(1));
}

// Lists written by hand, naming their objects: "Bright" (Sirius, Mars) sorts first.
std::string NamedList(const std::string& name, const std::vector<std::string>& objects) {
  // Numbers run downwards while the objects run forwards, as in the lists the program stores:
  // {"Sirius", "Mars"} writes Sirius as SelectionNamed_2 and Mars as SelectionNamed_1. Lines end
  // in a carriage return.
  std::string text = "<CorvantisValueList>\r<Entry name=\"ListName\" value=\"" + name + "\">\r";
  text += "<Entry name=\"SelectionCount\" value=\"" + std::to_string(objects.size()) + "\">\r";
  for (size_t i = 0; i < objects.size(); ++i)
    text += "<Entry name=\"SelectionNamed_" + std::to_string(objects.size() - i) + "\" value=\"" + objects[i] + "\">\r";
  return text + "</CorvantisValueList>\r";
}

// Binding reads the lists' names only; the first list's objects fill the session browser when
// the panel first shows, and another list's objects are looked up when it is asked for them,
// before anything is added to it.
TEST_F(PlannerPanel, ObjectsAreLookedUpWhenAListIsShownOrAskedFor) {
  // The files must be in the folder before OpenPanel, because the lists are loaded when the panel
  // is bound to the scene.
  WriteFile("Bright", NamedList("Bright", {"Sirius", "Mars"}));
  WriteFile("Stars", NamedList("Stars", {"Betelgeuse"}));
  // The window is shown so that the hidden panel alone holds back the first fill.
  fWindow->Show();
  OpenPanel();
  fPlanner->Hide();
  ASSERT_EQ(ListNames(), (std::vector<std::string>{"Bright", "Stars"}));
  TObservingListItem* bright = ListNamed("Bright");
  TObservingListItem* stars = ListNamed("Stars");
  EXPECT_FALSE(bright->HasReadObjects());
  EXPECT_FALSE(stars->HasReadObjects());
  EXPECT_EQ(fLists->GetSelectedList(), bright) << "the first list is chosen at once";
  TFirstShowTask* fill = ListsView()->GetFirstFill();
  ASSERT_NE(fill, nullptr);
  // A run that comes too early returns false and leaves the task pending, so the same task can
  // still do the fill once the panel shows.
  EXPECT_FALSE(fill->RunIfDue()) << "the panel is hidden";
  EXPECT_TRUE(SessionNames().empty());

  fPlanner->Show();
  // The test runs the task itself rather than waiting for the program's idle time. The rows then
  // appear by name, Mars before Sirius, although the file names Sirius first.
  EXPECT_TRUE(fill->RunIfDue());
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Mars", "Sirius"}));
  EXPECT_TRUE(bright->HasReadObjects());
  EXPECT_FALSE(stars->HasReadObjects());

  std::unique_ptr<TSelection> rigel(Find("Rigel"));
  // Positions count from 1, so 2 is "Stars", whose objects have not been read yet. They must be
  // looked up before the file is rewritten, or Rigel would replace Betelgeuse instead of joining
  // it.
  ASSERT_TRUE(fPlanner->AddToList(2, rigel.get()));
  EXPECT_EQ(stars->CountSelections(), 2);
  // A second item built on the same file shows what was stored, independently of the list held in
  // memory.
  EXPECT_EQ(TObservingListItem(LFile(PathOf("Stars")), fSituation).CountSelections(), 2)
      << "the file keeps Betelgeuse beside Rigel";
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Mars", "Sirius"})) << "the shown list is unchanged";
}

TEST_F(PlannerPanel, AStrayFileInTheFolderIsAnEmptyListUnderItsName) {
  // "List 10" is written before "List 9" and also comes first in a plain character comparison, so
  // the expected order can only come from comparing the numbers by value.
  WriteFile("List 10", "<CorvantisValueList>\r<Entry name=\"ListName\" value=\"List 10\">\r</CorvantisValueList>\r");
  WriteFile("List 9", "<CorvantisValueList>\r<Entry name=\"ListName\" value=\"List 9\">\r</CorvantisValueList>\r");
  WriteFile("readme.md", "# my notes\n");
  OpenPanel();
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"List 9", "List 10", "readme"}));
  // Loading must not write: a file that is no value list is shown as a list but keeps its bytes.
  EXPECT_EQ(ReadFile("readme.md"), "# my notes\n");
}

// Makes two comparisons for each object: the computed times against the reference file within a
// tolerance, and the cell texts against those of the find panel exactly.
TEST_F(PlannerPanel, TheSessionBrowserShowsRiseTransitAndSetAsPyEphemAndTheFindPanelDo) {
  struct Reference {
    std::string name;
    bool sets;
    double rise, transit, set;
  };
  std::vector<Reference> references;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/find/live_columns_reference.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f = Split(line, ',');
    // Fields 5 to 7 are read below, so a shorter line must stop the test before it is indexed.
    ASSERT_GE(f.size(), 8u);
    // A "-" in the rise field marks an object that does not set. Its three times stay 0 and are
    // not parsed, since stod would throw on the dash.
    Reference r{f[0], f[5] != "-", 0, 0, 0};
    if (r.sets) r.rise = std::stod(f[5]), r.transit = std::stod(f[6]), r.set = std::stod(f[7]);
    references.push_back(r);
  }
  // Guards against a missing or shortened reference file, with which the loops below would check
  // too little and still pass.
  ASSERT_EQ(references.size(), 7u);
  OpenPanel();
  // What the contextual menu's first entry does: a new list holding the object; then the
  // others added to it through the menu's list entries (position 1: the only list).
  std::map<std::string, std::map<DataBrowserPropertyID, std::string>> findTexts;
  for (const Reference& r : references) {
    std::unique_ptr<TSelection> found(Find(r.name));
    ASSERT_TRUE(found) << r.name;
    // The find panel's texts are taken straight after Find, while its first row is still this
    // object; the next search puts another one there.
    TSelectionItem* findRow = TopRows()[0];
    for (DataBrowserPropertyID column : {kColumnRise, kColumnTransit, kColumnSet, kColumnAltitude, kColumnRA})
      findTexts[r.name][column] = Cell(findRow, column);
    // Only the first object makes a list. With seven objects there is one creation and six
    // additions to position 1.
    if (fPlanner->CountLists() == 0)
      fPlanner->CreateNewList(found.get());
    else
      ASSERT_TRUE(fPlanner->AddToList(1, found.get()));
  }
  std::vector<TSelectionItem*> rows = SessionRows();
  ASSERT_EQ(rows.size(), references.size());
  // The rows come in the browser's order, not that of the reference file, so each is matched to
  // its reference by name.
  for (TSelectionItem* row : rows) {
    LStr255 name;
    row->GetSelection()->GetName(name, fSituation);
    const std::string text = ToStdString(name);
    const Reference* r = nullptr;
    for (const Reference& candidate : references)
      if (candidate.name == text) r = &candidate;
    ASSERT_NE(r, nullptr) << text;
    // The cached getters below only return stored values, so the computation has to come first.
    row->ComputeRiseSetTransit();
    if (!r->sets) {
      // An object that does not set is reported with a cached rise of exactly 0, so no tolerance
      // is applied.
      EXPECT_EQ(row->GetCachedRise(), 0.0) << text << " never sets";
    } else {
      // Times are in days and a day has 1440 minutes, so the tolerance is about 0.0014 day.
      constexpr double kTwoMinutes = 2.0 / 1440.0;
      EXPECT_NEAR(row->GetCachedRise(), r->rise, kTwoMinutes) << text;
      EXPECT_NEAR(row->GetCachedTransit(), r->transit, kTwoMinutes) << text;
      EXPECT_NEAR(row->GetCachedSet(), r->set, kTwoMinutes) << text;
    }
    for (const auto& [column, expected] : findTexts[text]) EXPECT_EQ(Cell(row, column), expected) << text;
  }
}

TEST_F(PlannerPanel, AddingShowsInTheChosenListAtOnceAndOnlyWritesAnotherList) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars")), sirius(Find("Sirius")), rigel(Find("Rigel"));
  fPlanner->CreateNewList(mars.get());   // "Observing List 1"
  fPlanner->CreateNewList(sirius.get());  // "Observing List 2", now the chosen one
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Sirius"}));
  // Position 1 is "Observing List 1", which is not shown: its file changes, the rows do not.
  const std::string before = ReadFile("Observing List 1");
  // Mars was in the list already, so with Rigel the file must hold two objects, which the fresh
  // item below counts.
  ASSERT_TRUE(fPlanner->AddToList(1, rigel.get()));
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Sirius"}));
  EXPECT_NE(ReadFile("Observing List 1"), before);
  EXPECT_EQ(TObservingListItem(LFile(PathOf("Observing List 1"))).CountSelections(), 2);
  // Position 2 is the chosen list: the object shows at once.
  ASSERT_TRUE(fPlanner->AddToList(2, rigel.get()));
  EXPECT_EQ(SessionNames().size(), 2u);
  // A position past the last list is refused with false rather than taken as the last list or a
  // new one.
  EXPECT_FALSE(fPlanner->AddToList(3, rigel.get())) << "no third list";
  LStr255 name;
  EXPECT_TRUE(fPlanner->GetListName(2, name));
  EXPECT_EQ(ToStdString(name), "Observing List 2");
}

TEST_F(PlannerPanel, DeletingAsksOnlyWhenTheListShowsObjects) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars"));
  TObservingListItem* list = fLists->CreateNewObservingList(mars.get());
  ASSERT_NE(list, nullptr);
  const std::string path = PathOf("Observing List 1");

  // Shown: the question comes, and cancelling keeps list and file.
  gAlerts.answers = {'not!'};
  // The key acts on the selected list, which is the one just created.
  fLists->DeleteKeyHit();
  ASSERT_EQ(gAlerts.messages.size(), 1u);
  EXPECT_NE(gAlerts.messages[0].find("Observing List 1"), std::string::npos);
  EXPECT_EQ(fLists->GetLists().size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(path));

  // Hidden by the filter (only logged objects; nothing here has a log entry): no question.
  auto* show = dynamic_cast<LControl*>(fPlanner->FindPaneByID(TObservingListView::kShowPane));
  ASSERT_NE(show, nullptr);
  // The list still holds Mars after this; only the rows go. The question therefore depends on what
  // the session browser shows, not on the number of stored objects.
  show->SetValue(3);
  EXPECT_TRUE(SessionRows().empty());
  fLists->DeleteKeyHit();
  // The script records each alert's message, so the unchanged count proves that none came up.
  EXPECT_EQ(gAlerts.messages.size(), 1u) << "no second question";
  EXPECT_TRUE(fLists->GetLists().empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(SessionRows().empty());
}

TEST_F(PlannerPanel, DeletingAShownListAfterYesRemovesItsFileAndChoosesTheNext) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars")), sirius(Find("Sirius"));
  fPlanner->CreateNewList(mars.get());
  fPlanner->CreateNewList(sirius.get());
  ASSERT_TRUE(fLists->GetListAt(1) != nullptr);
  // Creating the second list selected it, so the first must be chosen again before it can be
  // deleted while shown.
  fLists->SelectItem(fLists->GetListAt(1));
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Mars"}));
  gAlerts.answers = {TObservingListsBrowser::kDeleteButtonItem};
  auto* remove = dynamic_cast<LControl*>(fPlanner->FindPaneByID(TObservingListBrowserView::kDeletePane));
  ASSERT_NE(remove, nullptr);
  // The click goes through the button, where the test above used the key; both have to lead to the
  // same question and deletion.
  remove->SimulateHotSpotClick(1);
  EXPECT_EQ(gAlerts.messages.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("Observing List 1")));
  EXPECT_EQ(ListNames(), (std::vector<std::string>{"Observing List 2"}));
  EXPECT_EQ(SessionNames(), (std::vector<std::string>{"Sirius"}));
  // The button stays enabled because the remaining list has become the chosen one.
  EXPECT_TRUE(remove->IsEnabled());
}

TEST_F(PlannerPanel, TheExportHasTheNameLineTheTitlesAndSixteenFieldsARow) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars")), sirius(Find("Sirius"));
  fPlanner->CreateNewList(mars.get());
  fPlanner->AddToList(1, sirius.get());
  const std::string out = fScratch->PathTo("export.txt");
  ScriptedFilePanels panels;
  // The answer must be queued before the click, because the file panel is asked for and answered
  // within it.
  panels.QueueChoice(out);
  auto* exportButton = dynamic_cast<LControl*>(fPlanner->FindPaneByID(TObservingListView::kExportPane));
  ASSERT_NE(exportButton, nullptr);
  exportButton->SimulateHotSpotClick(1);
  ASSERT_EQ(panels.fPanels.size(), 1u);
  EXPECT_EQ(panels.fPanels[0].request.defaultName, "Observing List 1.txt");

  // Opened in binary so that no line-end translation can hide a carriage return from the check
  // below.
  std::ifstream in(out, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  EXPECT_EQ(text.find('\r'), std::string::npos) << "LF line ends";
  std::vector<std::string> lines = Split(text, '\n');
  // The export ends with a line end, after which Split reports an empty part. It is dropped so
  // that only real lines are counted.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  // No info panel in this sky: the name line, the titles, two rows.
  ASSERT_EQ(lines.size(), 4u) << text;
  EXPECT_EQ(lines[0], "Observing list: Observing List 1");
  const std::vector<std::string> titles = Split(lines[1], '\t');
  ASSERT_EQ(titles.size(), 16u);
  EXPECT_EQ(titles[0], "Name");
  EXPECT_EQ(titles[7], "Rise");
  EXPECT_EQ(titles[10], "Database");
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], '\t');
    // Every row has as many fields as there are titles, so an empty value must still write its
    // tab.
    ASSERT_EQ(fields.size(), 16u) << lines[i];
    EXPECT_FALSE(fields[0].empty());
    EXPECT_FALSE(fields[7].empty()) << "rise, whether or not its column is shown";
  }
  // A star has no orbit: its field is empty and the tabs around it stay.
  const std::vector<std::string> star = Split(lines[2].rfind("Sirius", 0) == 0 ? lines[2] : lines[3], '\t');
  // The star's row was picked by its leading name, so the check does not depend on whether Sirius
  // or Mars is listed first.
  EXPECT_EQ(star[14], "");

  // Filtered to logged objects only, the export lists no rows.
  auto* show = dynamic_cast<LControl*>(fPlanner->FindPaneByID(TObservingListView::kShowPane));
  show->SetValue(3);
  TExportText filtered;
  fSession->WriteItemsToTextFile(filtered);
  // The title line ends with a line end, hence the empty second part. The name line is absent
  // because this call writes only the browser's items, while the export button's file has it in
  // front.
  EXPECT_EQ(Split(filtered.GetUTF8(), '\n'), (std::vector<std::string>{lines[1], ""})) << "the title line only";
}

TEST_F(PlannerPanel, ColumnsAndButtonsFollowTheEditionAndTheChoice) {
  // An empty file still counts as a list, which gives the panel something to choose at the start.
  WriteFile("Empty", "");
  OpenPanel();
  EXPECT_EQ(fSession->FindColumn(kColumnLogCount), nullptr) << "this edition has no observing log";
  struct Expect {
    DataBrowserPropertyID id;
    bool canHide, visible;
  };
  // The selection mark and the name can never be hidden. Rise can be but starts hidden, so the
  // export test's rise field does not depend on the column being visible.
  for (const Expect& e : {Expect{kColumnSelected, false, true}, Expect{kColumnName, false, true},
                          Expect{kColumnRise, true, false}, Expect{kColumnRA, true, true}}) {
    TColumnInfo* column = fSession->FindColumn(e.id);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->fCanHide, e.canHide);
    EXPECT_EQ(column->fVisible, e.visible);
  }
  fSession->FindColumn(kColumnRise)->SetVisible(true);
  EXPECT_TRUE(fSession->FindColumn(kColumnRise)->fVisible);

  TObservingListView* view = SessionView();
  ASSERT_NE(view, nullptr);
  // Looks the control up anew at each use. The result is null when the pane is missing or is not a
  // control, and the checks below dereference it directly.
  auto control = [&](PaneIDT id) { return dynamic_cast<LControl*>(fPlanner->FindPaneByID(id)); };
  // The only list is chosen at start: export and filter work; editing waits for the planner.
  EXPECT_TRUE(control(TObservingListView::kExportPane)->IsEnabled());
  EXPECT_TRUE(control(TObservingListView::kShowPane)->IsEnabled());
  EXPECT_FALSE(control(TObservingListView::kEditPane)->IsEnabled());
  EXPECT_TRUE(control(TObservingListBrowserView::kDeletePane)->IsEnabled());
  fLists->DeselectAllItems();
  // The buttons are refreshed explicitly after the deselection; after SelectItem below, the export
  // button is enabled again without such a call.
  view->RefreshControls();
  EXPECT_FALSE(control(TObservingListView::kExportPane)->IsEnabled());
  EXPECT_FALSE(control(TObservingListView::kShowPane)->IsEnabled());
  fLists->SelectItem(fLists->GetListAt(1));
  EXPECT_TRUE(control(TObservingListView::kExportPane)->IsEnabled());
}

TEST_F(PlannerPanel, SettingTheDateRedrawsTheSessionOnlyWhileItShowsAndUpdatesAreOn) {
  OpenPanel();
  fWindow->Show();
  fPlanner->Show();
  const TMessage dateSet(msg_DateWasSet);
  struct Case {
    bool shown, automatic;
    UInt32 redraws;
  };
  // Both conditions have to hold for a redraw: shown with updates on gives 1, and turning off
  // either one gives 0.
  for (const Case& c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
    gScenePreferences.fInfoPanelAutoRefresh = c.automatic;
    if (c.shown)
      fPlanner->Show();
    else
      fPlanner->Hide();
    // The counter keeps running through the cases, so each one is judged by the difference from
    // its own start.
    const UInt32 before = fPlanner->fSessionRedraws;
    fPlanner->ListenToMessage(&dateSet);
    EXPECT_EQ(fPlanner->fSessionRedraws - before, c.redraws) << c.shown << c.automatic;
  }
  // The preference is global and the second case turned it off, so it is set again for the check
  // below and for later tests.
  gScenePreferences.fInfoPanelAutoRefresh = true;
  // The situation's own date change reaches the panel.
  fPlanner->Show();
  const UInt32 before = fPlanner->fSessionRedraws;
  fSituation->GetTime()->SetJulianDate(kJulianDate + 1.0);
  // Here the message travels from the situation to the panel. The check asks for at least one
  // redraw, since one date change may lead to more than one.
  EXPECT_GT(fPlanner->fSessionRedraws, before);
}

}  // namespace
}  // namespace liststest

namespace liststest {
namespace {

TEST_F(PlannerPanel, TheSessionViewReachesThePanelsBottomAndTheListsViewKeepsItsHeight) {
  OpenPanel();
  TObservingListView* session = SessionView();
  TObservingListBrowserView* lists = ListsView();
  ASSERT_TRUE(session != nullptr && lists != nullptr);
  // The height is measured before any resizing and serves as the reference for all steps.
  SDimension16 listsSize;
  lists->GetFrameSize(listsSize);
  // The steps add up: the panel keeps its size, grows by 150, then shrinks by 300 and ends 150
  // below its first height.
  for (SInt16 grow : {SInt16(0), SInt16(150), SInt16(-300)}) {
    fPlanner->ResizeFrameBy(0, grow, false);
    SDimension16 browserSize, sessionSize, listsNow;
    fPlanner->fPlannerPanelBrowser->GetFrameSize(browserSize);
    session->GetFrameSize(sessionSize);
    lists->GetFrameSize(listsNow);
    // Both bottoms are port positions plus heights, so they can be compared although the two views
    // lie at different depths in the pane hierarchy.
    const SInt32 browserBottom = fPlanner->fPlannerPanelBrowser->GetPortLocation().v + browserSize.height;
    const SInt32 sessionBottom = session->GetPortLocation().v + sessionSize.height;
    EXPECT_EQ(sessionBottom, browserBottom) << "grown by " << grow;
    EXPECT_EQ(listsNow.height, listsSize.height) << "grown by " << grow;
  }
}

TEST_F(PlannerPanel, TheDeleteKeyInTheSessionBrowserRemovesNothing) {
  OpenPanel();
  std::unique_ptr<TSelection> mars(Find("Mars"));
  fPlanner->CreateNewList(mars.get());
  ASSERT_EQ(SessionRows().size(), 1u);
  // The row is selected first so that the key has something it could remove.
  fSession->SelectItem(SessionRows()[0]);
  fSession->DeleteKeyHit();
  EXPECT_EQ(SessionRows().size(), 1u);
  EXPECT_EQ(fLists->GetSelectedList()->CountSelections(), 1);
  // Checks that the list was not even marked as changed, so no later save would rewrite its file.
  EXPECT_FALSE(fLists->GetSelectedList()->fNeedsWriting);
}

}  // namespace
}  // namespace liststest
