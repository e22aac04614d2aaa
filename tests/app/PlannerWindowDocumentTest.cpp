// The observing planner in the multi-feature window, as the program opens it: on the
// selected observing list of a new document's planner panel. Its search runs on the
// planner's own situation over the layers of the build's data; which objects it finds above
// 30 degrees in a window of the night is compared with PyEphem
// (tests/fixtures/observing/make_planner_visibility.py on a one-minute grid).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ApplicationTest.h"
#include "bodies/PlanetTypes.h"
#include "document/TSituation.h"
#include "equipment/TTelescope.h"
#include "find/TFindPanel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "framework/WindowPosition.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListItem.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/lists/TObservingListView.h"
#include "observing/lists/TSessionBrowser.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerSearchWorker.h"
#include "observing/planner/TPlannerView.h"
#include "panels/time/TEditTimeView.h"
#include "selection/TDatabaseMenuItem.h"
#include "scene/TScene.h"
#include "selection/TSearchQuery.h"
#include "selection/TTypeMenuItem.h"
#include "tests/support/BuildFolders.h"
#include "time/OstrelDateTimeRec.h"
#include "ui/buttons/TSpinningArrowsPane.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The fixture is read from the source tree, not from the data folder that the application under
// test uses.
std::string FixturePath() {
  return testsupport::SourceFolder() + "/tests/fixtures/observing/planner_visibility.txt";
}

// The place and the highest altitude are in degrees. The place is what ties an object to a row of
// the planner, and the name serves for failure messages.
struct FixtureObject {
  std::string name;
  double ra, dec, highest;
  bool up;
};
// One observer and date with the objects expected there. The hours on the case's line are not
// kept: the test sets its own window of -3 to 1, which must agree with the one the fixture was
// made for.
struct FixtureCase {
  std::string name;
  double latitude, longitude;
  int year, month, day;
  std::vector<FixtureObject> objects;
};

// Blank lines and lines beginning with # are passed over. A "case" line opens a case and the
// object lines after it belong to it, while an object before the first case is dropped. A file
// that cannot be opened gives no cases, which the caller notices by their number.
std::vector<FixtureCase> ReadFixture() {
  std::vector<FixtureCase> cases;
  std::ifstream in(FixturePath());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    // Searching backwards from position 0 can match at the start of the line only, so an object
    // with "case " later in its line is not taken for a case.
    if (line.rfind("case ", 0) == 0) {
      FixtureCase c;
      std::string word, date;
      double start = 0, end = 0;
      // The start and end hours are read and then left unused. The date is taken as one word and
      // split afterwards: 2025-07-15 gives 2025, 7 and 15.
      fields >> word >> c.name >> c.latitude >> c.longitude >> date >> start >> end;
      std::sscanf(date.c_str(), "%d-%d-%d", &c.year, &c.month, &c.day);
      cases.push_back(c);
      continue;
    }
    FixtureObject o;
    int up = 0;
    fields >> o.name >> o.ra >> o.dec >> o.highest >> up;
    o.up = up != 0;
    if (!cases.empty()) cases.back().objects.push_back(o);
  }
  return cases;
}

// A name is asked for within a situation: the planner's own for its rows, the scene's for the
// objects of an observing list.
std::string Name(TSelection* selection, TSituation* situation) {
  LStr255 name;
  selection->GetName(name, situation);
  return ToStdString(name);
}

// Binary mode keeps the bytes as they are on disk, so that two readings can be compared exactly. A
// file that cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The addresses the conditions button opens.
std::vector<std::string> gOpened;
// Takes the place of the browser: the address is noted and nothing is opened. The record outlives
// a test, so it is cleared before use.
bool RecordConditionsAddress(const std::string& url) {
  gOpened.push_back(url);
  return true;
}

// Makes an application with one document and its planner panel for each test. A test that sees its
// window closed by OK, Cancel or the application must set fWindow to null, or TearDown deletes the
// window a second time.
class PlannerWindow : public ApplicationTest {
 protected:
  PlannerWindow() : ApplicationTest("planner-window") {}

