// The indicator panel rebuilding its rows when the equipment lists change (4551 through the
// indicator handler: the chart's layer makes its equipment indicators again and the panel
// its rows): 10 telescopes, each with 20 eyepieces and 5 cameras, 250 rows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "layers/TLHList.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "tests/support/ScopedFolders.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TIndicatorPanel.h"

namespace {

// Builds one chart with full equipment lists and an indicator panel, then times two ways of
// refilling the panel's rows. Both benchmarks share one World, made by the first of them to call
// TheWorld, and they fetch it before their loops so that its cost is not timed. One sends a
// message through the indicator handler and the other calls the panel directly, so the gap between
// their times is the work outside the panel's own filling.
class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

struct World {
  // The equipment lists, the registry and the handler are filled in before the scene is made, so
  // the panel has its full set of rows before the first timed pass.
  World() {
    UOptions::ForgetFolders();
    std::filesystem::create_directories(fFolders.DataPath(""));
    UOptions::CachePrefsFolder();
    TProduct::SetProduct(new AdvancedEdition);  // owned by TProduct
    LWindow::sMakeSystemWindows = false;
    TLHList::SetApplicationRegistry(&fRegistry);
    TSituation::SetupToolboxStatics();
    for (int t = 1; t <= 10; ++t) {
      LStr255 name("Telescope ");
      name.Append(long(t));
      TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(name, 100.0 + t, 5.0));
    }
    for (int e = 1; e <= 20; ++e) {
      LStr255 name("Eyepiece ");
      name.Append(long(e));
      TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(name, 4.0 + e, 0.9));
    }
    for (int c = 1; c <= 5; ++c) {
      LStr255 name("Camera ");
      name.Append(long(c));
      TCCD::sCCDs.push_back(std::make_unique<TCCD>(name, 10.0 + c, 8.0));
    }
    fRegistry.AddLayerHandler(new TTelradLH);
    fSituation = std::make_unique<TSituation>();
    fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    fWindow->ResizeFrameTo(800, 900, false);
    SPaneInfo pane;
    pane.width = 400;
    pane.height = 300;
    pane.visible = pane.enabled = true;
    auto* scene = new TScene(pane, SViewInfo(), fSituation.get(), 0.0, 0.0, -1.0, -1.0, true);
    scene->PutInside(fWindow.get());
    scene->FinishCreate();
    pane.width = 700;
    pane.height = 580;
    fPanel = new TIndicatorPanel(pane, SViewInfo(), nullptr);
    fPanel->PutInside(fWindow.get());
    fPanel->PlaceInSuperImageAt(0, 310);
    pane.paneID = TIndicatorPanel::kBrowserPaneID;
    // The same pane description serves again: the browser keeps the panel's height of 580 and its
    // visible and enabled flags, and differs in its width and pane ID.
    pane.width = 680;
    auto* browser = new TDataBrowser(pane, SViewInfo(), LStr255("Indicators"), nullptr);
    browser->PutInside(fPanel);
    fWindow->Show();
    // Bound last, when the browser is already inside the panel and there is somewhere to put the
    // rows.
    fPanel->SetScene(scene);
  }
  // Members are built before the constructor's body runs, so the folders exist when the body asks
  // for the data path.
  testsupport::ScopedFolders fFolders{"indicator-panel-bench"};
  TLHList fRegistry;
  std::unique_ptr<TSituation> fSituation;
  std::unique_ptr<LWindow> fWindow;
  TIndicatorPanel* fPanel = nullptr;
};

World& TheWorld() {
  static World* world = new World;  // left standing: the benchmark ends the program
  return *world;
}

// Counts a list's rows and, by recursion, those below them; a null list counts 0. A telescope with
// 25 devices gives 1 + 25 = 26, so the total exceeds the 250 device rows.
UInt32 CountRows(DataBrowserItemArray* rows) {
  UInt32 n = 0;
  for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    n += 1 + CountRows(row->GetChildren());
  }
  return n;
}

void BM_RebuildOnEquipmentChange(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) TTelradLH::sSingleInstance->BroadcastMessage(TMessage(4551));
  // Counted after the loop, so the walk over the rows is not timed.
  state.counters["rows"] = double(CountRows(&world.fPanel->GetBrowser()->GetItems()));
}
BENCHMARK(BM_RebuildOnEquipmentChange)->Unit(benchmark::kMillisecond);

// The panel alone: emptying and filling the browser from the lists as they stand.
void BM_PopulateBrowser(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) world.fPanel->PopulateBrowserFromIndicatorLists();
}
BENCHMARK(BM_PopulateBrowser)->Unit(benchmark::kMillisecond);

}  // namespace
