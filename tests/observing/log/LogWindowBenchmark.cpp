// Opening the observing-log window of an object with 500 entries: the window made from its
// shipped layout, the entry list filled from the enclosure database, the window drawn once,
// then closed. A second figure shows one entry after another in the open window (each
// change saves the shown entry first, then reads the next one's file and fills the panels
// and the equipment tree). Every entry has its file, with two telescopes and three eyepieces
// under each. Run under SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb): without
// a window system the window is made and filled but not drawn ("drawn" counter 0).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "document/UOptions.h"
#include "equipment/TEquipment.h"
#include "equipment/TEquipmentLists.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogBrowsers.h"
#include "observing/log/TLogView.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/observing/log/LogBenchmarkSetting.h"
#include "tests/support/ScopedFolders.h"
#include "ui/browser/URegistrarBrowser.h"
#include "ui/controls/URegistrarUI.h"

namespace {

constexpr double kFirstDate = 2460676.5;  // 2025 January 1
constexpr int kEntries = 500;

struct LogOfFiveHundred : logbench::Setting {
  LogOfFiveHundred() : folders("log-window-benchmark") {
    TProduct::SetProduct(nullptr);
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    enclosuretest::KeyedSelection::RegisterKeyed();
    std::vector<std::unique_ptr<TEquipment>> scopes, eyepieces;
    for (const char* name : {"Refractor", "Dobsonian"}) {
      scopes.push_back(EquipmentLists::CreateDefaultItem(1));
      scopes.back()->SetName(LStr255(name));
    }
    for (const char* name : {"32 mm", "25 mm", "9 mm"}) {
      eyepieces.push_back(EquipmentLists::CreateDefaultItem(2));
      eyepieces.back()->SetName(LStr255(name));
    }
    // The program's lists stay for its run: added once.
    if (EquipmentLists::UserList(1).empty()) {
      EquipmentLists::AppendToUserList(1, std::move(scopes));
      EquipmentLists::AppendToUserList(2, std::move(eyepieces));
    }
    plugin = std::make_unique<TDudiPlugin>(nullptr);
    for (int i = 0; i < kEntries; ++i) {
      TLogEnclosure entry(LStr255("Jupiter"), 42, 0, kFirstDate + i * 0.73);
      plugin->AddEnclosureToDatabase(&entry);
      std::unique_ptr<TValueList> list(TLogView::CreateNewLogValueList(&entry, nullptr, &jupiter));
      LFile file;
      entry.GetFile(file, 1);
      TLogView::WriteEntryFile(*list, file);
    }
    RegisterAllPPClasses();
    RegisterUIClasses();
    RegisterDataBrowserClasses();
    TLogView::RegisterClasses();
    UReanimator::InstallWindowMaker();
    InitEventLoop();
    app = std::make_unique<LCarbonApp>();
  }
  ~LogOfFiveHundred() override {
    while (!TLogView::GetLogViewList().empty()) TLogView::GetLogViewList().back()->DoClose();
    app.reset();
    plugin.reset();
    UOptions::ForgetFolders();
  }
  testsupport::ScopedFolders folders;
  enclosuretest::KeyedSelection jupiter{"Jupiter#42"};
  std::unique_ptr<TDudiPlugin> plugin;
  std::unique_ptr<LCarbonApp> app;
};

LogOfFiveHundred& Log() { return logbench::Current<LogOfFiveHundred>(); }

void OpenTheLogWindow(benchmark::State& state) {
  LogOfFiveHundred& log = Log();
  bool drawn = false;
  UInt32 rows = 0;
  for (auto _ : state) {
    TLogView* window = TLogView::ShowLogWindowForSelection(&log.jupiter);
    if (window == nullptr) {
      state.SkipWithError("the log window's layout could not be made");
      return;
    }
    drawn = window->GetWindowContext() != nullptr;
    if (drawn) window->DrawAll();
    state.PauseTiming();
    rows = window->GetEntriesBrowser()->GetItems().GetCount();
    window->DoClose();
    state.ResumeTiming();
  }
  state.counters["rows"] = double(rows);
  state.counters["drawn"] = drawn ? 1.0 : 0.0;
}
BENCHMARK(OpenTheLogWindow)->Unit(benchmark::kMillisecond);

void ShowOneEntryAfterAnother(benchmark::State& state) {
  LogOfFiveHundred& log = Log();
  TLogView* window = TLogView::ShowLogWindowForSelection(&log.jupiter);
  if (window == nullptr || window->GetEntriesBrowser() == nullptr) {
    state.SkipWithError("the log window's layout could not be made");
    return;
  }
  auto& items = window->GetEntriesBrowser()->GetItems();
  ArrayIndexT next = 1;
  for (auto _ : state) {
    TDataBrowserItem* row = nullptr;
    items.FetchItemAt(next, row);
    auto* item = dynamic_cast<TLogEnclosureItem*>(row);
    if (item == nullptr) {
      state.SkipWithError("no entry row");
      break;
    }
    window->GetEntriesBrowser()->SelectItem(item);
    benchmark::DoNotOptimize(window->GetValueList());
    next = next % ArrayIndexT(items.GetCount()) + 1;
  }
  window->DoClose();
}
BENCHMARK(ShowOneEntryAfterAnother)->Unit(benchmark::kMillisecond);

}  // namespace