  // The data files are brought in before Initialize, so that the application finds them when it
  // starts. When start-up fails the pointers stay null, which is why the test bodies begin by
  // asking StartedUp again.
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    for (const char* file : {"Factory/Observing Lists", "Messier.cvdata", "Deep Sky.cvdata", "Find Names en.txt",
                             "Resources/strings/9500.txt", "Resources/CoD2"})
      if (!fFolders->TakeBuiltDataFile(file)) GTEST_SKIP() << "no " << file << ": build corvantis_data";
    // The databases and telescopes of this test's application.
    TFindPanel::DisposeDatabaseMenuItems();
    // The planner's menus are static and shared by its windows, so those of an earlier test would
    // still show that test's databases and telescopes. Once disposed of, they are made anew with
    // the first planner.
    TPlannerView::DisposeMenus();
    fApp->Initialize();
    fDocument = fApp->MakeNewDocument();
    ASSERT_NE(fDocument, nullptr);
    fScene = fDocument->GetScene();
    ASSERT_NE(fScene, nullptr);
    fPanel = TNeoPlannerPanel::PlannerPanelOf(fScene);
    ASSERT_NE(fPanel, nullptr);
    fLists = fPanel->fObservingListsBrowser;
    ASSERT_NE(fLists, nullptr);
    ASSERT_NE(fLists->GetSelectedList(), nullptr);
  }

  // The planner window goes first, while the document, scene and panel that it is bound to still
  // exist. Deleting null is harmless, so tests whose window has already closed need nothing more.
  // The shared menus follow once the application is down.
  void TearDown() override {
    delete fWindow;
    fWindow = nullptr;
    ApplicationTest::TearDown();
    TFindPanel::DisposeDatabaseMenuItems();
    TPlannerView::DisposeMenus();
    UOptions::ForgetFolders();
  }

  // The planner window on the selected list, as the session view's edit button opens it.
  TPlannerView* OpenOnSelectedList() {
    // The button is looked up inside the session view and must be enabled: with no such view, no
    // button or a disabled one, the function returns null and no window opens.
    auto* view = dynamic_cast<TObservingListView*>(fPanel->FindPaneByID(TObservingListView::class_ID));
    auto* edit = view != nullptr ? dynamic_cast<LControl*>(view->FindPaneByID(TObservingListView::kEditPane)) : nullptr;
    if (edit == nullptr || !edit->IsEnabled()) return nullptr;
    // The window found before the press tells a newly opened one from one that was there already.
    // If the press opens nothing new, fWindow becomes null and so does the result.
    TMultiFeaturePaneWindow* before = FindOpenWindow();
    edit->BroadcastValueMessage();
    fWindow = FindOpenWindow();
    if (fWindow == before) fWindow = nullptr;
    return fWindow != nullptr ? dynamic_cast<TPlannerView*>(fWindow->FindPaneByID(TPlannerView::class_ID)) : nullptr;
  }

  // Returns the first such window in the window list, which is enough while a test has a single
  // one open.
  static TMultiFeaturePaneWindow* FindOpenWindow() {
    for (LWindow* window : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<TMultiFeaturePaneWindow*>(window)) return found;
    return nullptr;
  }

  // Takes a menu command, where ChooseItem takes a place in the menu. A failed assertion here
  // leaves this helper only: the test is marked as failed, but its next statement still runs.
  static void Choose(TPlannerView* planner, PaneIDT pane, CommandT command) {
    auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane));
    ASSERT_NE(popup, nullptr);
    // Places in a menu count from 1, so an index that is not positive means that the menu lacks
    // the command.
    const SInt16 index = popup->GetMenu()->IndexFromCommand(command);
    ASSERT_GT(index, 0) << "command " << command;
    popup->SetValue(index);
  }
  // For menus whose entries the tests pick by their place, counted from 1, such as the match menu,
  // where item 6 is any name.
  static void ChooseItem(TPlannerView* planner, PaneIDT pane, SInt32 item) {
    auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane));
    ASSERT_NE(popup, nullptr);
    popup->SetValue(item);
  }
  // The sliders are found through the window, not the planner view. On the altitude slider the
  // right value is the minimum altitude: "above 30 degrees" is written as 0 and 30.
  static void Slider(TPlannerView* planner, PaneIDT pane, double left, double right) {
    auto* slider = dynamic_cast<TNeoSlider*>(planner->GetWindow()->FindPaneByID(pane));
    ASSERT_NE(slider, nullptr);
    slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
  }
  // Replaces the field's text directly, without keystrokes, so it also works while "any name"
  // keeps the field disabled. The match popup stays as it was.
  static void Type(TPlannerView* planner, const char* text) {
    auto* field = dynamic_cast<LEditText*>(planner->FindPaneByID(TPlannerView::kNamePane));
    ASSERT_NE(field, nullptr);
    field->SetDescriptor(LStr255(text));
  }

  // The names of the results and their objects' J2000 places (degrees).
  struct Row {
    std::string name;
    double ra, dec, magnitude;
  };
  // Reads the rows in the browser's order, counting from 1, and passes over items that are not
  // results. Places and magnitudes are taken in the planner's situation, so they hold for the date
  // that the last search left there.
  static std::vector<Row> Results(TPlannerView* planner) {
    std::vector<Row> rows;
    DataBrowserItemArray& items = planner->GetResultsBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      items.FetchItemAt(i, item);
      auto* row = dynamic_cast<TResultsListItem*>(item);
      if (row == nullptr) continue;
      TPolar place;
      row->GetSelection()->GetPlaceIn(planner->GetSituation(), kJ2000Coordinates, place);
      double ra = place.phi * kDegreesPerRadian;
      // The angle can come out negative and is brought into 0 to 360 degrees, as in the fixture:
      // -0.5 radian is -28.648 degrees and becomes 331.352.
      if (ra < 0) ra += 360.0;
      rows.push_back({Name(row->GetSelection(), planner->GetSituation()), ra, place.theta * kDegreesPerRadian,
                      row->GetSelection()->GetMagnitude(planner->GetSituation())});
    }
    return rows;
  }
  // A set drops repeated names, so a test that cares about doubled rows compares the number of
  // rows with the size of this set.
  static std::set<std::string> Names(const std::vector<Row>& rows) {
    std::set<std::string> names;
    for (const Row& r : rows) names.insert(r.name);
    return names;
  }
  // The status line is a pane of the window, not of the planner view, hence the way through
  // GetWindow.
  static std::string Status(TPlannerView* planner) {
    Str255 text;
    planner->GetWindow()->FindPaneByID(TPlannerView::kStatusPane)->GetDescriptor(text);
    return ToStdString(LStr255(text));
  }
  // Finds the database by its name, since its number depends on the databases loaded. 0 means that
  // there is none.
  static SInt32 MessierDatabase() {
    for (TDatabaseMenuItem* item : TFindPanel::GetDatabaseMenuItems()) {
      const std::string name = ToStdString(item->fName);
      if (name.find("Messier") != std::string::npos) return item->fKind;
    }
    return 0;
  }
  // The observer of the user's sky at the place, at noon of the date in its own zone.
  void PlaceTheSky(const FixtureCase& c) {
    auto* place = dynamic_cast<TPlanetLocation*>(fScene->GetSituation()->GetLocation());
    ASSERT_NE(place, nullptr);
    // Sydney is ten hours ahead of UT, 36000 seconds, and the other cases are one hour ahead, 3600
    // seconds. Summer time is set for a July date outside Sydney only, so a fixture case in
    // another zone or another summer month needs its own branch here.
    const bool sydney = c.name == "sydney";
    place->SetLatitude(c.latitude / kDegreesPerRadian, true, false);
    place->SetLongitude(c.longitude / kDegreesPerRadian, false, true, false);
    place->SetTimeZoneSeconds(sydney ? 36000 : 3600);
    place->SetTimeZoneName(sydney ? "Australia/Sydney" : "Europe/Berlin");
    place->SetDST(!sydney && c.month == 7 ? 1 : 0);
    OstrelDateTimeRec civil;
    civil.year = c.year;
    civil.month = SInt16(c.month);
    civil.day = SInt16(c.day);
    civil.hour = 12;
    // Civil2Julian reads noon in the place's own zone, so the zone and the summer time have to be
    // set before this conversion.
    fScene->GetSituation()->GetTime()->SetJulianDate(place->Civil2Julian(civil));
  }

  // The document, its scene, the panel and the lists' browser are borrowed from the application
  // and are not deleted by the tests.
  TCorvantisDoc* fDocument = nullptr;
  TScene* fScene = nullptr;
  TNeoPlannerPanel* fPanel = nullptr;
  TObservingListsBrowser* fLists = nullptr;
  // Unlike the pointers above, this window is deleted by TearDown unless it is null.
  TMultiFeaturePaneWindow* fWindow = nullptr;
};

TEST_F(PlannerWindow, OpensFromTheEditButtonOnThePlannerTabWithTheListAsTargetsAndItsMenusShared) {
  if (!StartedUp() || IsSkipped()) return;
  TObservingListItem* list = fLists->GetSelectedList();
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr) << "the session view's edit button opens the planner";
  auto* tabs = dynamic_cast<LControl*>(fWindow->FindPaneByID(TMultiFeaturePaneWindow::kTabsPane));
  ASSERT_NE(tabs, nullptr);
  // The tabs count from 1: the calendar is 1 and the planner 2.
  EXPECT_EQ(tabs->GetValue(), 2);
  EXPECT_EQ(planner->GetTargetsBrowser()->GetItems().GetCount(), UInt32(list->CountSelections()));
  Str255 text;
  planner->FindPaneByID(TPlannerView::kListNamePane)->GetDescriptor(text);
  EXPECT_EQ(ToStdString(LStr255(text)), ToStdString(list->GetName()));
  // After creation: any name (so the name field is off), the search button is the default,
  // the altitude slider shows 15 degrees.
  EXPECT_EQ(planner->CurrentCommand(TPlannerView::kMatchPane), TPlannerView::kAnyName);
  EXPECT_FALSE(planner->FindPaneByID(TPlannerView::kNamePane)->IsEnabled());
  EXPECT_EQ(fWindow->GetDefaultButtonID(), PaneIDT(TPlannerView::kSearchButton));
  EXPECT_DOUBLE_EQ(dynamic_cast<TNeoSlider*>(fWindow->FindPaneByID(TPlannerView::kAltitudeSlider))->GetRightValue(), 15.0);

  // The menus are made once: a second planner's popups show the same ones.
  auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(TPlannerView::kDatabasePane));
  LMenu* databases = popup->GetMenu();
  // The popup holds the shared menu itself, not a copy, so a change made through one planner
  // reaches the others.
  EXPECT_EQ(databases, TPlannerView::GetDatabaseMenu());
  std::unique_ptr<TMultiFeaturePaneWindow> second(TMultiFeaturePaneWindow::Create(TMultiFeaturePaneWindow::kPlannerTab));
  ASSERT_NE(second, nullptr);
  auto* other = dynamic_cast<TPlannerView*>(second->FindPaneByID(TPlannerView::class_ID));
  for (PaneIDT pane : {TPlannerView::kDatabasePane, TPlannerView::kTypePane, TPlannerView::kConstellationPane,
                       TPlannerView::kMagnitudePane, TPlannerView::kDatePane, TPlannerView::kVisibilityPane,
                       TPlannerView::kAltitudePane, TPlannerView::kMatchPane})
    EXPECT_EQ(dynamic_cast<LPopupButton*>(other->FindPaneByID(pane))->GetMenu(),
              dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane))->GetMenu());
  // The constellation menu: any, a separator, then the 89 constellations.
  EXPECT_EQ(TPlannerView::GetConstellationMenu()->CountItems(), 91);
  EXPECT_EQ(TPlannerView::GetConstellationMenu()->CommandFromIndex(91), 8888);

  // The type menu follows the database and goes back to its first item: the stars offer
  // fewer kinds than every database.
  Choose(planner, TPlannerView::kTypePane, TPlannerView::GetTypeMenu()->CommandFromIndex(2));
  // The count is taken before the database changes, because the shared menu is then filled anew
  // and the earlier number is lost.
  const SInt16 everyKind = TPlannerView::GetTypeMenu()->CountItems();
  Choose(planner, TPlannerView::kDatabasePane, kSearchStarDatabase);
  EXPECT_LT(TPlannerView::GetTypeMenu()->CountItems(), everyKind);
  EXPECT_GE(TPlannerView::GetTypeMenu()->CountItems(), 1);
  // Among them every kind of star the catalogues hold, and nothing of another layer.
  std::set<std::string> offered;
  for (SInt16 i = 1; i <= TPlannerView::GetTypeMenu()->CountItems(); ++i)
    offered.insert(TPlannerView::GetTypeMenu()->GetItemText(i));
  for (ObjectType kind : {'Sxxx', 'SMxx', 'SM2x', 'SxxV', 'SMxV', 'SxEV'}) {
    TTypeMenuItem* item = TTypeMenuItem::GetItemForKind(kind);
    ASSERT_NE(item, nullptr);
    // The names were gathered in a set, so a count of 1 says that the kind is offered, not that it
    // is listed a single time.
    EXPECT_EQ(offered.count(ToStdString(item->GetName())), 1u) << ToStdString(item->GetName());
  }
  // With no menu item for this kind in the program there is nothing to look for, and the check is
  // left out.
  if (TTypeMenuItem* galaxies = TTypeMenuItem::GetItemForKind('Gxxx'))
    EXPECT_EQ(offered.count(ToStdString(galaxies->GetName())), 0u);
  EXPECT_EQ(dynamic_cast<LPopupButton*>(planner->FindPaneByID(TPlannerView::kTypePane))->GetValue(), 1);
}

