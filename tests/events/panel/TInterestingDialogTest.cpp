// The interesting-events dialog: what it lists (the events of 18 hours either side of the
// sky's moment that can be seen from the observer's place), closing itself when it finds
// nothing, the 'show' box storing the preference at once, the 'Loca' button following the
// selection and every go-to, and when a new sky window opens it.

#include <gtest/gtest.h>

#include <algorithm>

#include "document/TSituation.h"
#include "document/TMultiUndoer.h"
#include "events/panel/TInterestingDialog.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LControl.h"
#include "framework/UControlAppearance.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeUtilities.h"
#include "ui/browser/TColumnInfo.h"
#include "foundation/system/TMessage.h"
#include "render/LPane.h"
#include "tests/events/panel/EventsPanelFixture.h"
#include "time/TFlowingTime.h"

namespace eventspaneltest {
namespace {

using scenetest::ScriptedTarget;

ListSearch* gDialogSearch = nullptr;
std::vector<TInterestingEvent>* gDialogEvents = nullptr;
bool gWholeList = false;
void AddListSearch(TSituation* situation) {
  gDialogSearch = new ListSearch;
  gDialogSearch->fWholeList = gWholeList;
  situation->AdoptOptions(gDialogSearch);
  gDialogSearch->SetLayerOnImmediate(true);
  for (const TInterestingEvent& event : *gDialogEvents) gDialogSearch->fEvents.push_back(event);
}

class InterestingDialog : public EventsPanelSky {
 protected:
  void SetUp() override {
    EventsPanelSky::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TInterestingDialog::sShowPreference = &fShow;
    TInterestingDialog::sShowPreferenceChanged = [](bool show) { sHeardShow = show ? 1 : 0; };
    sHeardShow = -1;
  }
  void TearDown() override {
    delete fDialog;
    fDialog = nullptr;
    TInterestingDialog::sShowPreference = nullptr;
    TInterestingDialog::sShowPreferenceChanged = nullptr;
    TInterestingDialog::sAddSearches = &TEventOptions::AddEventOptionsToSituation;
    gWholeList = false;
    EventsPanelSky::TearDown();
  }
  void AddToDialog(const char* name, double start, double ideal, double end, InterestingEventKind kind,
                   const TSelection* target) {
    TInterestingEvent event(start, ideal, end, kind, target);
    event.SetDescriptor(LStr255(name));
    fDialogEvents.push_back(event);
  }
  TInterestingDialog* Open() {
    gDialogEvents = &fDialogEvents;
    TInterestingDialog::sAddSearches = &AddListSearch;
    fDialog = OpenAndWait(fScene);
    return fDialog;
  }
  // Opens the dialog as a new sky window does and waits for its search: the shown dialog, or
  // null when it closed itself.
  static TInterestingDialog* OpenAndWait(TScene* scene) {
    TInterestingDialog* dialog = TInterestingDialog::CreateInterestingDialogForScene(scene);
    if (dialog == nullptr) return nullptr;
    EXPECT_FALSE(dialog->IsVisible()) << "hidden while it searches";
    return dialog->FinishSearch() ? dialog : nullptr;
  }
  std::vector<std::string> DialogNames() {
    std::vector<std::string> names;
    TEventsBrowser* browser = fDialog->GetBrowser();
    for (ArrayIndexT i = 1; i <= ArrayIndexT(browser->GetItems().GetCount()); ++i) {
      TDataBrowserItem* item = nullptr;
      browser->GetItems().FetchItemAt(i, item);
      names.push_back(ToStdString(dynamic_cast<TEventItem*>(item)->GetName()));
    }
    return names;
  }
  LPane* Pane(PaneIDT id) { return fDialog->FindPaneByID(id); }
  TEventItem* Row(ArrayIndexT i) {
    TDataBrowserItem* item = nullptr;
    fDialog->GetBrowser()->GetItems().FetchItemAt(i, item);
    return dynamic_cast<TEventItem*>(item);
  }
  static std::string Cell(TEventItem* row, DataBrowserPropertyID column) {
    LStr255 text;
    SInt16 font = 3, truncation = 0, justification = 0;
    FRect cell(0.0f, 0.0f, 20.0f, 400.0f);
    if (row == nullptr) return "";
    row->GetItemDescriptor(column, text, font, truncation, cell, justification);
    return ToStdString(text);
  }

 public:
  static int sHeardShow;

