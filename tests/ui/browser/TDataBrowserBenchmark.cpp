// How the data browser copes with 10,000 rows three levels deep (100 groups of 10 subgroups of
// 10 rows, every container open): inserting them sorted, updating one column, scrolling from
// top to bottom with the wheel, drawing one full frame off screen, and the frames drawn while
// a row is dragged across the browser with its drop highlight.
// Built, not run by CTest: build/tests/test_ui_browser_benchmark.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "framework/LCarbonApp.h"
#include "framework/LDragTask.h"
#include "framework/LScrollerView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserItemComparator.h"

namespace {

constexpr DataBrowserPropertyID kName = 'name', kValue = 'valu';

class Row : public TDataBrowserItem {
 public:
  Row(std::string name, bool container, int value)
      : TDataBrowserItem(true), fName(std::move(name)), fContainer(container), fValue(value) {}
  bool IsContainer() const override { return fContainer; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&, SInt16&) override {
    if (column == kName) text = fName.c_str();
    else if (column == kValue) text = LStr255(long(fValue));
    else return kNotSupported;
    return kSupplied;
  }
  bool HasChangedSinceLastDraw(DataBrowserPropertyID column) const override { return column == kValue && fChanged; }
  std::string fName;
  bool fContainer;
  int fValue;
  bool fChanged = false;
};

class ByName : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* a, const TDataBrowserItem* b) const override {
    return static_cast<const Row*>(a)->fName.compare(static_cast<const Row*>(b)->fName);
  }
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override {
    return static_cast<const Row*>(row)->fName.compare(
        ToStdString(key));
  }
};

// A window with an OpenGL view, a scroller and a browser of 600 x 400 pixels.
struct Setup {
  Setup() {
    LWindow::sMakeSystemWindows = false;
    app = std::make_unique<LCarbonApp>();
    window = new LWindow(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(640, 480, false);
    content = new TOpenGLView;
    content->PutInside(window);
    content->ResizeFrameTo(640, 480, false);
    SPaneInfo info;
    info.visible = info.enabled = 1;
    info.width = 600;
    info.height = 400;
    scroller = new LScrollerView(info, SViewInfo{});
    scroller->PutInside(content);
    browser = new TDataBrowser(info, SViewInfo{}, LStr255("Bench"), window);
    scroller->InstallView(browser);
    browser->AddColumn(new TColumnInfo(kName, "Name", "Name", 40, 400, 300, true, 0, false, false, true), true);
    browser->AddColumn(new TColumnInfo(kValue, "Value", "Value", 40, 200, 100, true, -1, false, false, true), true);
    browser->SetDisclosureColumn(kName);
    browser->SetComparator(&comparator, false);
    content->Show();
    window->Select();
  }
  ~Setup() {
    delete window;
    app.reset();
  }
  // Inserted one by one into arrays that keep themselves sorted, each container opened after
  // its rows; with defer, under StDataBrowserDeferAdjustment as bulk changes are made (the
  // top-level rows sorted once at the end).
  void Fill(bool defer = true) {
    std::unique_ptr<StDataBrowserDeferAdjustment> guard;
    if (defer) guard = std::make_unique<StDataBrowserDeferAdjustment>(browser);
    char name[32];
    for (int g = 99; g >= 0; --g) {
      std::snprintf(name, sizeof name, "g%03d", g);
      auto* group = new Row(name, true, g);
      browser->InsertItem(group, nullptr);
      for (int s = 9; s >= 0; --s) {
        std::snprintf(name, sizeof name, "g%03d s%d", g, s);
        auto* sub = new Row(name, true, s);
        browser->InsertItem(sub, group);
        for (int r = 9; r >= 0; --r) {
          std::snprintf(name, sizeof name, "g%03d s%d r%d", g, s, r);
          auto* row = new Row(name, false, r);
          browser->InsertItem(row, sub);
          rows.push_back(row);
        }
        sub->SetContainerOpen(true);
      }
      group->SetContainerOpen(true);
    }
  }
  ByName comparator;
  std::unique_ptr<LCarbonApp> app;
  LWindow* window = nullptr;
  TOpenGLView* content = nullptr;
  LScrollerView* scroller = nullptr;
  TDataBrowser* browser = nullptr;
  std::vector<Row*> rows;
};

// Argument 1: under the defer guard; 0: each insertion adjusts the image at once.
void BM_InsertTenThousandRowsSorted(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto setup = std::make_unique<Setup>();
    state.ResumeTiming();
    setup->Fill(state.range(0) != 0);
    benchmark::DoNotOptimize(setup->browser->GetItemCount(3, true));
    state.PauseTiming();
    setup.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 11100);
}
BENCHMARK(BM_InsertTenThousandRowsSorted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_UpdateOneColumn(benchmark::State& state) {
  Setup setup;
  setup.Fill();
  for (std::size_t i = 0; i < setup.rows.size(); i += 7) setup.rows[i]->fChanged = true;
  for (auto _ : state) setup.browser->UpdateColumn(kValue, false);
}
BENCHMARK(BM_UpdateOneColumn)->Unit(benchmark::kMicrosecond);

void BM_WheelFromTopToBottom(benchmark::State& state) {
  Setup setup;
  setup.Fill();
  const Point port{200, 200};
  for (auto _ : state) {
    setup.browser->SetDataBrowserScrollPosition(0, 0);
    SInt32 last = -1;
    while (setup.browser->GetFrameInImage().v != last) {
      last = setup.browser->GetFrameInImage().v;
      setup.window->HandleScrollWheel(port, 0, 1, -1);
    }
  }
}
BENCHMARK(BM_WheelFromTopToBottom)->Unit(benchmark::kMillisecond);

void BM_DrawOneFrame(benchmark::State& state) {
  Setup setup;
  setup.Fill();
  setup.browser->SetDataBrowserScrollPosition(100000, 0);  // half-way down
  for (auto _ : state) setup.window->DrawAll();
}
BENCHMARK(BM_DrawOneFrame)->Unit(benchmark::kMillisecond);

// One step of a row drag half-way down the list: the mouse moves 7 pixels down the browser
// (the drop place and its highlight follow it) and the window draws the frame.
void BM_DragRowDropHighlightFrame(benchmark::State& state) {
  Setup setup;
  setup.Fill();
  setup.browser->fRowsDraggable = true;
  setup.browser->SetDataBrowserScrollPosition(100000, 0);
  EventRecord start{};
  LDragTask drag(start);
  const UInt64 value = UInt64(reinterpret_cast<std::uintptr_t>(setup.rows.front()));
  drag.AddFlavor(1, TDataBrowser::kRowFlavour, &value, sizeof value);
  Rect frame;
  setup.browser->CalcPortFrameRect(frame);
  SInt16 v = frame.top;
  for (auto _ : state) {
    v = SInt16(v + 7);
    if (v >= frame.bottom) v = frame.top;
    Point global{v, SInt16(frame.left + 150)};
    setup.browser->PortToGlobalPoint(global);
    drag.MoveTo(global);
    setup.window->DrawAll();
  }
  drag.Cancel();
}
BENCHMARK(BM_DragRowDropHighlightFrame)->Unit(benchmark::kMillisecond);

}  // namespace