// The solar system's bodies tell their kinds through the bodies' services, not through a
// layer handler of their own: the type menu still offers them.
TEST_F(PlannerWindow, TheTypeMenuOffersTheKindsOfTheSolarSystemsBodies) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  // Reads the shared menu afresh at each call, since choosing a database changes its items. The
  // commands are turned back into kinds, so the check does not depend on the items' wording.
  const auto offered = [] {
    std::set<ObjectType> kinds;
    for (SInt16 i = 1; i <= TPlannerView::GetTypeMenu()->CountItems(); ++i)
      kinds.insert(TTypeMenuItem::Command2Kind(TPlannerView::GetTypeMenu()->CommandFromIndex(i)));
    return kinds;
  };
  struct Case {
    SInt32 database;
    bool starsToo;
  };
  // The second database holds stars as well. Expecting the star kind there and its absence in the
  // first shows that the menu really follows the database and does not simply offer everything.
  constexpr Case kCases[] = {{kSearchSolarSystemDatabase, false}, {1000, true}};
  for (const Case& c : kCases) {
    Choose(planner, TPlannerView::kDatabasePane, c.database);
    const std::set<ObjectType> kinds = offered();
    // The planets, the Sun and the Moon are in every build's solar system.
    for (ObjectType kind : {ObjectType('sPxx'), ObjectType('sSxx'), ObjectType('sMxx')}) {
      TTypeMenuItem* item = TTypeMenuItem::GetItemForKind(kind);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(kinds.count(kind), 1u) << "database " << c.database << ": " << ToStdString(item->GetName());
    }
    EXPECT_EQ(kinds.count(ObjectType('Sxxx')), c.starsToo ? 1u : 0u) << "database " << c.database;
  }
}

// The database column names the catalogue an object comes from: the handler of its layer,
// for objects whose kind names none of its own.
TEST_F(PlannerWindow, TheDatabaseColumnNamesTheCatalogueOfEachObject) {
  if (!StartedUp() || IsSkipped()) return;
  // The check below expects the same catalogue name in each row, which holds for this list and
  // would not for a mixed one.
  ASSERT_EQ(ToStdString(fLists->GetSelectedList()->GetName()), "Messier Marathon");
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  DataBrowserItemArray& rows = planner->GetTargetsBrowser()->GetItems();
  ASSERT_GT(rows.GetCount(), 0u);
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    LStr255 database;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    // Asks for the cell's text as the browser gets it for drawing. The font, truncation, rectangle
    // and justification must be passed along but play no part here.
    row->GetItemDescriptor(kColumnDatabase, database, font, truncation, rect, justification);
    EXPECT_EQ(ToStdString(database), "Messier") << "row " << i;
  }
}

// For each place and date, and for the Messier objects and then the bright stars, a search without
// the date lists everything and a second one with the date lists what stands high enough. Each
// object of the first list is paired with the nearest fixture object, whose flag says whether the
// second list should hold it.
TEST_F(PlannerWindow, ObjectsAboveThirtyDegreesInTheWindowAreThoseThatPyEphemPutsThere) {
  if (!StartedUp() || IsSkipped()) return;
  const std::vector<FixtureCase> cases = ReadFixture();
  ASSERT_EQ(cases.size(), 3u);
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  const SInt32 messier = MessierDatabase();
  ASSERT_NE(messier, 0) << "a Messier database";
  for (const FixtureCase& c : cases) {
    PlaceTheSky(c);
    // Noted after the sky has been placed, to show at the end of the case that the searches did
    // not move the user's own time.
    const double userDate = fScene->GetSituation()->GetTime()->GetJulianDate();
    // The planner was opened before the sky was placed. Binding it to the panel again brings its
    // own situation to the case's observer and date.
    planner->SetPlannerPanel(fPanel);
    struct Database {
      SInt32 command;
      bool bright;  // the stars to magnitude 1.5
    };
    for (const Database& d : {Database{messier, false}, Database{kSearchStarDatabase, true}}) {
      SCOPED_TRACE(c.name + (d.bright ? " stars" : " Messier"));
      Choose(planner, TPlannerView::kDatabasePane, d.command);
      // The range keeps the stars to the few brightest, so that their list stays below the result
      // limit. For the Messier objects the slider is set too, but "no magnitude" leaves it without
      // effect.
      Choose(planner, TPlannerView::kMagnitudePane, d.bright ? TPlannerView::kMagnitudeRange : TPlannerView::kNoMagnitude);
      Slider(planner, TPlannerView::kMagnitudeSlider, -2.0, 1.5);
      Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kHoursWindow);
      // Hours from the end of the planner's day: -3 is 21:00 and 1 is 01:00 of the next date.
      Slider(planner, TPlannerView::kVisibilitySlider, -3.0, 1.0);
      Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
      Slider(planner, TPlannerView::kAltitudeSlider, 0.0, 30.0);
      // With the date off, the window and the altitude chosen have no effect: every object.
      Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOff);
      planner->PerformSearch();
      const std::vector<Row> all = Results(planner);
      ASSERT_GT(all.size(), 10u);
      // A list that reached the limit would have been cut short, and an object absent from it
      // would prove nothing.
      ASSERT_LT(all.size(), size_t(TPlannerView::kResultLimit));
      Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOn);
      planner->PerformSearch();
      const std::set<std::string> up = Names(Results(planner));
      long matched = 0;
      // The pairing goes by place, because the two sources need not spell a name alike.
      for (const Row& r : all) {
        const FixtureObject* best = nullptr;
        // Starts at the widest separation accepted, 0.3 degree, and shrinks to that of the best
        // candidate so far, so the nearest object wins. With none inside 0.3 degree the row stays
        // unpaired.
        double nearest = 0.3;
        for (const FixtureObject& o : c.objects) {
          // A step in right ascension covers less sky away from the equator, so it is scaled by
          // the cosine of the declination: 1 degree at declination 60 counts as 0.5.
          const double dra = (o.ra - r.ra) * std::cos(r.dec / kDegreesPerRadian);
          const double dd = o.dec - r.dec;
          double sep = std::sqrt(dra * dra + dd * dd);
          // Across 0 hours the plain difference is nearly a full circle. Right ascensions of 359.9
          // and 0.1 differ by 359.8 degrees, and the short way round, 0.2, is used instead.
          if (std::fabs(o.ra - r.ra) > 180.0) sep = std::sqrt(std::pow((360.0 - std::fabs(o.ra - r.ra)) * std::cos(r.dec / kDegreesPerRadian), 2) + dd * dd);
          if (sep < nearest) {
            nearest = sep;
            best = &o;
          }
        }
        // Unpaired rows are not judged one by one. The count of pairs after the loop guards
        // against too many of them.
        if (best == nullptr) continue;
        ++matched;
        // Within a quarter of a degree of 30 the catalogues' places decide.
        if (std::fabs(best->highest - 30.0) < 0.25) continue;
        // Compared both ways: an object listed though it stays too low fails just as one that is
        // missing.
        EXPECT_EQ(up.count(r.name) == 1, best->up)
            << r.name << " (" << best->name << ", highest " << best->highest << " degrees)";
      }
      // More than three quarters must have been paired, or the comparisons above would cover too
      // little: of 110 rows, 82 pairs fail and 83 pass.
      EXPECT_GT(matched, long(all.size()) * 3 / 4) << "the catalogue's objects are PyEphem's";
      // The criteria may take objects away but never add any, so each name found with the date
      // must also be in the list without it.
      for (const std::string& name : up) EXPECT_EQ(Names(all).count(name), 1u) << name;
    }
    EXPECT_DOUBLE_EQ(fScene->GetSituation()->GetTime()->GetJulianDate(), userDate) << "the user's sky never moves";
  }
}

