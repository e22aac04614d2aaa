// One click on a coordinate guide's row in the options tree (the equatorial grid, inside its
// open container, with the advanced features): the change through the situation with undo,
// the copy back into the layer's set with its 13000, the row's update, and the tree drawn
// again off screen (BM_GuideRowClickAndRedraw); and the click alone
// (BM_GuideRowClickWithoutDrawing). Built, not run by CTest.

#include <benchmark/benchmark.h>

#include <memory>

#include "document/TAgent.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "layers/TLHList.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TLocalLH.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "render/TPaneDrawerHooks.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TGroupItem.h"
#include "options/TGuideGroupItem.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"
#include "options/URegistrarOptions.h"

namespace {

class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

struct GuidesSky {
  GuidesSky() {
    TOpenGLDrawer::SetHooks(&hooks);
    LWindow::sMakeSystemWindows = false;
    TAgent::SetClock([] { return 1000.0; });
    TProduct::SetProduct(new AdvancedEdition);
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    registry.AddLayerHandler(new TLocalLH);
    registry.AddLayerHandler(new TEquatorialLH);
    registry.AddLayerHandler(new TGalacticLH);
    registry.AddLayerHandler(new TExtragalacticLH);
    registry.AddLayerHandler(new TEclipticLH);
    RegisterOptionsTreeClasses();
    situation = std::make_unique<TSituation>();
    window = new LWindow(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(400, 800, false);
    content = new TOpenGLView;
    content->PutInside(window);
    content->ResizeFrameTo(400, 800, false);
    window->Show();
    window->Select();
    SPaneInfo info;
    info.width = 400;
    info.height = 800;
    info.visible = info.enabled = 1;
    panel = TOptionsPanel::CreateOptionsPanel(info, content, window);
    panel->BuildTree(situation.get());
    TGroupItem* guides = panel->FindGroup(TOptionsPanel::kGuidesGroup);
    guides->SetContainerOpen(true);
    for (UInt32 i = 1; i <= guides->GetNumberOfChildren(); ++i) {
      auto* container = dynamic_cast<TGuideGroupItem*>(guides->GetChild(ArrayIndexT(i)));
      if (container == nullptr || container->GetGroupType() != 6100) continue;
      container->SetContainerOpen(true);
      grid = static_cast<TOptionItem*>(container->GetChild(3));  // 3D, equator, grid, ...
    }
  }
  ~GuidesSky() {
    delete window;
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TProduct::SetProduct(nullptr);
    TAgent::SetClock(nullptr);
    LWindow::sMakeSystemWindows = true;
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // The tree drawn again, as the window's next update does.
  void Draw() {
    TOpenGLDrawer& drawer = content->GetDrawer();
    if (!drawer.OpenGLAvailable()) return;
    drawer.StartDrawing();
    if (drawer.IsDrawing()) {
      content->Draw(nullptr);
      drawer.StopDrawing();
    }
    LView::OutOfFocus(nullptr);
  }

  TPaneDrawerHooks hooks;
  LCarbonApp app;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  LWindow* window = nullptr;
  TOpenGLView* content = nullptr;
  TOptionsPanel* panel = nullptr;
  TOptionItem* grid = nullptr;
};

void BM_GuideRowClickAndRedraw(benchmark::State& state) {
  GuidesSky sky;
  if (sky.grid == nullptr) {
    state.SkipWithError("no equatorial grid row");
    return;
  }
  sky.Draw();  // the context and the textures are made once, before the clock runs
  for (auto _ : state) {
    sky.grid->SetCheckboxValue(TOptionItem::kNameColumn, !sky.grid->GetOptionOn());
    sky.Draw();
  }
  state.counters["drawn"] = sky.content->GetDrawer().OpenGLAvailable() ? 1.0 : 0.0;
}
BENCHMARK(BM_GuideRowClickAndRedraw)->Unit(benchmark::kMicrosecond);

void BM_GuideRowClickWithoutDrawing(benchmark::State& state) {
  GuidesSky sky;
  if (sky.grid == nullptr) {
    state.SkipWithError("no equatorial grid row");
    return;
  }
  for (auto _ : state) sky.grid->SetCheckboxValue(TOptionItem::kNameColumn, !sky.grid->GetOptionOn());
}
BENCHMARK(BM_GuideRowClickWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
