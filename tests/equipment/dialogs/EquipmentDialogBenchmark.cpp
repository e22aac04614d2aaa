// The equipment dialog listing 2,000 telescopes (shipped layout 1005): filling the browser on
// the telescope page, and sorting its rows by each sortable column as a click on the header
// does (each iteration sorts by the column from the name order; the names from the aperture
// order).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "equipment/TTelescope.h"
#include "equipment/dialogs/TEquipmentDialog.h"
#include "equipment/dialogs/URegistrarEquipmentDialogs.h"
#include "foundation/system/TProduct.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "render/LWindow.h"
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

}  // namespace