TEST_F(PlannerWindow, FromSunsetToSunriseTheSunIsNeverAboveTheMinimumAltitude) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
  ChooseItem(planner, TPlannerView::kMatchPane, 2);
  Type(planner, "Sun");
  // Found at all: the name and the database are right.
  planner->PerformSearch();
  ASSERT_EQ(Names(Results(planner)).count("Sun"), 1u);
  Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOn);
  Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kNightWindow);
  Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
  // Only the slider changes between the rounds, since the other criteria stay chosen. The Sun is
  // below the horizon for the whole window, so any of these positive altitudes has to leave it
  // out.
  for (double altitude : {5.0, 10.0, 15.0}) {
    Slider(planner, TPlannerView::kAltitudeSlider, 0.0, altitude);
    planner->PerformSearch();
    EXPECT_EQ(Names(Results(planner)).count("Sun"), 0u) << "above " << altitude << " degrees at night";
  }
}

// The night window is checked against an hours window built by hand: the Sun's own setting and
// rising are worked out, turned into slider hours and searched again. Both searches must then list
// the same result for the Moon.
TEST_F(PlannerWindow, FromSunsetToSunriseIsTheNightThatFollowsThePlannersDate) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  TSituation* situation = planner->GetSituation();
  TLocation* place = situation->GetLocation();
  ASSERT_NE(place, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
  ChooseItem(planner, TPlannerView::kMatchPane, 2);
  Type(planner, "Moon");
  Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOn);
  Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
  Slider(planner, TPlannerView::kAltitudeSlider, 0.0, 10.0);
  // Evenings after a new Moon: the young Moon stands higher above the western sky each
  // evening, so one night differs from the next.
  auto at = [&](int day, SInt16 hour, SInt16 minute, SInt16 second) {
    OstrelDateTimeRec civil;
    civil.year = 2026;
    civil.month = 12;
    civil.day = SInt16(day);
    civil.hour = hour;
    civil.minute = minute;
    civil.second = second;
    // Civil time is converted with the planner's own place, so the hours given are local ones.
    return place->Civil2Julian(civil);
  };
  TPlanetSelection sun(kSunID);
  int differing = 0;
  for (int day = 9; day <= 12; ++day) {
    // The evening of the day and the next morning, each found from its own noon.
    double rise = 0.0, transit = 0.0, sunset = 0.0, sunrise = 0.0, set = 0.0;
    situation->GetTime()->SetJulianDate(at(day, 12, 0, 0));
    // Of this call only the setting is used, and of the next day's call only the rising. Together
    // they bound the night between the two noons.
    sun.GetRiseSetTransit(situation, rise, transit, sunset, TSelection::kOwnHorizon, 0);
    situation->GetTime()->SetJulianDate(at(day + 1, 12, 0, 0));
    sun.GetRiseSetTransit(situation, sunrise, transit, set, TSelection::kOwnHorizon, 0);
    // The slider's hours count from this moment. A sunset at 16:00 lies about 8 hours before it
    // and gives -8, and a sunrise at 08:00 gives about 8. The factor 24 turns the days of a Julian
    // date into hours.
    const double endOfDay = at(day, 23, 59, 59);

    // The sunrise above was asked for on the following day, so the planner has to be brought back
    // to the day under test.
    situation->GetTime()->SetJulianDate(at(day, 12, 0, 0));
    Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kNightWindow);
    planner->PerformSearch();
    const std::set<std::string> night = Names(Results(planner));

    // Set again because the search just made left the planner's date at the end of the day. Both
    // searches thus start from the same noon.
    situation->GetTime()->SetJulianDate(at(day, 12, 0, 0));
    Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kHoursWindow);
    Slider(planner, TPlannerView::kVisibilitySlider, (sunset - endOfDay) * 24.0, (sunrise - endOfDay) * 24.0);
    planner->PerformSearch();
    EXPECT_EQ(night, Names(Results(planner))) << "December " << day;

    Slider(planner, TPlannerView::kVisibilitySlider, (sunset + 1.0 - endOfDay) * 24.0, std::min(12.0, (sunrise + 1.0 - endOfDay) * 24.0));
    planner->PerformSearch();
    if (Names(Results(planner)) != night) ++differing;
  }
  EXPECT_GT(differing, 0) << "some night differs from the next, or this test shows nothing";
}

// A search evaluates its criteria at the end of the planner's day and leaves the planner's
// date there: the date field shows the same day at 11:59:59 PM, with the date-bound criteria
// on or off.
TEST_F(PlannerWindow, ASearchLeavesThePlannersDateAtTheEndOfItsDayAndTheFieldShowsIt) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  TSituation* situation = planner->GetSituation();
  TLocation* place = situation->GetLocation();
  ASSERT_NE(place, nullptr);
  auto* field = dynamic_cast<TEditTimeView*>(planner->FindPaneByID(TPlannerView::kTimePane));
  ASSERT_NE(field, nullptr);
  auto* search = dynamic_cast<LControl*>(planner->FindPaneByID(TPlannerView::kSearchButton));
  ASSERT_NE(search, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
  // The date is set back to the morning in both rounds, so the second cannot pass on what the
  // first search left behind.
  for (CommandT dated : {TPlannerView::kDateOff, TPlannerView::kDateOn}) {
    SCOPED_TRACE(dated);
    Choose(planner, TPlannerView::kDatePane, dated);
    OstrelDateTimeRec civil;
    civil.year = 2026;
    civil.month = 12;
    civil.day = 10;
    civil.hour = 11;
    civil.minute = 19;
    situation->GetTime()->SetJulianDate(place->Civil2Julian(civil));
    // The field takes over the new date while the event loop runs. The check of hour 11 that
    // follows makes sure that the 23 found later comes from the search.
    RunEventLoopOnce(0);
    ASSERT_EQ(field->GetLocalDateTime().hour, 11);
    // The button starts the search beside the event loop, unlike PerformSearch, so the loop has to
    // be run until it is over.
    search->SimulateHotSpotClick(1);
    // Waits for searches that are winding down as well as for the current one. The bound of 3000
    // passes of 0.01 second, about half a minute, keeps a stuck search from hanging the test.
    for (int pass = 0; pass < 3000 && (planner->IsSearching() || planner->HasSearchesEnding()); ++pass)
      RunEventLoopFor(0.01);
    ASSERT_FALSE(planner->IsSearching());
    // Gives the field a pass of the event loop to take over the date that the search left.
    RunEventLoopOnce(0);
    const OstrelDateTimeRec& shown = field->GetLocalDateTime();
    EXPECT_EQ(shown.year, 2026);
    EXPECT_EQ(shown.month, 12);
    EXPECT_EQ(shown.day, 10);
    EXPECT_EQ(shown.hour, 23);
    EXPECT_EQ(shown.minute, 59);
    EXPECT_EQ(shown.second, 59);
  }
}

