// The outline browser filtering the Moon's surface features: every feature of the built data
// folder (some 9,000, most of them satellite craters) listed in the surface-features panel of
// the Moon's location-markers window, opened by the Moon's command in a new document's sky
// window; then, as the user types, the rows rebuilt for one, two and three letters of a
// name, and for one type. Counter "rows": the rows listed after the last filter. Needs the
// data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NightSkyProgram.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "body_overlays/TSFOBrowser.h"
#include "body_overlays/TSFOutlinesView.h"
#include "bodies/PlanetTypes.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"

namespace {

namespace fs = std::filesystem;

struct Program {
  Program() {
    for (const char* file : {"Planets.ssd", "Stars.cvdata", "Locations/Moon.txt"})
      if (!folders.TakeBuiltDataFile(file)) return;
    std::error_code ec;
    for (const auto& type : fs::directory_iterator(built / "Surface Features" / "Moon", ec))
      for (const auto& file : fs::directory_iterator(type.path(), ec))
        folders.TakeBuiltDataFile("Surface Features/Moon/" + type.path().filename().string() + "/" +
                                  file.path().filename().string());
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, false);
    if (document == nullptr || document->GetScene() == nullptr) return;
    const std::vector<LWindow*> before = LWindow::GetWindowList();
    TPlanetSelection(kMoonID).DoLocationMarkersDialog(document->GetScene());
    for (LWindow* window : LWindow::GetWindowList())
      if (std::find(before.begin(), before.end(), window) == before.end())
        view = dynamic_cast<TSFOutlinesView*>(window->FindPaneByID('SFvi'));
    if (view == nullptr) return;
    // Only some features, by name: the filter the user types into.
    if (auto* some = dynamic_cast<LControl*>(view->FindPaneByID(TSFOutlinesView::kShowSomePane))) some->SetValue(1);
  }
  // The build's data folder, taken before the scratch folders take its variable's place.
  fs::path built = testsupport::BuiltDataFolder();
  testsupport::ScopedFolders folders{"outline-browser-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  TSFOutlinesView* view = nullptr;
};

Program& TheProgram() {
  static Program program;
  return program;
}

// The rows again for the text typed so far, as the name field's change makes them.
void BM_FilterTheMoonsFeaturesByName(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.view == nullptr) {
    state.SkipWithError("no Moon features window (build corvantis_data)");
    return;
  }
  auto* field = dynamic_cast<LEditText*>(program.view->FindPaneByID(TSFOutlinesView::kCriteriaPane));
  const std::string typed = std::string("Cop").substr(0, std::size_t(state.range(0)));
  for (auto _ : state) {
    field->SetText(typed);
    field->BroadcastMessage(TMessage(TSFOutlinesView::kCriteriaPane));
  }
  state.counters["rows"] = double(program.view->GetBrowser()->GetItems().GetCount());
}
BENCHMARK(BM_FilterTheMoonsFeaturesByName)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The rows of one type, chosen in the type pop-up.
void BM_FilterTheMoonsFeaturesByType(benchmark::State& state) {
  Program& program = TheProgram();
  if (program.view == nullptr) {
    state.SkipWithError("no Moon features window (build corvantis_data)");
    return;
  }
  auto* by = dynamic_cast<LPopupButton*>(program.view->FindPaneByID(TSFOutlinesView::kFilterPane));
  auto* types = dynamic_cast<LPopupButton*>(program.view->FindPaneByID(TSFOutlinesView::kTypePane));
  by->SetValue(2);
  for (auto _ : state) {
    types->SetValue(types->GetValue() == 1 ? 2 : 1);
  }
  state.counters["rows"] = double(program.view->GetBrowser()->GetItems().GetCount());
  by->SetValue(1);
}
BENCHMARK(BM_FilterTheMoonsFeaturesByType)->Unit(benchmark::kMillisecond);

}  // namespace