 protected:
  std::vector<TInterestingEvent> fDialogEvents;
  TInterestingDialog* fDialog = nullptr;
  bool fShow = true;
};
int InterestingDialog::sHeardShow = -1;

TEST_F(InterestingDialog, ListsTheEventsOfTheHoursAroundNowThatCanBeSeenFromHere) {
  ScriptedTarget sky("Sky");
  ScriptedTarget hidden("Hidden");
  hidden.fVisibleTonight = [](double) { return false; };
  AddToDialog("soon", kStart + 0.5, kStart + 0.5, kStart + 0.6, kEventAppulse, &sky);
  AddToDialog("earlier", kStart - 0.7, kStart - 0.7, kStart - 0.6, kEventAppulse, &sky);
  AddToDialog("tomorrow", kStart + 0.8, kStart + 0.8, kStart + 0.9, kEventAppulse, &sky);
  AddToDialog("yesterday", kStart - 0.8, kStart - 0.8, kStart - 0.7, kEventAppulse, &sky);
  AddToDialog("unseen", kStart + 0.1, kStart + 0.2, kStart + 0.3, kEventMeteorShower, &hidden);
  const scenetest::UserView before = View();
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(gDialogSearch->fSpans.size(), 1u);
  EXPECT_DOUBLE_EQ(gDialogSearch->fSpans[0].first, kStart - 0.75);
  EXPECT_DOUBLE_EQ(gDialogSearch->fSpans[0].second, kStart + 0.75);
  std::vector<std::string> names = DialogNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"earlier", "soon"}));
  EXPECT_TRUE(fDialog->IsVisible());
  EXPECT_TRUE(View() == before);
}

// The list says when each event happens, in the observer's local time, and lists them in
// the order they happen; an event a search hands back from beyond the span gets no row.
TEST_F(InterestingDialog, ListsWhenEachEventHappensInTheOrderTheyHappen) {
  ScriptedTarget sky("Sky");
  AddToDialog("b later", kStart + 0.5, kStart + 0.5, kStart + 0.6, kEventAppulse, &sky);
  AddToDialog("a sooner", kStart + 0.25, kStart + 0.25, kStart + 0.3, kEventAppulse, &sky);
  AddToDialog("c a day on", kStart + 1.1, kStart + 1.1, kStart + 1.2, kEventAppulse, &sky);
  AddToDialog("d lasting into now", kStart - 2.0, kStart - 1.5, kStart + 0.1, kEventAppulse, &sky);
  gWholeList = true;
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(DialogNames(), (std::vector<std::string>{"d lasting into now", "a sooner", "b later"}));
  // The cell as the list draws it, against the local clock's date and time of the moment.
  TEventItem* sooner = Row(2);
  ASSERT_NE(sooner, nullptr);
  double local = kStart + 0.25;
  fUser->GetLocation()->AdjustTimeToLocalAt(local);
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(local, civil);
  LStr255 expected;
  UTimeUtilities::Civil2String(civil, expected, 0, UTimeFormatting::kLocalTimeFormat);
  EXPECT_EQ(Cell(sooner, kColumnEventIdealLocal), ToStdString(expected));
  // Wide enough for the whole date and time.
  TColumnInfo* when = fDialog->GetBrowser()->FindColumn(kColumnEventIdealLocal);
  ASSERT_NE(when, nullptr);
  EXPECT_GE(when->GetCurrentWidth(), UControlAppearance::TextWidth(expected) + 4);
}

TEST_F(InterestingDialog, ClosesItselfWhenEverySearchIsOffOrNothingIsFound) {
  // The six real searches, every switch off.
  TInterestingDialog::sAddSearches = &TEventOptions::AddEventOptionsToSituation;
  EXPECT_EQ(OpenAndWait(fScene), nullptr);
  // Only an unseen event.
  ScriptedTarget hidden("Hidden");
  hidden.fVisibleTonight = [](double) { return false; };
  AddToDialog("unseen", kStart + 0.1, kStart + 0.2, kStart + 0.3, kEventMeteorShower, &hidden);
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(TInterestingDialog::CreateInterestingDialogForScene(nullptr), nullptr);
}

TEST_F(InterestingDialog, UncheckingShowStoresThePreferenceAtOnceAndTheDialogStays) {
  ScriptedTarget sky("Sky");
  AddToDialog("soon", kStart + 0.5, kStart + 0.5, kStart + 0.6, kEventAppulse, &sky);
  ASSERT_NE(Open(), nullptr);
  ASSERT_NE(Pane(TInterestingDialog::kShowPane), nullptr);
  EXPECT_EQ(Pane(TInterestingDialog::kShowPane)->GetValue(), 1);
  const TMessage uncheck(TInterestingDialog::kShowPane, 0);
  fDialog->ListenToMessage(&uncheck);
  EXPECT_FALSE(fShow);
  EXPECT_EQ(sHeardShow, 0);
  EXPECT_TRUE(fDialog->IsVisible());
  const TMessage check(TInterestingDialog::kShowPane, 1);
  fDialog->ListenToMessage(&check);
  EXPECT_TRUE(fShow);
}