TEST_F(PlannerWindow, TheOrbitColumnOfTheResultsShowsTheOrbitOfABodyOfTheSolarSystem) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  // Searches in whatever database and match mode the caller has chosen, then returns the orbit
  // column's text of the first row that bears exactly this name.
  auto orbitText = [&](const char* name) {
    Type(planner, name);
    planner->PerformSearch();
    DataBrowserItemArray& rows = planner->GetResultsBrowser()->GetItems();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      rows.FetchItemAt(i, item);
      auto* row = dynamic_cast<TResultsListItem*>(item);
      if (row == nullptr || Name(row->GetSelection(), planner->GetSituation()) != name) continue;
      LStr255 text;
      SInt16 font = 0, truncation = 0, justification = 0;
      FRect rect{};
      row->GetItemDescriptor('Semi', text, font, truncation, rect, justification);
      return ToStdString(text);
    }
    // The failure does not leave the function, hence the empty text returned. An object that is
    // not found is thus reported, even where the caller expects an empty column.
    ADD_FAILURE() << name << " not found";
    return std::string();
  };
  ChooseItem(planner, TPlannerView::kMatchPane, 2);
  Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
  const std::string jupiter = orbitText("Jupiter");
  EXPECT_FALSE(jupiter.empty());
  EXPECT_NE(jupiter.find("5.2"), std::string::npos) << jupiter << ": Jupiter's orbit has a semi-major axis of 5.2 AU";
  Choose(planner, TPlannerView::kDatabasePane, kSearchStarDatabase);
  EXPECT_EQ(orbitText("Vega"), "") << "a star has no orbit";
}

TEST_F(PlannerWindow, CriteriaThatDoNotApplyLeaveTheResultsAsTheyAre) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  const SInt32 messier = MessierDatabase();
  ASSERT_NE(messier, 0);
  Choose(planner, TPlannerView::kDatabasePane, messier);
  planner->PerformSearch();
  // The list to compare with: the whole database, searched before any further criterion is chosen.
  const std::set<std::string> every = Names(Results(planner));
  ASSERT_GT(every.size(), 10u);
  EXPECT_EQ(Results(planner).size(), every.size()) << "each object once";

  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the
    // planner as their argument.
    void (*set)(TPlannerView*);
  };
  const Case cases[] = {
      {"any name with a typed name",
       [](TPlannerView* p) {
         // The text is typed first, and the match is then set to any name, under which the text
         // left in the field must have no effect.
         Type(p, "M 3");
         ChooseItem(p, TPlannerView::kMatchPane, 6);
       }},
      {"a window and an altitude with the date off",
       [](TPlannerView* p) {
         Choose(p, TPlannerView::kVisibilityPane, TPlannerView::kNightWindow);
         Choose(p, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
         // So high a minimum would drop objects if it were applied, which makes an unchanged list
         // mean something.
         Slider(p, TPlannerView::kAltitudeSlider, 0.0, 80.0);
         Choose(p, TPlannerView::kDatePane, TPlannerView::kDateOff);
       }},
      {"an altitude without a window",
       [](TPlannerView* p) {
         // Here the date counts but no window is chosen, so there is no stretch of time in which
         // the altitude could be judged.
         Choose(p, TPlannerView::kDatePane, TPlannerView::kDateOn);
         Choose(p, TPlannerView::kVisibilityPane, TPlannerView::kNoWindow);
         Choose(p, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
         Slider(p, TPlannerView::kAltitudeSlider, 0.0, 80.0);
       }},
  };
  // The criteria pile up from case to case, as one planner serves them all. A case therefore sets
  // whatever it relies on, such as the date popup, and not just the criterion it is about.
  for (const Case& c : cases) {
    c.set(planner);
    planner->PerformSearch();
    EXPECT_EQ(Names(Results(planner)), every) << c.what;
  }
  // Matching the name does narrow: "M 3" begins "M 3", "M 30" ... "M 39".
  Type(planner, "M 3");
  // Nothing else is changed after the last case, whose criteria left the list whole, so any
  // narrowing now comes from the name alone.
  ChooseItem(planner, TPlannerView::kMatchPane, 1);
  planner->PerformSearch();
  const std::set<std::string> named = Names(Results(planner));
  EXPECT_LT(named.size(), every.size());
  for (const std::string& name : named) EXPECT_EQ(name.rfind("M 3", 0), 0u) << name;
}

TEST_F(PlannerWindow, ATelescopeEntryLimitsTheMagnitudeAndOneNoLongerListedLimitsNothing) {
  if (!StartedUp() || IsSkipped()) return;
  // Two telescopes when the menu is first made: 10 mm (faintest 7.5) and 100 mm (12.5).
  std::vector<std::unique_ptr<TTelescope>> saved = std::move(TTelescope::sTelescopes);
  // A vector that has been moved from may still hold anything, so it is emptied before the two
  // telescopes go in. They must be there before the first planner opens, because the magnitude
  // menu is made then.
  TTelescope::sTelescopes.clear();
  TTelescope::sTelescopes.emplace_back(new TTelescope(LStr255("Scope")));
  TTelescope::sTelescopes.back()->SetAperture(10.0);
  TTelescope::sTelescopes.emplace_back(new TTelescope(LStr255("Scope")));
  // Ten times the aperture gathers a hundred times the light, which is five magnitudes: 7.5
  // becomes 12.5.
  TTelescope::sTelescopes.back()->SetAperture(100.0);
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  const SInt32 messier = MessierDatabase();
  Choose(planner, TPlannerView::kDatabasePane, messier);
  planner->PerformSearch();
  const std::vector<Row> every = Results(planner);
  // The commands of the telescope entries are their places in the list of telescopes, from 1. A
  // missing command 2 means that the menu was filled before the two telescopes existed.
  if (TPlannerView::GetMagnitudeMenu()->IndexFromCommand(2) > 0) {
    Choose(planner, TPlannerView::kMagnitudePane, 1);
    planner->PerformSearch();
    const std::vector<Row> small = Results(planner);
    std::size_t brighter = 0;
    // (Objects of unknown magnitude, -9999, are not within any range.)
    for (const Row& r : every) brighter += r.magnitude <= 7.5 && r.magnitude > -100.0 ? 1 : 0;
    EXPECT_EQ(small.size(), brighter);
    for (const Row& r : small) EXPECT_LE(r.magnitude, 7.5) << r.name;
    // The second telescope goes: its entry stays in the menu and limits nothing.
    Choose(planner, TPlannerView::kMagnitudePane, 2);
    // The telescope is removed after its entry was chosen, so the popup still carries command 2
    // with no second telescope behind it.
    TTelescope::sTelescopes.pop_back();
    planner->PerformSearch();
    EXPECT_EQ(Results(planner).size(), every.size());
  } else {
    ADD_FAILURE() << "the magnitude menu was made before this test's telescopes";
  }
  // The telescopes set aside at the start go back into the static list, which outlives this test.
  TTelescope::sTelescopes = std::move(saved);
}

TEST_F(PlannerWindow, ASearchStopsAtTwoHundredAndSaysSoAndAnAliasFindsItsObjectUnderTheAlias) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, kSearchStarDatabase);
  // No name, kind or magnitude has been chosen yet, so the whole star catalogue matches and the
  // limit is reached.
  planner->PerformSearch();
  const std::size_t stars = Results(planner).size();
  EXPECT_EQ(stars, size_t(TPlannerView::kResultLimit));
  EXPECT_EQ(Status(planner), "Stopped at 200 objects: more match, narrow the search to see them");

  // The solar system's layer lists all its bodies in one call: at most 200 of them are listed.
  Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
  planner->PerformSearch();
  EXPECT_GT(Results(planner).size(), 0u);
  // An upper bound only, since the number of bodies depends on the data present.
  EXPECT_LE(Results(planner).size(), size_t(TPlannerView::kResultLimit));

  Choose(planner, TPlannerView::kDatabasePane, TPlannerView::kEveryDatabase);
  ChooseItem(planner, TPlannerView::kMatchPane, 2);
  // The spaces around the name must not count in the match. Inside it, the single space stays.
  Type(planner, "  Andromeda Galaxy ");
  planner->PerformSearch();
  const std::vector<Row> found = Results(planner);
  ASSERT_FALSE(found.empty());
  // The row shows the name that was searched for. The same galaxy appears under its designation,
  // NGC 224, in the search without a name further down.
  EXPECT_EQ(found.front().name, "Andromeda Galaxy");
  EXPECT_NEAR(found.front().ra, 10.68, 0.1);
  EXPECT_NEAR(found.front().dec, 41.27, 0.1);
  EXPECT_EQ(Status(planner), std::to_string(found.size()) + " objects found");
  // Any name in the deep-sky catalogue, narrowed to the galaxies of Andromeda: each object
  // once, though the catalogue knows it by name and by designation.
  SInt32 deepSky = 0;
  // The search through the databases does not stop at a match, so of several names containing
  // "Deep" the last one is taken.
  for (TDatabaseMenuItem* item : TFindPanel::GetDatabaseMenuItems())
    if (ToStdString(item->fName).find("Deep") != std::string::npos) deepSky = item->fKind;
  ASSERT_NE(deepSky, 0);
  Choose(planner, TPlannerView::kDatabasePane, deepSky);
  for (SInt16 i = 1; i <= TPlannerView::GetTypeMenu()->CountItems(); ++i)
    if (TPlannerView::GetTypeMenu()->GetItemText(i).find("Galax") != std::string::npos) {
      // The kinds are looked through after the deep-sky database is chosen, since that choice
      // refills the menu and makes earlier places in it invalid.
      ChooseItem(planner, TPlannerView::kTypePane, i);
      break;
    }
  Choose(planner, TPlannerView::kConstellationPane, TPlannerView::kFirstConstellation);
  // The text typed for the search before is still in the field, and "any name" takes it out of
  // play.
  ChooseItem(planner, TPlannerView::kMatchPane, 6);
  planner->PerformSearch();
  const std::vector<Row> galaxies = Results(planner);
  ASSERT_FALSE(galaxies.empty());
  // (Components of one NGC number share its name, each at its own place.)
  for (std::size_t i = 0; i < galaxies.size(); ++i)
    for (std::size_t j = i + 1; j < galaxies.size(); ++j)
      EXPECT_FALSE(galaxies[i].name == galaxies[j].name && std::fabs(galaxies[i].ra - galaxies[j].ra) < 1e-4 &&
                   std::fabs(galaxies[i].dec - galaxies[j].dec) < 1e-4)
          << galaxies[i].name << " twice";
  EXPECT_EQ(Names(galaxies).count("NGC 224"), 1u);
  // A list below the limit is complete, so the absence of doubled rows holds for all the galaxies
  // that match.
  EXPECT_LT(galaxies.size(), size_t(TPlannerView::kResultLimit));
  // A rough check of the constellation by place: the whole of Andromeda lies north of declination
  // 20.
  for (const Row& r : galaxies) EXPECT_GT(r.dec, 20.0) << r.name << " in Andromeda";
  // A second search replaces the rows.
  ChooseItem(planner, TPlannerView::kMatchPane, 3);
  Type(planner, "no such object anywhere");
  planner->PerformSearch();
  EXPECT_TRUE(Results(planner).empty());
  EXPECT_EQ(Status(planner), "0 objects found");
}

