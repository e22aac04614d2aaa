// The events browser: its rows and their cells, the order of its sort columns, the three
// filters, the row nearest to now, the rows' popup menu, the progress display's pace on the
// test's clock, a run of the situation's searches, and the text export as another program
// reads it (Python's csv module, tab-delimited).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "events/TEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "document/TOptionsList.h"
#include "events/browser/TEventItem.h"
#include "events/browser/TEventItemComparator.h"
#include "events/browser/TEventItemPopupHelper.h"
#include "events/browser/TEventOptionsItem.h"
#include "events/browser/TEventsBrowser.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TTimer.h"
#include "framework/LMenu.h"
#include "tests/events/EventsSkyFixture.h"
#include "tests/support/PythonText.h"
#include "tests/support/ScratchFolder.h"

namespace scenetest {
namespace {

// A stopwatch on the test's clock (seconds).
double gClock = 0.0;
// Reads gClock in place of the system's clock, so a test decides how much time passes. gClock is
// in seconds and the timer answers in microseconds: moving gClock from 0 to 0.2 gives 200,000.
class TestTimer : public TTimer {
 public:
  TestTimer() { fStartTime = gClock * 1e6; }
  void Reset() override { fStartTime = gClock * 1e6; }
  double ElapsedMicroseconds() override { return gClock * 1e6 - fStartTime; }
};

// The Julian date the browser takes for the present. The hook TEventsBrowser::sNow is a plain
// function pointer, which cannot carry state, so the value is kept here.
double gNow = 0.0;
double TestNow() { return gNow; }

// A search that appends the events it is given.
class ListSearch : public TEventOptions {
 public:
  ListSearch() : TEventOptions(LStr255("List"), LStr255("List"), kEventOptionsID) {}
  // The situation and the end date are ignored, so a test can list events outside the searched
  // span, even ones that are over before it begins. The list receives new copies, which leaves
  // fEvents whole for another run, and one progress report is made for each event.
  void CreateAndAddInterestingEvents(TSituation*, double, TArray<TInterestingEvent*>* events,
                                     TEventSearchProgress* progress) override {
    for (const TInterestingEvent& event : fEvents) {
      events->AddItem(new TInterestingEvent(event));
      if (progress != nullptr) progress->SpinChasingArrows(LStr255("Searching"));
    }
  }
  std::vector<TInterestingEvent> fEvents;
};

// Tests queue events with Add, let the browser turn them into rows with Run, and read the result
// through Rows, SortedNames or Cell. An event added after Run has no row until Run is called
// again.
class EventsBrowser : public EventsSky {
 protected:
  void SetUp() override {
    EventsSky::SetUp();
    // The base fixture may skip the test; nothing below is then built, and TearDown copes because
    // fBrowser is still null.
    if (IsSkipped()) return;
    fBrowser = std::make_unique<TEventsBrowser>(PaneOfSize(600, 300), SViewInfo{}, LStr255("Events"), nullptr);
    fBrowser->SetSituation(fUser);
    fBrowser->AddEventColumns();
    fSearch = new ListSearch;
    // The situation takes the search over; fSearch remains a plain pointer for Add to use and is
    // not deleted here.
    fUser->AdoptOptions(fSearch);
    fSearch->SetLayerOnImmediate(true);
    // Both this hook and sSceneForRows are static and outlive the fixture, so TearDown has to
    // clear them or a later test would see this one's clock and scene.
    TEventsBrowser::sNow = &TestNow;
    gNow = kStart;
    TEventItem::sSceneForRows = fScene;
  }
  void TearDown() override {
    TEventsBrowser::sNow = nullptr;
    TEventItem::sSceneForRows = nullptr;
    // The browser refers to fUser, so it is destroyed before the base fixture takes the sky down.
    fBrowser.reset();
    EventsSky::TearDown();
  }
  // An event named by its descriptor.
  void Add(const char* name, double start, double ideal, double end, InterestingEventKind kind = kEventAppulse,
           const TSelection* target = nullptr) {
    TInterestingEvent event(start, ideal, end, kind, target);
    event.SetDescriptor(LStr255(name));
    // The event is stored by value, so a test that wants to change one further does it through
    // fEvents after its last Add, when the vector no longer moves its elements.
    fSearch->fEvents.push_back(event);
  }
  // Searches up to 31 days after kStart and returns the row the browser picks as nearest to gNow.
  TEventItem* Run() { return fBrowser->CreateAndAddEventsForSituation(fUser, kStart + 31.0); }
  std::vector<TEventItem*> Rows() {
    std::vector<TEventItem*> rows;
    // TArray counts from 1. A row of another class would come out of the cast as null.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fBrowser->GetItems().GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      fBrowser->GetItems().FetchItemAt(i, item);
      rows.push_back(dynamic_cast<TEventItem*>(item));
    }
    return rows;
  }
  std::vector<std::string> SortedNames(DataBrowserPropertyID column, bool descending = false) {
    // The column and direction stay set on the browser afterwards, so a test that calls the
    // comparator directly next has to choose its own first.
    fBrowser->SetSortColumn(column);
    fBrowser->SetSortDirection(descending);
    fBrowser->ReSort(&fBrowser->GetItems());
    std::vector<std::string> names;
    for (TEventItem* row : Rows()) names.push_back(ToStdString(row->GetName()));
    return names;
  }
  static std::string Cell(TEventItem* row, DataBrowserPropertyID column) {
    LStr255 text;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    // Only the text matters here; the font, truncation, rectangle and justification are there
    // because the call fills them in.
    row->GetItemDescriptor(column, text, font, truncation, rect, justification);
    return ToStdString(text);
  }