TEST_F(InterestingDialog, ViewFromHereFollowsTheSelectionAndEveryGoTo) {
  ScriptedTarget sky("Sky");
  AddToDialog("soon", kStart + 0.5, kStart + 0.5, kStart + 0.6, kEventAppulse, &sky);
  ASSERT_NE(Open(), nullptr);
  LPane* local = Pane(TInterestingDialog::kLocalViewPane);
  ASSERT_NE(local, nullptr);
  // The nearest row is selected: its target is up at its best moment.
  EXPECT_NE(fDialog->GetBrowser()->GetSelectedItem(), nullptr);
  EXPECT_TRUE(local->IsEnabledSelf());
  // No row selected: a go-to anywhere (10016) makes the dialog look again.
  fDialog->GetBrowser()->SelectItem(nullptr);
  fUser->BroadcastMessage(TMessage(msg_WentToEvent));
  EXPECT_FALSE(local->IsEnabledSelf());
  fDialog->GetBrowser()->SelectFirstItem();
  fUser->BroadcastMessage(TMessage(msg_WentToEvent));
  EXPECT_TRUE(local->IsEnabledSelf());

  // The button views the event from here: the time moves, the place stays, one undo step.
  const scenetest::UserView before = View();
  const size_t undos = fUser->GetUndoer() != nullptr ? size_t(fUser->GetUndoer()->GetCount()) : 0;
  const TMessage press(TInterestingDialog::kLocalViewPane, 0);
  fDialog->ListenToMessage(&press);
  const scenetest::UserView after = View();
  EXPECT_DOUBLE_EQ(after.jd, kStart + 0.5);
  EXPECT_EQ(after.latitude, before.latitude);
  EXPECT_EQ(after.longitude, before.longitude);
  EXPECT_EQ(size_t(fUser->GetUndoer()->GetCount()), undos + 1);
  // The dialog says where the sky went and when, in local time.
  const std::string went = ToStdString(LStr255(Pane(TInterestingDialog::kWentPane)->GetDescriptor(Str255{})));
  EXPECT_EQ(went.rfind("Now showing soon, " + Cell(Row(1), kColumnEventIdealLocal) + ".", 0), 0u) << went;
}

// Going to an event says where its object stands then, and that it is daylight when it is:
// the Sun at noon, Jupiter in the evening of 2026-03-10 at Greenwich.
TEST_F(InterestingDialog, ViewFromHereSaysWhereTheObjectStandsAndWhetherTheSunIsUp) {
  struct Case {
    PlanetID body;
    double at;  // days after kStart (6h UT)
    const char* where;
    bool daylight;
  } cases[] = {{kSunID, 0.25, "Sun is ", true}, {9, 0.55, "Jupiter is ", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    fDialogEvents.clear();
    TPlanetSelection target(c.body);
    AddToDialog("the event", kStart + c.at, kStart + c.at, kStart + c.at + 0.05, kEventAppulse, &target);
    ASSERT_NE(Open(), nullptr);
    auto* button = dynamic_cast<LControl*>(Pane(TInterestingDialog::kLocalViewPane));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsEnabledSelf());
    button->SimulateHotSpotClick(1);
    EXPECT_DOUBLE_EQ(View().jd, kStart + c.at);
    const std::string went = ToStdString(LStr255(Pane(TInterestingDialog::kWentPane)->GetDescriptor(Str255{})));
    EXPECT_EQ(went.rfind("Now showing the event, ", 0), 0u) << went;
    EXPECT_NE(went.find(std::string(c.where)), std::string::npos) << went;
    EXPECT_NE(went.find("above the horizon, azimuth"), std::string::npos) << went;
    EXPECT_EQ(went.find("The Sun is up.") != std::string::npos, c.daylight) << went;
    delete fDialog;
    fDialog = nullptr;
  }
}

TEST_F(InterestingDialog, ASkyWindowOpensItOnlyWithThePreferenceOnAtTheFirstWindowWithAnEventsTab) {
  struct Case {
    bool preference;
    SInt32 documents;
    bool eventsTab;
    bool opens;
  };
  const Case cases[] = {
      {true, 0, true, true},  {true, 1, true, true},   {true, 2, true, false},
      {false, 1, true, false}, {true, 1, false, false}, {false, 2, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TInterestingDialog::OpensAtStart(c.preference, c.documents, c.eventsTab), c.opens)
        << c.preference << " " << c.documents << " " << c.eventsTab;
  // A sky view without side panels (the fixture's) has no events tab; nor has none.
  EXPECT_FALSE(TInterestingDialog::HasEventsTab(fScene));
  EXPECT_FALSE(TInterestingDialog::ShouldOpenAtStart(fScene));
  EXPECT_FALSE(TInterestingDialog::ShouldOpenAtStart(nullptr));
}

}  // namespace
}  // namespace eventspaneltest