TEST_F(PlannerWindow, TargetsAreAWorkingCopyThatOKWritesBackAndCancelDiscards) {
  if (!StartedUp() || IsSkipped()) return;
  TObservingListItem* list = fLists->GetSelectedList();
  // The number of objects and the file's path are noted before the planner opens, as the measure
  // for both Cancel and OK.
  const long before = list->CountSelections();
  const std::string path = *list->GetFile().GetPathPtr();
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, MessierDatabase());
  planner->PerformSearch();
  TPlannerBrowser* results = planner->GetResultsBrowser();
  TPlannerBrowser* targets = planner->GetTargetsBrowser();
  ASSERT_GT(results->GetItems().GetCount(), 2u);
  const UInt32 resultCount = results->GetItems().GetCount();
  TDataBrowserItem* first = nullptr;
  results->GetItems().FetchItemAt(1, first);
  // One result added twice gives two targets; the new one is selected.
  auto* row = dynamic_cast<TResultsListItem*>(first);
  TResultsListItemPopupHelper popup(row, targets);
  // The first of two ways to add a row: its contextual menu. The second selects the row and sends
  // the add button's message, and each has to add one target.
  popup.DoPopup(kPlannerRowCommand);
  results->SelectItem(row);
  // The temporary message lives until the end of the whole statement, so it outlasts the call that
  // receives its plain pointer.
  planner->ListenToMessage(std::make_unique<TMessage>(TPlannerView::kAddButton, 0).get());
  EXPECT_EQ(targets->GetItems().GetCount(), UInt32(before + 2));
  ASSERT_NE(targets->GetSelectedItem(), nullptr);
  // The copy shows what the result shows.
  for (DataBrowserPropertyID column : {kColumnName, kColumnType, kColumnDatabase, kColumnConstellation, kColumnRA}) {
    LStr255 shown, copied;
    SInt16 font = 0, truncation = 0, justification = 0;
    FRect rect{};
    row->GetItemDescriptor(column, shown, font, truncation, rect, justification);
    targets->GetSelectedItem()->GetItemDescriptor(column, copied, font, truncation, rect, justification);
    EXPECT_EQ(ToStdString(copied), ToStdString(shown)) << column;
  }
  EXPECT_EQ(results->GetItems().GetCount(), resultCount) << "the results stay";

  // Cancel: the list and its file are as they were.
  const std::string text = ReadFile(path);
  fWindow->ListenToMessage(std::make_unique<TMessage>(msg_Cancel, 0).get());
  // Cancel has closed the window, so the pointer is dropped before TearDown can delete it again.
  // The planner, its browsers and their rows are gone too.
  fWindow = nullptr;
  EXPECT_EQ(list->CountSelections(), before);
  EXPECT_EQ(ReadFile(path), text);

  // OK: the targets in their order, renamed, written.
  planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  Choose(planner, TPlannerView::kDatabasePane, MessierDatabase());
  planner->PerformSearch();
  // The row fetched earlier belonged to the window now closed, so the first result is fetched
  // again from the new one.
  planner->GetResultsBrowser()->GetItems().FetchItemAt(1, first);
  TResultsListItemPopupHelper(dynamic_cast<TResultsListItem*>(first), planner->GetTargetsBrowser())
      .DoPopup(kPlannerRowCommand);
  TResultsListItemPopupHelper(dynamic_cast<TResultsListItem*>(first), planner->GetTargetsBrowser())
      .DoPopup(kPlannerRowCommand);
  // The order is recorded before OK, because the targets cannot be read once the window has
  // closed.
  std::vector<std::string> order;
  DataBrowserItemArray& items = planner->GetTargetsBrowser()->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(items.GetCount()); ++i) {
    TDataBrowserItem* item = nullptr;
    items.FetchItemAt(i, item);
    order.push_back(Name(dynamic_cast<TTargetsListItem*>(item)->GetSelection(), planner->GetSituation()));
  }
  planner->FindPaneByID(TPlannerView::kListNamePane)->SetDescriptor(LStr255("Tonight"));
  fWindow->ListenToMessage(std::make_unique<TMessage>(msg_OK, 0).get());
  fWindow = nullptr;
  ASSERT_EQ(list->CountSelections(), before + 2);
  for (long i = 0; i < list->CountSelections(); ++i)
    EXPECT_EQ(Name(list->GetSelection(i), fScene->GetSituation()), order[size_t(i)]) << i;
  EXPECT_EQ(ToStdString(list->GetName()), "Tonight");
  // A second item read from the same file shows that the objects and the new name reached the
  // disk, not just the list in memory.
  TObservingListItem reread(list->GetFile(), fScene->GetSituation());
  EXPECT_EQ(reread.CountSelections(), before + 2);
  EXPECT_EQ(ToStdString(reread.GetName()), "Tonight");

  // The targets' popup removes every target; OK then leaves the list empty on disk.
  planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  planner->GetTargetsBrowser()->GetItems().FetchItemAt(1, first);
  // Any one target's menu will do for removing them all. The file is checked after OK, since until
  // then the removal concerns the working copy alone.
  TTargetsListItemPopupHelper(dynamic_cast<TTargetsListItem*>(first)).DoPopup(kPlannerAllRowsCommand);
  EXPECT_EQ(planner->GetTargetsBrowser()->GetItems().GetCount(), 0u);
  fWindow->ListenToMessage(std::make_unique<TMessage>(msg_OK, 0).get());
  fWindow = nullptr;
  EXPECT_EQ(TObservingListItem(list->GetFile()).CountSelections(), 0);
}