  std::unique_ptr<TEventsBrowser> fBrowser;
  ListSearch* fSearch = nullptr;
};

TEST_F(EventsBrowser, RowsSortByTheIdealTimeWithoutTiesAndByTextsWithAFixedOrder) {
  Add("Charlie", kStart, kStart + 3.0, kStart + 4.0);
  Add("alpha", kStart, kStart + 1.0, kStart + 4.0);
  Add("Bravo", kStart, kStart + 2.0, kStart + 4.0);
  Add("ALPHA", kStart, kStart + 2.0, kStart + 4.0);
  Run();
  ASSERT_EQ(Rows().size(), 4u);
  // The ideal times are 1, 2, 2 and 3 days after kStart, so only the two ends of the list are
  // certain. Bravo and ALPHA share day 2, and their order is not checked.
  const std::vector<std::string> byIdeal = SortedNames(kColumnEventIdealDate);
  EXPECT_EQ(byIdeal.front(), "alpha");
  EXPECT_EQ(byIdeal.back(), "Charlie");
  // The four ideal times lie whole days apart and so share one time of day. Charlie can come first
  // here only if the time column sorts by the full date.
  EXPECT_EQ(SortedNames(kColumnEventIdealTime, true).front(), "Charlie");

  TEventItemComparator* comparator = dynamic_cast<TEventItemComparator*>(fBrowser->GetComparator());
  ASSERT_NE(comparator, nullptr);
  std::vector<TEventItem*> rows = Rows();
  TEventItem *bravo = nullptr, *upper = nullptr, *lower = nullptr;
  for (TEventItem* row : rows) {
    const std::string name = ToStdString(row->GetName());
    if (name == "Bravo") bravo = row;
    if (name == "ALPHA") upper = row;
    if (name == "alpha") lower = row;
  }
  // Two rows of the same ideal time are never equal: whichever comes second is first.
  fBrowser->SetSortColumn(kColumnEventIdealDate);
  fBrowser->SetSortDirection(false);
  EXPECT_EQ(comparator->CompareRows(bravo, upper), 1);
  EXPECT_EQ(comparator->CompareRows(upper, bravo), 1);
  EXPECT_EQ(comparator->CompareRows(bravo, bravo), 0);
  // By name, letters compare without case; "alpha" and "ALPHA" are told apart by identity,
  // the same way both ways round.
  fBrowser->SetSortColumn(kColumnName);
  // Which of the two comes first is left open; what counts is that swapping the arguments flips
  // the sign, as a sort by name needs.
  const SInt32 one = comparator->CompareRows(upper, lower), other = comparator->CompareRows(lower, upper);
  EXPECT_NE(one, 0);
  EXPECT_EQ(one, -other);
  EXPECT_LT(comparator->CompareRows(upper, bravo), 0);
  const std::vector<std::string> byName = SortedNames(kColumnName);
  // Both spellings of alpha have to come before Bravo. A plain byte order would give ALPHA, Bravo,
  // Charlie, alpha, with Charlie at this place.
  EXPECT_EQ(byName[2], "Bravo");
  EXPECT_EQ(byName[3], "Charlie");
  EXPECT_EQ(SortedNames(kColumnName, true).front(), "Charlie");
}

TEST_F(EventsBrowser, TheFiltersKeepWhatCanBeSeenAndWhatCanBeSeenInTheDark) {
  // A Julian day begins at noon, so a whole number is noon and a half is midnight, Universal Time.
  const double noon = 2461110.0, midnight = 2461110.5;
  ScriptedTarget sky("Sky");
  ScriptedTarget shower("Shower");
  shower.fVisibleTonight = [](double) { return true; };
  ScriptedTarget hidden("Hidden");
  hidden.fVisibleTonight = [](double) { return false; };
  Add("day appulse", noon - 0.1, noon, noon + 0.1, kEventAppulse, &sky);
  Add("night appulse", midnight - 0.1, midnight, midnight + 0.1, kEventAppulse, &sky);
  Add("day eclipse", noon - 0.1, noon, noon + 0.1, kEventPartialSolarEclipse, &sky);
  Add("shower", noon - 3.0, noon, noon + 3.0, kEventMeteorShower, &shower);
  Add("hidden shower", noon - 3.0, noon, noon + 3.0, kEventMeteorShower, &hidden);
  Add("no target", noon - 0.1, noon, noon + 0.1, kEventAppulse, nullptr);
  Run();
  auto names = [&] {
    std::vector<std::string> out;
    for (TEventItem* row : Rows()) out.push_back(ToStdString(row->GetName()));
    // The filters are judged by which rows they keep, so the names are put into a fixed order
    // before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names().size(), 6u);
  fBrowser->FilterEvents(fUser, kVisibleEvents);
  // Two rows drop out: the hidden shower, whose target says it is not visible, and the event with
  // no target to ask about.
  EXPECT_EQ(names(), (std::vector<std::string>{"day appulse", "day eclipse", "night appulse", "shower"}));
  fBrowser->FilterEvents(fUser, kVisibleDarkEvents);
  // The appulse at noon goes and the one at midnight stays. The solar eclipse is kept although it
  // is at noon too, and so is the shower, whose six days take in nights around its noon peak.
  EXPECT_EQ(names(), (std::vector<std::string>{"day eclipse", "night appulse", "shower"}));
  fBrowser->FilterEvents(fUser, kAllEvents);
  // All six come back, so filtering removes rows but must keep the events behind them.
  EXPECT_EQ(names().size(), 6u);
  EXPECT_EQ(fBrowser->FilterEvents(nullptr, kAllEvents), nullptr);
  // Judging visibility at the events' own times must not leave the user's clock moved.
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart);
}

TEST_F(EventsBrowser, TheRowNearestToNowIsTheFirstListedOfEquallyNearOnes) {
  Add("far", kStart + 20.0, kStart + 20.5, kStart + 21.0);
  // This event starts 2 days after now and the next one starts 2 days before it, which is a tie by
  // start time. By ideal time "before" would win, at 1.5 days against 2.5, so the expected "after"
  // also shows that the start is what is measured.
  Add("after", kStart + 2.0, kStart + 2.5, kStart + 3.0);
  Add("before", kStart - 2.0, kStart - 1.5, kStart - 1.0);
  gNow = kStart;
  TEventItem* nearest = Run();
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(ToStdString(nearest->GetName()), "after");
  // Without a situation no rows are made, and there is no nearest one to return.
  EXPECT_EQ(fBrowser->AddEvents(nullptr, false, false), nullptr);
}

TEST_F(EventsBrowser, CellsShowTheTimesAndNoTimeWhereThereIsNone) {
  // Only the ideal time is known, so the four start and end cells have to show the text for no
  // time.
  Add("instant", kNoEventTime, kStart + 1.25, kNoEventTime, kEventOpposition);
  Run();
  ASSERT_EQ(Rows().size(), 1u);
  TEventItem* row = Rows()[0];
  const std::string none = ToStdString(LStr255(kEventRowStrings, 1));
  for (DataBrowserPropertyID column : {kColumnEventStartDate, kColumnEventStartTime, kColumnEventEndDate,
                                       kColumnEventEndTime})
    EXPECT_EQ(Cell(row, column), none);
  LStr255 date, time;
  // The expected text comes from the rows' own formatter, so the test does not depend on how dates
  // and times are written on the machine.
  TEventItem::GetTimeAsString(kStart + 1.25, date, time);
  EXPECT_EQ(Cell(row, kColumnEventIdealTime), ToStdString(time));
  EXPECT_NE(Cell(row, kColumnEventIdealTime), none);
  EXPECT_EQ(Cell(row, kColumnType), ToStdString(LStr255(kEventRowStrings, 2)));
  // Passes when the row does not use the altitude column, or uses it and leaves the cell empty.
  EXPECT_FALSE(row->UsesColumn(kColumnAltitude) && Cell(row, kColumnAltitude) != "");
}

TEST_F(EventsBrowser, ThePopupMenuOffersTheBestViewOnlyWhereThereIsOne) {
  ScriptedTarget target("Shower");
  target.fVisibleTonight = [](double) { return true; };
  Add("plain", kStart + 1.0, kStart + 1.5, kStart + 2.0, kEventMeteorShower, &target);
  Add("with a place", kStart + 1.0, kStart + 1.5, kStart + 2.0, kEventMeteorShower, &target);
  // Set on the queued event before Run, because the rows are made from copies. This is what gives
  // the second event its alternate location and its extra menu item.
  fSearch->fEvents[1].fBestViewPlanet = kEarthID;
  Run();
  for (TEventItem* row : Rows()) {
    const bool place = row->HasAlternateLocation();
    TEventItemPopupHelper popup(row, fScene);
    LMenu* menu = popup.GetMenu();
    popup.BuildPopup(menu);
    // The separator counts as an item, so the plain menu has three commands and the other has
    // four.
    ASSERT_EQ(menu->CountItems(), place ? 5 : 4);
    EXPECT_TRUE(menu->IsSeparator(2));
    std::vector<CommandT> commands;
    // Menu items count from 1, so commands[0] is the first item, and the separator at item 2 has
    // an entry too.
    for (SInt16 i = 1; i <= menu->CountItems(); ++i) commands.push_back(menu->CommandFromIndex(i));
    EXPECT_EQ(commands[0], TEventItemPopupHelper::kGoToEvent);
    EXPECT_EQ(commands.back(), TEventItemPopupHelper::kSetTime);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), CommandT(TEventItemPopupHelper::kGoToBestView)),
              place ? 1 : 0);
  }
  // Setting the time only moves the date; going to the event locks on its target too.
  TEventItemPopupHelper popup(Rows()[0], fScene);
  EXPECT_TRUE(popup.DoPopup(TEventItemPopupHelper::kSetTime));
  // The date goes to the ideal time, 1.5 days after kStart, and not to the event's start at 1.0.
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
  EXPECT_EQ(fScene->GetLockedSelection(), nullptr);
  // Put back first, or the next check would pass on the date left by the command before it.
  fUser->GetTime()->SetJulianDate(kStart);
  EXPECT_TRUE(popup.DoPopup(TEventItemPopupHelper::kGoToEvent));
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
  EXPECT_NE(fScene->GetLockedSelection(), nullptr);
  // A double-click goes to the event as well.
  fUser->GetTime()->SetJulianDate(kStart);
  Rows()[1]->HandleNotification(7);
  EXPECT_EQ(fUser->GetTime()->GetJulianDate(), kStart + 1.5);
}

