// Building the Go menu from a stored-views folder of 200 views in 10 sub-folders (20 option
// files each, with a description file ordering and titling them), as the start-up and the
// rebuild command do; each iteration removes the previous build's items first. Counter:
// "items" of the menu and its submenus.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "document_dialogs/TGoMenu.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LMenu.h"
#include "tests/support/ScopedFolders.h"

namespace {

constexpr int kFolders = 10;
constexpr int kViewsPerFolder = 20;

void BM_BuildGoMenuOf200Views(benchmark::State& state) {
  testsupport::ScopedFolders folders("go-menu-benchmark");
  if (!UOptions::CacheFolders()) {
    state.SkipWithError("no data folder");
    return;
  }
  const std::string root = folders.PreferencesPath("Stored Views");
  for (int f = 0; f < kFolders; ++f) {
    const std::string folder = root + "/" + std::to_string(f) + "_Group " + std::to_string(f);
    std::filesystem::create_directories(folder);
    TValueList description(1, 2);
    for (int v = 0; v < kViewsPerFolder; ++v) {
      const std::string name = std::to_string(v) + "_View " + std::to_string(v) + " (stored).xopt";
      folders.Write(folder + "/" + name, "");
      description.SetInt32(LStr255((name + "_Order").c_str()), kViewsPerFolder - v, false);
      description.Set(LStr255((name + "_Title").c_str()), "Title " + std::to_string(v), false);
    }
    description.WriteToFile(LFile(folder + "/Description.txt"));
  }
  LFile folder(root);
  TGoMenu menu;
  LMenu go(150, LStr255("Go"));
  int items = 0;
  for (auto _ : state) {
    menu.RemoveDynamicGoMenuItems(&go);
    menu.DoBuildGoMenu(&go, folder);
    items = go.CountItems();
    for (SInt16 i = 1; i <= go.CountItems(); ++i)
      if (const LMenu* sub = go.GetItemSubmenu(i)) items += sub->CountItems();
  }
  state.counters["items"] = items;
  UOptions::ForgetFolders();
}
BENCHMARK(BM_BuildGoMenuOf200Views)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
