// planner_demo: the program as it starts (its sky window on the data folder), then, as the
// user would: the sky of Berlin on the evening of 15 January 2026, the planner window opened
// on a new observing list of the planner panel, a search for the galaxies of the deep-sky
// catalogue above 30 degrees between 21:00 and 01:00, and two of them added to the targets.
//   --calendar      the window's calendar tab instead;
//   --quit-after S  quits after S seconds.
// For screenshots under Xvfb.

#include <chrono>
#include <cstdlib>
#include <string>

#include "demos/DemoApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "find/TFindPanel.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "location/TPlanetLocation.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/lists/TObservingListsBrowser.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "selection/TDatabaseMenuItem.h"
#include "time/TFlowingTime.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// Plays a fixed scene in the running program from a periodical task. main reads the options into
// gScript, builds the application and lets Player tick every half second during Run. Player waits
// until the document and its planner panel exist, plays the scene once through Show, and on later
// ticks watches for the quit time. Show sets the planner's filters through Choose, ChooseText and
// Slide before it searches, then takes the targets from the results.
constexpr double kDegree = 0.017453292519943295;
// Julian days begin at noon, so the fraction .3333 is 8 hours after 12:00 UT: 20:00 UT, or 21:00
// in Berlin's winter time.
constexpr double kEvening = 2461056.3333;  // 2026-01-15 20:00 UT

struct Script {
  bool calendar = false;
  double quitAfter = -1.0;
} gScript;

// The clock starts at the first call, which is why main calls this once and drops the result
// before the application is built.
double Seconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A pop-up's value is the position of its item, so the command is turned into an index first. A
// pane that is absent, of another class or without a menu is passed over silently.
void Choose(TPlannerView* planner, PaneIDT pane, CommandT command) {
  auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane));
  if (popup != nullptr && popup->GetMenu() != nullptr) popup->SetValue(popup->GetMenu()->IndexFromCommand(command));
}

void ChooseText(TPlannerView* planner, PaneIDT pane, const char* part) {
  auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane));
  if (popup == nullptr || popup->GetMenu() == nullptr) return;
  // Menu items count from 1. The first item containing the text wins, and the match is
  // case-sensitive.
  for (SInt16 i = 1; i <= popup->GetMenu()->CountItems(); ++i)
    if (popup->GetMenu()->GetItemText(i).find(part) != std::string::npos) {
      popup->SetValue(i);
      return;
    }
}

void Slide(TPlannerView* planner, PaneIDT pane, double left, double right) {
  if (auto* slider = dynamic_cast<TNeoSlider*>(planner->GetWindow()->FindPaneByID(pane))) {
    slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
  }
}

class Player : public LPeriodical {
 public:
  Player() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    if (!fDone) {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
      TNeoPlannerPanel* panel = TNeoPlannerPanel::PlannerPanelOf(document->GetScene());
      if (panel == nullptr || panel->fObservingListsBrowser == nullptr) return;
      // Set before Show runs, so the scene is played once even when Show gives up early or a tick
      // arrives while it works.
      fDone = true;
      Show(document, panel);
      return;
    }
    // Reached only on ticks after the scene, so a short limit such as 1 second can't cut the
    // set-up off.
    if (gScript.quitAfter >= 0 && Seconds() >= gScript.quitAfter) {
      StopRepeating();
      // Runs over a copy, since closing a window may take it out of the list being walked.
      for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
        if (auto* planner = dynamic_cast<TMultiFeaturePaneWindow*>(window)) planner->DoClose();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
  }

 private:
  void Show(TCorvantisDoc* document, TNeoPlannerPanel* panel) {
    TSituation* situation = document->GetSituation();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDirect(kEvening, true);
    auto* berlin = new TPlanetLocation(4);
    // Angles go in as radians: 52.52 degrees becomes about 0.9166.
    berlin->SetLatitude(52.52 * kDegree, true, false);
    berlin->SetLongitude(13.405 * kDegree, false, true, false);
    berlin->SetTimeZoneSeconds(3600);
    berlin->SetTimeZoneName("Europe/Berlin");
    situation->SetLocation(berlin, false, false);
    document->GetWindow()->DoSetBounds(Rect{30, 0, 790, 1270}, true);
    // A new observing list opens in the planner at once.
    panel->fObservingListsBrowser->CreateNewObservingList(nullptr);
    TMultiFeaturePaneWindow* window = nullptr;
    // There is no break: with several planner windows open, the last in the list is used.
    for (LWindow* open : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<TMultiFeaturePaneWindow*>(open)) window = found;
    if (window == nullptr) return;
    window->DoSetPosition(Point{60, 420});
    auto* planner = dynamic_cast<TPlannerView*>(window->FindPaneByID(TPlannerView::class_ID));
    if (planner == nullptr) return;
    for (TDatabaseMenuItem* item : TFindPanel::GetDatabaseMenuItems())
      if (ToStdString(item->fName).find("Deep") != std::string::npos) Choose(planner, TPlannerView::kDatabasePane, item->fKind);
    ChooseText(planner, TPlannerView::kTypePane, "Galax");
    Choose(planner, TPlannerView::kDatePane, TPlannerView::kDateOn);
    Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kHoursWindow);
    // Hours counted from midnight: -3 is 21:00 and 1 is 01:00.
    Slide(planner, TPlannerView::kVisibilitySlider, -3.0, 1.0);
    Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
    Slide(planner, TPlannerView::kAltitudeSlider, 0.0, 30.0);
    Choose(planner, TPlannerView::kMagnitudePane, TPlannerView::kMagnitudeRange);
    Slide(planner, TPlannerView::kMagnitudeSlider, -2.0, 10.0);
    planner->PerformSearch();
    DataBrowserItemArray& rows = planner->GetResultsBrowser()->GetItems();
    // Rows count from 1, and the second test covers short results: one hit adds one target, none
    // adds none.
    for (ArrayIndexT i = 1; i <= 2 && i <= ArrayIndexT(rows.GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows.FetchItemAt(i, row);
      planner->AddResultToTargets(dynamic_cast<TResultsListItem*>(row));
    }
    if (gScript.calendar) {
      if (auto* tabs = dynamic_cast<LControl*>(window->FindPaneByID(TMultiFeaturePaneWindow::kTabsPane)))
        tabs->SetValue(TMultiFeaturePaneWindow::kCalendarTab);
    }
    window->Select();
  }

  bool fDone = false;
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--calendar") gScript.calendar = true;
    if (option == "--quit-after" && i + 1 < argc) gScript.quitAfter = std::atof(argv[i + 1]);
  }
  Seconds();
  TXApplication* application = demo_support::MakeDemoApplication();
  Player player;
  player.StartRepeating(0.5);
  application->Run();
  // Needed when the user quits by hand, as only the timed exit stops the player itself; no tick
  // should come once the application is disposed of.
  player.StopRepeating();
  demo_support::DisposeDemoApplication(application);
  return 0;
}