TEST_F(EventsBrowser, ProgressIsDrawnAtMostEveryFifthOfASecondWhateverTheSearchReports) {
  fBrowser->SetSpinTimer(std::make_unique<TestTimer>());
  gClock = 0.0;
  // 100 reports over one second of the test's clock.
  for (int i = 0; i < 100; ++i) {
    gClock = i * 0.01;
    fBrowser->SpinChasingArrows(LStr255("Searching"));
  }
  // The reports run from 0.00 to 0.99 seconds. At one drawing every 0.2 seconds that gives 0.2,
  // 0.4, 0.6 and 0.8, which makes four, or five if the very first report is drawn as well.
  EXPECT_GE(fBrowser->GetSpinFrame(), 4);
  EXPECT_LE(fBrowser->GetSpinFrame(), 5);
  // A search that reports for every event it finds, all in no time: nothing more is drawn.
  for (int i = 0; i < 50; ++i) Add("event", kStart + i, kStart + i, kStart + i + 0.1);
  // gClock stays at 0.99 during Run, less than a fifth of a second after the last drawing, so none
  // of the 50 reports may add a frame.
  const SInt32 frames = fBrowser->GetSpinFrame();
  Run();
  EXPECT_EQ(Rows().size(), 50u);
  EXPECT_EQ(fBrowser->GetSpinFrame(), frames);
  EXPECT_EQ(fBrowser->GetProgressText().Length(), 0) << "the progress goes when the searches end";
}

