// The options tree of a sky window with 30 layers: building the tree and opening every group
// and expandable row (BM_BuildOptionsTree), and one click on a layer's check box: the change
// through the situation with undo, the option set's broadcast, and the tree drawn again off
// screen (BM_OneOptionChange). Built, not run by CTest: build/tests/test_options_benchmark.

#include <benchmark/benchmark.h>

#include <memory>

#include "document/TAgent.h"
#include "document/TLabelOptions.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "framework/LCarbonApp.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/stars/TStarOptions.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"
#include "options/URegistrarOptions.h"

namespace {

class BenchLayer : public TLayer {
 public:
  BenchLayer(TSituation* situation, TLayerHandler* handler, TOptions* options) : TLayer(situation, handler) {
    fOptions = options;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

// A layer of a group, with labels on every other one; the star handler's layers carry the
// star option set with its expandable row.
class BenchHandler : public TLayerHandler {
 public:
  BenchHandler(SInt32 id, SInt32 group) : TLayerHandler(id, id), fGroup(group) {
    fName = "Layer ";
    fName.Append(long(id));
  }
  TLayer* CreateNewLayer(TSituation* situation) override {
    TOptions* options = nullptr;
    if (GetHandlerID() == kStarOptionsID) {
      auto* stars = new TStarOptions;
      stars->UseFactoryDefaults();
      options = stars;
    } else {
      options = (GetHandlerID() & 1) != 0 ? new TLabelOptions(fGroup) : new TOptions(fGroup);
      options->SetOptionsID(GetHandlerID(), fName);
      options->SetLayerOnImmediate(true);
    }
    return new BenchLayer(situation, this, options);
  }
  SInt32 fGroup;
};

constexpr SInt32 kGroups[] = {1000, 1500, 2000, 3000, 4000, 4500, 5000, 500};

struct Sky {
  Sky() {
    TOpenGLDrawer::SetHooks(&hooks);
    LWindow::sMakeSystemWindows = false;
    TAgent::SetClock([] { return 1000.0; });
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    registry.AddLayerHandler(new BenchHandler(kStarOptionsID, 3000));
    for (SInt32 i = 0; i < 29; ++i) registry.AddLayerHandler(new BenchHandler(6001 + i, kGroups[i % 8]));
    RegisterOptionsTreeClasses();
    situation = std::make_unique<TSituation>();
    window = new LWindow(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(400, 800, false);
    content = new TOpenGLView;
    content->PutInside(window);
    content->ResizeFrameTo(400, 800, false);
    window->Show();
    window->Select();
  }
  ~Sky() {
    delete window;
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TAgent::SetClock(nullptr);
    LWindow::sMakeSystemWindows = true;
    TOpenGLDrawer::SetHooks(nullptr);
  }
  TOptionsPanel* MakePanel() {
    SPaneInfo info;
    info.width = 400;
    info.height = 800;
    info.visible = info.enabled = 1;
    return TOptionsPanel::CreateOptionsPanel(info, content, window);
  }
  static void OpenAll(DataBrowserItemArray* rows) {
    for (ArrayIndexT i = 1; rows != nullptr && i <= ArrayIndexT(rows->GetCount()); ++i) {
      TDataBrowserItem* row = nullptr;
      rows->FetchItemAt(i, row);
      if (row->IsContainer()) row->SetContainerOpen(true);
      OpenAll(row->GetChildren());
    }
  }

  TPaneDrawerHooks hooks;
  LCarbonApp app;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  LWindow* window = nullptr;
  TOpenGLView* content = nullptr;
};

void BM_BuildOptionsTree(benchmark::State& state) {
  Sky sky;
  TOptionsPanel* panel = sky.MakePanel();
  for (auto _ : state) {
    panel->BuildTree(sky.situation.get());
    Sky::OpenAll(&panel->GetBrowser()->GetItems());
    benchmark::DoNotOptimize(panel->GetBrowser()->GetItemCount(3, true));
  }
  state.counters["rows"] = double(panel->GetBrowser()->GetItemCount(3, true));
}
BENCHMARK(BM_BuildOptionsTree)->Unit(benchmark::kMicrosecond);

void BM_OneOptionChange(benchmark::State& state) {
  Sky sky;
  TOptionsPanel* panel = sky.MakePanel();
  panel->BuildTree(sky.situation.get());
  Sky::OpenAll(&panel->GetBrowser()->GetItems());
  TOptionItem* row = dynamic_cast<TOptionItem*>(
      panel->FindGroup(TOptionsPanel::kGuidesGroup)->GetChild(1));
  TOpenGLDrawer& drawer = sky.content->GetDrawer();
  const bool draws = drawer.OpenGLAvailable();
  // The tree drawn again, as the window's next update does.
  const auto draw = [&] {
    if (!draws) return;
    drawer.StartDrawing();
    if (drawer.IsDrawing()) {
      sky.content->Draw(nullptr);
      drawer.StopDrawing();
    }
    LView::OutOfFocus(nullptr);
  };
  draw();  // the context and the textures are made once, before the clock runs
  for (auto _ : state) {
    // The click on the check box, as the browser hands it to the row.
    row->SetCheckboxValue(TOptionItem::kNameColumn, !row->GetOptionOn());
    draw();
  }
  state.counters["drawn"] = draws ? 1.0 : 0.0;
}
BENCHMARK(BM_OneOptionChange)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same click without the drawing: the change, its undo record and the broadcast alone.
void BM_OneOptionChangeWithoutDrawing(benchmark::State& state) {
  Sky sky;
  TOptionsPanel* panel = sky.MakePanel();
  panel->BuildTree(sky.situation.get());
  Sky::OpenAll(&panel->GetBrowser()->GetItems());
  TOptionItem* row = dynamic_cast<TOptionItem*>(panel->FindGroup(TOptionsPanel::kGuidesGroup)->GetChild(1));
  for (auto _ : state) row->SetCheckboxValue(TOptionItem::kNameColumn, !row->GetOptionOn());
}
BENCHMARK(BM_OneOptionChangeWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