TEST_F(PlannerWindow, TheSessionWindowCommandOpensThePlannerBoundToTheTopSkyWindowsPanel) {
  if (!StartedUp() || IsSkipped()) return;
  constexpr CommandT kSessionWindow = 4530;
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  // The flag starts as false, so it can be true afterwards only if the application's answer for
  // this command made it so.
  fApp->FindCommandStatus(kSessionWindow, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  fApp->ObeyCommand(kSessionWindow, nullptr);
  // Once held in fWindow, the window opened by the command is deleted by TearDown like the others.
  fWindow = FindOpenWindow();
  ASSERT_NE(fWindow, nullptr);
  EXPECT_EQ(dynamic_cast<LControl*>(fWindow->FindPaneByID(TMultiFeaturePaneWindow::kTabsPane))->GetValue(), 2);
  auto* planner = dynamic_cast<TPlannerView*>(fWindow->FindPaneByID(TPlannerView::class_ID));
  ASSERT_NE(planner, nullptr);
  EXPECT_EQ(planner->GetPlannerPanel(), fPanel) << "shown unbound, it binds to the top sky window's panel";
  EXPECT_EQ(planner->GetTargetsBrowser()->GetItems().GetCount(), UInt32(fLists->GetSelectedList()->CountSelections()));
}

TEST_F(PlannerWindow, CancellingTheEditOfANewListRemovesTheList) {
  if (!StartedUp() || IsSkipped()) return;
  const std::size_t lists = fLists->GetLists().size();
  // The new list has its file at once and opens in the planner by itself, so Cancel has to take
  // back the file as well as the entry in the browser.
  TObservingListItem* made = fLists->CreateNewObservingList(nullptr);
  ASSERT_NE(made, nullptr);
  // The path is copied out now, because the list item goes with Cancel and must not be used after
  // it.
  const std::string path = *made->GetFile().GetPathPtr();
  EXPECT_TRUE(std::filesystem::exists(path));
  fWindow = FindOpenWindow();
  ASSERT_NE(fWindow, nullptr) << "a new list opens in the planner";
  fWindow->ListenToMessage(std::make_unique<TMessage>(msg_Cancel, 0).get());
  fWindow = nullptr;
  EXPECT_EQ(fLists->GetLists().size(), lists);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PlannerWindow, ReopensWhereItWasClosedAndTheConditionsButtonOpensThePageForTheObserversPlace) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  // The vertical place comes first in a Point: 140 down and 210 across.
  fWindow->DoSetPosition(Point{140, 210});
  fWindow->ResizeWindowTo(900, 700);
  Rect closed;
  fWindow->GetContentRect(closed);
  delete fWindow;
  fWindow = nullptr;
  // Reopened on the other tab, which shows that the place and size are kept for the window and not
  // for the tab it was showing.
  fWindow = TMultiFeaturePaneWindow::Create(TMultiFeaturePaneWindow::kCalendarTab);
  ASSERT_NE(fWindow, nullptr);
  Rect reopened;
  fWindow->GetContentRect(reopened);
  EXPECT_EQ(reopened.top, closed.top);
  EXPECT_EQ(reopened.left, closed.left);
  EXPECT_EQ(reopened.right - reopened.left, closed.right - closed.left);
  EXPECT_EQ(reopened.bottom - reopened.top, closed.bottom - closed.top);
  EXPECT_EQ(dynamic_cast<LControl*>(fWindow->FindPaneByID(TMultiFeaturePaneWindow::kTabsPane))->GetValue(), 1);

  // The observer's place in degrees to six places.
  gOpened.clear();
  // The recording function must be in place before the button's message is sent, or a real browser
  // would be asked to open the page.
  UNetscape::SetBrowserOpener(&RecordConditionsAddress);
  auto* observer = dynamic_cast<TPlanetLocation*>(fScene->GetSituation()->GetLocation());
  ASSERT_NE(observer, nullptr);
  observer->SetLatitude(-33.8688 / kDegreesPerRadian, true, false);
  observer->SetLongitude(151.2093 / kDegreesPerRadian, false, true, false);
  fWindow->ListenToMessage(std::make_unique<TMessage>(TMultiFeaturePaneWindow::kConditionsButton, 0).get());
  ASSERT_EQ(gOpened.size(), 1u);
  const std::string& address = gOpened.front();
  // The position is read back from the location in radians, with phi as the longitude and theta as
  // the latitude.
  const TPolar where = observer->GetSurfacePosition();
  char expected[200];
  // 7Timer's astronomical forecast for the place (its seeing, transparency and cloud cover).
  std::snprintf(expected, sizeof expected,
                "https://www.7timer.info/bin/astro.php?lon=%.6f&lat=%.6f&ac=0&unit=metric&output=internal&tzshift=0",
                where.phi * kDegreesPerRadian, where.theta * kDegreesPerRadian);
  EXPECT_EQ(address, expected);
  // The figures are written out here as well, so an error in the conversion that the expected
  // address shares with the program cannot pass.
  EXPECT_NE(address.find("lon=151.209300&lat=-33.868800"), std::string::npos) << address;

  // An observer on Mars: the home location's place.
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  ASSERT_NE(home, nullptr);
  constexpr PlanetID kMars = 6;
  auto* mars = new TPlanetLocation(kMars);
  mars->SetLatitude(10.0 / kDegreesPerRadian, true, false);
  // From here on the scene's observer is the one on Mars, and the observer used above is not
  // touched again.
  fScene->GetSituation()->SetLocation(mars, false, false);
  std::snprintf(expected, sizeof expected,
                "https://www.7timer.info/bin/astro.php?lon=%.6f&lat=%.6f&ac=0&unit=metric&output=internal&tzshift=0",
                home->GetSurfacePosition().phi * kDegreesPerRadian, home->GetSurfacePosition().theta * kDegreesPerRadian);
  EXPECT_EQ(TMultiFeaturePaneWindow::MakeConditionsAddress(), expected);

  // Only web pages open: every placeholder is filled, and anything but http and https is
  // refused.
  const TPolar place(0.5, -0.25, 1.0);
  struct Case {
    const char* address;
    const char* opened;
  };
  // The first address repeats a placeholder, to show that both places are filled and not just the
  // first. A scheme in capitals is accepted and left as written, and an address without any scheme
  // is refused.
  const Case cases[] = {
      {"https://x.example/?a=_lat_&b=_lat_&c=_long_", "https://x.example/?a=-14.323945&b=-14.323945&c=28.647890"},
      {"HTTP://x.example/_long_", "HTTP://x.example/28.647890"},
      {"javascript:alert(_lat_)", ""},
      {"file:///tmp/page.html?_lat_", ""},
      {"ftp://x.example/_lat_", ""},
      {"x.example/?lat=_lat_", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TMultiFeaturePaneWindow::ConditionsAddressFrom(LStr255(c.address), place), c.opened) << c.address;
}

// The planner window still open when the program ends: the application goes as the program's
// end deletes it, the window with it, and the window's place is in the preferences saved.
TEST_F(PlannerWindow, AWindowOpenAtQuitGoesWithTheApplicationAndKeepsItsPlace) {
  if (!StartedUp() || IsSkipped()) return;
  ASSERT_NE(OpenOnSelectedList(), nullptr);
  fWindow->DoSetPosition(Point{100, 120});
  fWindow->ResizeWindowTo(700, 560);  // on the test's screen of 1024 x 768
  Rect open;
  // The rectangle is taken while the window is still there, to be compared with what the
  // preferences hold after the end.
  fWindow->GetContentRect(open);
  fWindow = nullptr;  // the application's to close

  // The registry is fetched while the application can still be asked for it, but deleted last: the
  // application and its windows go first, then the global pointers to both are cleared, and only
  // then is it freed.
  TLHList* registry = fApp->GetLayerHandlerList();
  fApp.reset();
  gXApplication = nullptr;
  TLHList::SetApplicationRegistry(nullptr);
  delete registry;
  for (LWindow* window : LWindow::GetWindowList())
    EXPECT_EQ(dynamic_cast<TMultiFeaturePaneWindow*>(window), nullptr) << "closed with the application";

  LFile file;
  // The preferences are read back from their file, since the application that held them in memory
  // is gone.
  ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), file, false), noErr);
  std::unique_ptr<TValueList> saved(TValueList::File2ValueList(file, false));
  ASSERT_NE(saved, nullptr);
  TApplicationWindowPositions positions;
  ReadWindowLocations(*saved, positions);
  // The keys of the window positions start at 5 and the places of the array at 0, so 5 is taken
  // off the key.
  const WindowPosition& place = positions[TXApplication::kMultiFeatureWindowPositionKey - 5];
  EXPECT_EQ(place.fRect.top, open.top);
  EXPECT_EQ(place.fRect.left, open.left);
  EXPECT_EQ(place.fRect.bottom, open.bottom);
  EXPECT_EQ(place.fRect.right, open.right);
}

}  // namespace