// The file as Python's csv module reads it, tab-delimited: the number of rows and the cells
// of each row joined by '|', one line a row.
std::vector<std::string> CSVRows(const std::string& path) {
  // The path travels in single quotes as the script's argument, so it must not contain one itself.
  // newline='' hands the line ends to the csv module untouched. A cell holding '|' or a line break
  // would be split wrongly by the callers, so the test data has neither.
  const std::string command = "python3 -c \"import csv,sys\nwith open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                              "  for row in csv.reader(f, delimiter='\\t'): print('|'.join(row))\" '" + path + "'";
  std::vector<std::string> rows;
  FILE* pipe = popen(command.c_str(), "r");
  // When the pipe does not open, the result is empty and the caller's check of the row count
  // fails.
  if (pipe == nullptr) return rows;
  std::string line;
  // c is an int so that EOF stays distinct from every byte value. A line is stored when its '\n'
  // arrives, and print ends each one with it.
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      rows.push_back(line);
      line.clear();
    } else {
      line += char(c);
    }
  }
  pclose(pipe);
  return rows;
}

TEST_F(EventsBrowser, The300EventExportIsTabSeparatedUTF8ThatCSVReadsWhole) {
  // These 298 events and the two special ones below make the 300 rows.
  for (int i = 0; i < 298; ++i) {
    const std::string name = "Event " + std::to_string(i);
    Add(name.c_str(), kStart + i * 0.1, kStart + i * 0.1 + 0.05, kStart + i * 0.1 + 0.1);
  }
  // "Conjonction Vénus-Mars" in Mac Roman (é 0x8E), and a name whose cells pass 255 bytes.
  Add("Conjonction V\x8Enus-Mars", kStart, kStart + 0.5, kNoEventTime);
  // 240 characters still fit an LStr255 as a name, but with the date and time cells added the line
  // passes 255 bytes.
  const std::string longName(240, 'x');
  Add(longName.c_str(), kStart, kStart + 0.5, kStart + 1.0);
  Run();
  ASSERT_EQ(Rows().size(), 300u);
  testsupport::ScratchFolder scratch("events-export");
  const std::string path = scratch.PathTo("events.txt");
  LFile file(path);
  ASSERT_TRUE(fBrowser->ExportToTextFile(file));
  ASSERT_TRUE(testsupport::PythonReadsUTF8Lines(path).has_value()) << "UTF-8, LF line ends, no CR";
  const std::vector<std::string> rows = CSVRows(path);
  ASSERT_EQ(rows.size(), 301u) << "the column titles and 300 rows, no header line";
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    // The added '|' closes the last cell. A line that ends in a tab therefore yields one empty
    // cell more: five cells with five tabs come out as six.
    for (char c : row + "|") {
      if (c == '|') {
        out.push_back(cell);
        cell.clear();
      } else {
        cell += c;
      }
    }
    return out;
  };
  EXPECT_EQ(cells(rows[0])[0], ToStdString(LStr255(10155, 1)));
  // The checks on the two special rows run only if those rows are met, so these flags make a
  // missing row fail the test.
  bool accented = false, whole = false;
  // Row 0 holds the column titles.
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> row = cells(rows[i]);
    ASSERT_EQ(row.size(), 6u) << rows[i];  // five cells, each followed by a tab
    if (row[0] == "Conjonction V\u00E9nus-Mars") {
      accented = true;
      // This event was added without an end time, so its end cell has to show the text for no
      // time.
      EXPECT_EQ(row[3], ToStdString(LStr255(kEventRowStrings, 1)));
    }
    if (row[0] == longName) {
      whole = true;
      EXPECT_GT(rows[i].size(), 255u);
    }
  }
  EXPECT_TRUE(accented);
  EXPECT_TRUE(whole) << "the line is not cut at 255 bytes";

  // In the events panel, a header line with the panel's span comes first.
  fBrowser->SetInfoBrowser(fBrowser.get(), kStart, kStart + 31.0);
  ASSERT_TRUE(fBrowser->ExportToTextFile(file));
  const std::vector<std::string> withHeader = CSVRows(path);
  // One header line, one line of column titles and 300 rows.
  ASSERT_EQ(withHeader.size(), 302u);
  LStr255 header(10224, 13), start, end, time;
  TEventItem::GetTimeAsString(kStart, start, time);
  TEventItem::GetTimeAsString(kStart + 31.0, end, time);
  // The header's text has two places to fill, the first and last dates of the span; the times of
  // day that come with them are not used.
  header.ReplaceArg(1, start);
  header.ReplaceArg(2, end);
  EXPECT_EQ(withHeader[0], ToStdString(header));
}

