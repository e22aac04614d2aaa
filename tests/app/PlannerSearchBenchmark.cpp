// The planner's search, as the planner window runs it on its own situation: every name of
// one database (argument 0: its place in the database menu, 0 every database), without and
// with the night's window of 21:00 to 01:00 above 30 degrees (argument 1). Counters: the
// rows listed (at most about 200: the search stops there) and the layer searches asked.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "NightSkyProgram.h"
#include "find/TFindPanel.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LMenu.h"
#include "framework/LPopupButton.h"
#include "observing/lists/TNeoPlannerPanel.h"
#include "observing/planner/TMultiFeaturePaneWindow.h"
#include "observing/planner/TPlannerBrowser.h"
#include "observing/planner/TPlannerView.h"
#include "selection/TDatabaseMenuItem.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// The popup's value is a place in its menu, so the command is first turned into its index. A pane
// that is not found, or a popup without a menu, is passed over silently and leaves the criterion
// as it was.
void Choose(TPlannerView* planner, PaneIDT pane, CommandT command) {
  auto* popup = dynamic_cast<LPopupButton*>(planner->FindPaneByID(pane));
  if (popup != nullptr && popup->GetMenu() != nullptr) popup->SetValue(popup->GetMenu()->IndexFromCommand(command));
}

// Looks the slider up from the window, where Choose looks its popups up from the planner view. The
// left value is set before the right one.
void Slide(TPlannerView* planner, PaneIDT pane, double left, double right) {
  if (auto* slider = dynamic_cast<TNeoSlider*>(planner->GetWindow()->FindPaneByID(pane))) {
    slider->SetLeftValue(left, true);
    slider->SetRightValue(right, true);
  }
}

// The window, its binding to the scene's panel and the criteria are set up outside the timed loop,
// so PerformSearch alone is measured.
void BM_PlannerSearch(benchmark::State& state) {
  nightsky::NightSkyProgram& program = nightsky::TheNightSkyProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no data folder or display");
    return;
  }
  const std::vector<TDatabaseMenuItem*>& databases = TFindPanel::GetDatabaseMenuItems();
  const long index = long(state.range(0));
  // An index equal to the number of databases is still valid, since 0 is taken by "every
  // database": with 8 databases, 8 reads databases[7] and 9 is skipped.
  if (index > long(databases.size())) {
    state.SkipWithError("no database at this place of the menu");
    return;
  }
  // The pointer owns the window and the planner is borrowed from it, so both go when the function
  // returns.
  std::unique_ptr<TMultiFeaturePaneWindow> window(TMultiFeaturePaneWindow::Create(TMultiFeaturePaneWindow::kPlannerTab));
  auto* planner = window != nullptr ? dynamic_cast<TPlannerView*>(window->FindPaneByID(TPlannerView::class_ID)) : nullptr;
  if (planner == nullptr) {
    state.SkipWithError("no planner window");
    return;
  }
  planner->SetPlannerPanel(TNeoPlannerPanel::PlannerPanelOf(program.scene));
  const SInt32 database = index == 0 ? TPlannerView::kEveryDatabase : databases[size_t(index - 1)]->fKind;
  state.SetLabel(index == 0 ? "every database" : ToStdString(databases[size_t(index - 1)]->fName));
  Choose(planner, TPlannerView::kDatabasePane, database);
  // The hours and the altitude are chosen in both variants, and the date popup alone brings them
  // into effect. The hours count from the end of the planner's day: -3 is 21:00 and 1 is 01:00.
  const bool windowed = state.range(1) != 0;
  Choose(planner, TPlannerView::kDatePane, windowed ? TPlannerView::kDateOn : TPlannerView::kDateOff);
  Choose(planner, TPlannerView::kVisibilityPane, TPlannerView::kHoursWindow);
  Slide(planner, TPlannerView::kVisibilitySlider, -3.0, 1.0);
  Choose(planner, TPlannerView::kAltitudePane, TPlannerView::kMinimumAltitude);
  Slide(planner, TPlannerView::kAltitudeSlider, 0.0, 30.0);
  for (auto _ : state) planner->PerformSearch();
  // Both counters are read after the loop, so they describe the state that the last search left.
  state.counters["rows"] = double(planner->GetResultsBrowser()->GetItems().GetCount());
  state.counters["layer searches"] = double(planner->fLayersAsked);
}
// Eleven places of the menu, each with and without the window, make 22 runs.
BENCHMARK(BM_PlannerSearch)->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
