// The equipment dialog listing 2,000 telescopes (shipped layout 1005): filling the browser on
// the telescope page, and sorting its rows by each sortable column as a click on the header
// does (each iteration sorts by the column from the name order; the names from the aperture
// order). And the telescope editor (layout 1007) opened on the first of them: one key typed
// into the aperture field until its off-screen window has drawn what the key left pending,
// the five computed fields with it (counters: the times the values were computed for each
// key, the share of keys that left something to draw, and the first whole drawing of the
// window, context and textures made, for comparison). Run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/TTelescopeDialog.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"
#include "foundation/system/TProduct.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/controls/URegistrarUI.h"

namespace {

constexpr int kTelescopes = 2000;

class AdvancedEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return true; }
};

void Prepare() {
  static bool ready = false;
  if (ready) return;
  LWindow::sMakeSystemWindows = false;
  RegisterAllPPClasses();
  RegisterUIClasses();
  URegistrarEquipmentDialogs::RegisterClasses();
  UReanimator::InstallWindowMaker();
  TProduct::SetProduct(new AdvancedEdition);
  TTelescope::sTelescopes.clear();
  // Names, apertures and ratios in a scrambled order, some equal.
  for (int i = 0; i < kTelescopes; ++i) {
    const int k = (i * 7919) % kTelescopes;
    auto scope = std::make_unique<TTelescope>(LStr255(("Scope " + std::to_string(k)).c_str()), 50.0 + (k % 400),
                                              4.0 + (k % 23) * 0.5, k % 3 == 0);
    scope->SetTelescopeType(LStr255(k % 2 ? "Newtonian" : "Refractor"));
    TTelescope::sTelescopes.push_back(std::move(scope));
  }
  ready = true;
}

void FillTelescopePage(benchmark::State& state) {
  Prepare();
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) {
    state.SkipWithError("no dialog from layout 1005");
    return;
  }
  dialog->SetKind(1);
  for (auto _ : state) dialog->AddEquipmentRecords();
  state.counters["rows"] = double(dialog->GetDataBrowser()->GetItems().GetCount());
}
BENCHMARK(FillTelescopePage)->Unit(benchmark::kMillisecond);

void SortTelescopesBy(benchmark::State& state, DataBrowserPropertyID column) {
  Prepare();
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) {
    state.SkipWithError("no dialog from layout 1005");
    return;
  }
  dialog->SetKind(1);
  TDataBrowser* browser = dialog->GetDataBrowser();
  // From another order each time: the name order, or the aperture order for the names.
  const DataBrowserPropertyID from = column == 'Name' ? DataBrowserPropertyID('Aper') : DataBrowserPropertyID('Name');
  for (auto _ : state) {
    state.PauseTiming();
    browser->SetSortColumn(from);
    state.ResumeTiming();
    browser->SetSortColumn(column);
  }
}
BENCHMARK_CAPTURE(SortTelescopesBy, Name, DataBrowserPropertyID('Name'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, Aper, DataBrowserPropertyID('Aper'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, FocR, DataBrowserPropertyID('FocR'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, FocL, DataBrowserPropertyID('FocL'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, TTyp, DataBrowserPropertyID('TTyp'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, Moun, DataBrowserPropertyID('Moun'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, Dawe, DataBrowserPropertyID('Dawe'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, MagR, DataBrowserPropertyID('MagR'))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortTelescopesBy, LimM, DataBrowserPropertyID('LimM'))->Unit(benchmark::kMillisecond);

void KeyToRedrawnTelescopeValues(benchmark::State& state) {
  Prepare();
  TEquipmentDialog* dialog = TEquipmentDialog::GetInstance();
  if (dialog == nullptr) {
    state.SkipWithError("no dialog from layout 1005");
    return;
  }
  dialog->SetKind(1);
  dialog->GetDataBrowser()->SelectFirstItem();
  auto* edit = dynamic_cast<LControl*>(dialog->FindPaneByID(TEquipmentDialog::kEditButton));
  // The editor in a window of its own (off screen under SDL_VIDEODRIVER=offscreen), so that
  // its views draw.
  static TPaneDrawerHooks hooks;
  TOpenGLDrawer::SetHooks(&hooks);
  LWindow::sMakeSystemWindows = true;
  if (edit != nullptr) edit->SimulateHotSpotClick(1);
  LWindow::sMakeSystemWindows = false;
  TTelescopeDialog* editor = nullptr;
  for (LWindow* window : LWindow::GetWindowList())
    if (auto* found = dynamic_cast<TTelescopeDialog*>(window)) editor = found;
  auto* field = editor == nullptr ? nullptr : dynamic_cast<LEditText*>(editor->FindPaneByID(TTelescopeDialog::kAperturePane));
  if (field == nullptr) {
    state.SkipWithError("no telescope editor from layout 1007");
    return;
  }
  // For comparison: the whole window drawn once.
  const auto start = std::chrono::steady_clock::now();
  editor->DrawAll();
  state.counters["whole_window_us"] =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  const long before = editor->GetRecomputeCount();
  long keys = 0;
  long drawn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field->SelectAll();
    state.ResumeTiming();
    field->TypeUTF8(keys % 2 ? "8" : "9");
    drawn += editor->HasUpdatePending() ? 1 : 0;
    editor->UpdatePort();
    ++keys;
  }
  state.counters["computed_per_key"] = keys == 0 ? 0.0 : double(editor->GetRecomputeCount() - before) / double(keys);
  // The share of keys that left something to draw (1: every key redrew the window).
  state.counters["redrawn_per_key"] = keys == 0 ? 0.0 : double(drawn) / double(keys);
  delete editor;
  TOpenGLDrawer::SetHooks(nullptr);
}
BENCHMARK(KeyToRedrawnTelescopeValues)->Unit(benchmark::kMicrosecond);

}  // namespace