TEST_F(EventsBrowser, ARunOfTheSearchesLeavesTheUsersViewAsItWas) {
  for (int i = 0; i < 30; ++i) Add("event", kStart + i, kStart + i + 0.5, kStart + i + 1.0);
  // The gaze is turned somewhere particular first, so a run that reset the view would show up as a
  // difference.
  fScene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar(2.0, 0.3, 1.0), false);
  const UserView before = View();
  TEventItem* nearest = Run();
  ASSERT_NE(nearest, nullptr);
  // The first event starts exactly at gNow, so nothing can be nearer.
  EXPECT_EQ(nearest->GetEventStartTime(), kStart);
  EXPECT_EQ(Rows().size(), 30u);
  EXPECT_EQ(View(), before);
}

TEST_F(EventsBrowser, ASearchRowSwitchesItsSearchAndRemembersTheChoiceForTheNextSituation) {
  // The searches' on and off preferences, one for each search and all off. TEventOptions is given
  // pointers into this array, so the array has to stay alive until the pointers are withdrawn at
  // the end of the test.
  std::array<bool, TEventOptions::kSearchCount> switches{};
  std::array<bool*, TEventOptions::kSearchCount> pointers{};
  for (size_t i = 0; i < switches.size(); ++i) pointers[i] = &switches[i];
  TEventOptions::SetOnOffPreferences(pointers);
  TSituation* situation = NewSituation();
  TEventOptions::AddEventOptionsToSituation(situation);
  TDataBrowser list(PaneOfSize(300, 200), SViewInfo{}, LStr255("Searches"), nullptr);
  TEventOptionsItem::AddListItems(&list, nullptr, situation);
  ASSERT_EQ(list.GetItems().GetCount(), 6u);
  TDataBrowserItem* item = nullptr;
  list.GetItems().FetchItemAt(3, item);
  auto* eclipses = dynamic_cast<TEventOptionsItem*>(item);
  ASSERT_NE(eclipses, nullptr);
  LStr255 name;
  eclipses->GetOptionName(name);
  EXPECT_EQ(ToStdString(name), ToStdString(LStr255(10300, 1)));
  EXPECT_FALSE(eclipses->GetOptionOn());
  EXPECT_FALSE(eclipses->UsesColumn('Desc'));

  eclipses->SetOptionOn(true);
  EXPECT_TRUE(eclipses->GetOptionOn());
  // The row's switch has to reach the preference through its pointer as well as the search in this
  // situation.
  EXPECT_TRUE(switches[TEventOptions::kEclipses]);
  // A second situation, made after the switch, takes its searches' states from the preferences:
  // the eclipse search on and the others off.
  TSituation* next = NewSituation();
  TEventOptions::AddEventOptionsToSituation(next);
  int on = 0;
  for (TOptions* options : *next->GetOptionsList())
    if (auto* search = dynamic_cast<TEventOptions*>(options); search != nullptr && search->GetLayerOn()) {
      ++on;
      EXPECT_NE(dynamic_cast<TMoonSunEclipseEventOptions*>(search), nullptr);
    }
  EXPECT_EQ(on, 1);
  list.RemoveAllRows();
  // The pointers lead to local arrays, so they are withdrawn before those go out of scope.
  TEventOptions::SetOnOffPreferences({});
}

}  // namespace
}  // namespace scenetest