namespace {

// Holds the planner's search on its worker, at its first look, until the gate opens.
std::atomic<bool> gPlannerGateOpen{true}, gPlannerHeld{false};
// Runs on the search's worker. The exchange lets the first call through to the wait and sends
// later calls straight back, so a search is held once. The wait looks at the gate every 2
// milliseconds and gives up after 60 seconds, so a test that failed before opening it does not
// leave the worker waiting for good.
void HoldPlannerAtFirstProgress() {
  if (gPlannerHeld.exchange(true)) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!gPlannerGateOpen.load() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Adds to the planner window's fixture a gate that stops a search at a known point, so that what
// the window does meanwhile can be looked at without depending on how fast the search is.
class PlannerSearchBesideTheSky : public PlannerWindow {
 protected:
  void SetUp() override {
    PlannerWindow::SetUp();
    // Closing the gate holds nothing by itself: a search meets it only once ClickSearchUntilHeld
    // has installed the function that waits there.
    gPlannerGateOpen = false;
    gPlannerHeld = false;
  }
  void TearDown() override {
    // Opened before the base class deletes the window, since that waits for a running search to
    // end and would otherwise last until the gate's own time limit. Removing the hook keeps the
    // searches of later tests from being held.
    gPlannerGateOpen = true;
    TPlannerSearchWorker::sAtProgress = nullptr;
    PlannerWindow::TearDown();
  }

  // The solar system's bodies above 20 degrees from sunset to sunrise on the planner's date.
  static void AskForTheNightsBodies(TPlannerView* planner) {
    Choose(planner, TPlannerView::kDatabasePane, kSearchSolarSystemDatabase);
    Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOn);
    Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kNightWindow);
    Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
    Slider(planner, TPlannerView::kAltitudeSlider, 0.0, 20.0);
  }
  static LControl* SearchButton(TPlannerView* planner) {
    return dynamic_cast<LControl*>(planner->FindPaneByID(TPlannerView::kSearchButton));
  }
  static std::string Title(LControl* button) {
    Str255 title;
    button->GetDescriptor(title);
    return ToStdString(LStr255(title));
  }
  // Clicks the search button and runs the event loop until the search is held on its worker.
  static void ClickSearchUntilHeld(TPlannerView* planner) {
    // The hook has to be installed before the click, or the search could pass its first look
    // unheld.
    TPlannerSearchWorker::sAtProgress = &HoldPlannerAtFirstProgress;
    SearchButton(planner)->SimulateHotSpotClick(1);
    // Gives up after 3000 passes of 0.01 second, about half a minute, without reporting a failure,
    // so the caller has to check that the search really is under way.
    for (int pass = 0; pass < 3000 && !gPlannerHeld.load(); ++pass) RunEventLoopFor(0.01);
  }
};

TEST_F(PlannerSearchBesideTheSky, TheSkyDrawsWhileTheSearchRunsAndTheResultsArriveAsASearchInPlaceFindsThem) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  AskForTheNightsBodies(planner);
  // Run to its end at once (the window waits for it): what the search finds.
  planner->PerformSearch();
  const std::set<std::string> expected = Names(Results(planner));
  const std::string expectedStatus = Status(planner);
  ASSERT_FALSE(expected.empty());
  // Below the limit of 200 the list is whole, so the two searches can be compared name by name.
  ASSERT_LT(expected.size(), 200u);
  LControl* button = SearchButton(planner);
  ASSERT_NE(button, nullptr);
  // Kept because the button changes its title during a search and has to get this one back.
  const std::string searchTitle = Title(button);

  ClickSearchUntilHeld(planner);
  ASSERT_TRUE(gPlannerHeld.load()) << "the button started a search on the worker";
  ASSERT_TRUE(planner->IsSearching());
  EXPECT_EQ(Title(button), "Stop");
  EXPECT_TRUE(Results(planner).empty()) << "a new search empties the list";

  // Held inside its run, the search leaves the window drawing the sky, turning the busy
  // arrows and saying that it searches.
  auto* arrows = dynamic_cast<TSpinningArrowsPane*>(fWindow->FindPaneByID(TPlannerView::kSpinPane));
  ASSERT_NE(arrows, nullptr);
  // The steps of the arrows and the frames of the sky are running totals, so the differences from
  // these starting values are what counts.
  const UInt32 stepsAtStart = arrows->GetStepCounter();
  const SInt32 framesAtStart = TScene::GetTotalScenesMade();
  // Ends as soon as three frames and two steps have been seen, and after 600 passes of 0.02
  // second, about 12 seconds, at the latest.
  for (int pass = 0; pass < 600 && !(TScene::GetTotalScenesMade() - framesAtStart >= 3 &&
                                     arrows->GetStepCounter() - stepsAtStart >= 2);
       ++pass)
    RunEventLoopFor(0.02);
  EXPECT_GE(TScene::GetTotalScenesMade() - framesAtStart, 3) << "sky frames drawn while the search runs";
  EXPECT_GE(arrows->GetStepCounter() - stepsAtStart, 2u) << "the busy arrows turn";
  EXPECT_EQ(Status(planner).rfind("Searching", 0), 0u) << Status(planner);
  EXPECT_TRUE(planner->IsSearching());

  // The checks above all ran with the worker held. From here the search goes on to its end and
  // delivers its rows through the event loop.
  gPlannerGateOpen = true;
  for (int pass = 0; pass < 3000 && planner->IsSearching(); ++pass) RunEventLoopFor(0.02);
  ASSERT_FALSE(planner->IsSearching());
  EXPECT_EQ(Names(Results(planner)), expected);
  // Names gathers the rows in a set, so comparing the names alone would miss an object listed
  // twice.
  EXPECT_EQ(Results(planner).size(), expected.size()) << "one row an object";
  EXPECT_EQ(Status(planner), expectedStatus);
  EXPECT_EQ(Title(button), searchTitle);
}

TEST_F(PlannerSearchBesideTheSky, StopEndsTheSearchAtOnceAndListsNothingOfIt) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  AskForTheNightsBodies(planner);
  ClickSearchUntilHeld(planner);
  ASSERT_TRUE(gPlannerHeld.load());
  ASSERT_TRUE(planner->IsSearching());

  // The search is held where it is: the button answers all the same.
  SearchButton(planner)->SimulateHotSpotClick(1);
  // The worker is still waiting at the gate at this moment. The planner has let go of the search
  // and counts it among those that are ending.
  EXPECT_FALSE(planner->IsSearching());
  EXPECT_EQ(Status(planner), "Search stopped");
  EXPECT_EQ(Title(SearchButton(planner)), "Search");

  // Let go, the stopped search ends at its next look and lists nothing.
  gPlannerGateOpen = true;
  // The event loop runs until the worker has really finished. Only then do the checks show that
  // its late end neither adds rows nor replaces the status.
  for (int pass = 0; pass < 3000 && planner->HasSearchesEnding(); ++pass) RunEventLoopFor(0.02);
  EXPECT_FALSE(planner->HasSearchesEnding());
  EXPECT_TRUE(Results(planner).empty());
  EXPECT_EQ(Status(planner), "Search stopped");
}

TEST_F(PlannerSearchBesideTheSky, ClosingTheWindowWhileASearchRunsStopsIt) {
  if (!StartedUp() || IsSkipped()) return;
  TPlannerView* planner = OpenOnSelectedList();
  ASSERT_NE(planner, nullptr);
  AskForTheNightsBodies(planner);
  ClickSearchUntilHeld(planner);
  ASSERT_TRUE(planner->IsSearching());
  // Counted while the search is held, so the situations that it works on are included.
  const std::size_t situations = TSituation::GetSituationList()->size();
  // The gate must be open before the window is deleted: the deletion waits on this very thread,
  // which could not open it afterwards.
  gPlannerGateOpen = true;
  // Closing deletes the planner, which stops its search and waits for it to end.
  delete fWindow;
  fWindow = nullptr;
  EXPECT_LT(TSituation::GetSituationList()->size(), situations) << "the search's situations went with it";
  // Anything the search left for the event loop would be handled here, with the planner already
  // gone.
  RunEventLoopFor(0.1);
}

}  // namespace
