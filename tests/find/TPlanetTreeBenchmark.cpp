// The find panel's solar-system tree with a crowded solar system: 600 comets and 1,000
// asteroids under the Sun and 979 artificial satellites of the Earth beside the data
// folder's bodies. BM_SolarSystemTree builds the tree (an empty search) and opens the
// comets, asteroids and satellites groups; BM_BodyContextualMenu builds Jupiter's
// contextual menu as the popup helper lays it out from a right click on its row.
// Counters: "rows" (rows in the tree) and "items" (menu items). Needs the data folder
// (target corvantis_data); the window is drawn off screen.

#include <benchmark/benchmark.h>

#include <string>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "find/TFindPanel.h"
#include "find/TPlanetItem.h"
#include "find/TSelectionBrowser.h"
#include "foundation/geometry/QDPoint.h"
#include "framework/LMenu.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TSceneSelectionActions.h"
#include "tests/find/FindSkyFixture.h"

namespace {

constexpr PlanetID kJupiterID = 9;

class CrowdedSky : public findtest::FindSky {
 public:
  void TestBody() override {}
  bool Start() {
    SetUp();
    if (!fReady || fPanel == nullptr) return false;
    TSceneSelectionActions::Install();
    TStaticPlanet* sun = TStaticPlanet::GetRootPlanet();
    TStaticPlanet* earth = TStaticPlanet::FindStaticPlanet(kEarthID);
    for (int i = 0; i < 600; ++i) Add(sun, kCometType, "Comet ", i, 0.0);
    for (int i = 0; i < 1000; ++i) Add(sun, kAsteroidType, "Asteroid ", i, 0.0);
    for (int i = 0; i < 979; ++i) Add(earth, kSatelliteType, "Satellite ", i, 0.0);
    return true;
  }
  void Stop() { TearDown(); }
  // Builds the tree and opens the three crowded groups; the rows in the tree.
  long BuildTree() {
    Search("Mars");
    Search("");
    long rows = 0;
    for (TSelectionItem* top : TopRows()) rows += Open(top);
    return rows;
  }
  TSituation* Situation() { return fSituation; }
  TScene* Scene() { return fScene; }

 private:
  void Add(TStaticPlanet* parent, PlanetType type, const char* stem, int n, double) {
    auto* body = new TStaticPlanet(parent);
    body->SetPlanetType(type);
    const std::string name = stem + std::to_string(n + 1);
    body->SetEnglishName(LStr255(name.c_str()));
    body->SetTranslatedName(LStr255(name.c_str()));
    body->SetParent(parent);
    TDynamicPlanet* parentBody = TPlanetSelection(parent->GetPlanetID()).GetPlanet(fSituation);
    if (parentBody != nullptr) body->CreateDynamic(fSituation)->SetParent(parentBody);
  }
  // Opens the groups of the crowded kinds below the row (and the rows on the way); the rows.
  long Open(TDataBrowserItem* row) {
    long count = 1;
    if (auto* body = dynamic_cast<TPlanetItem*>(row); body != nullptr && !body->IsBodyRow()) {
      const PlanetType kind = body->GetGroupKind();
      if (kind == kCometType || kind == kAsteroidType || kind == kSatelliteType) body->SetContainerOpen(true);
    }
    for (ArrayIndexT i = 1; i <= ArrayIndexT(row->GetNumberOfChildren()); ++i) count += Open(row->GetChild(i));
    return count;
  }
};

void BM_SolarSystemTree(benchmark::State& state) {
  CrowdedSky sky;
  if (!sky.Start()) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  long rows = 0;
  for (auto _ : state) rows = sky.BuildTree();
  state.counters["rows"] = double(rows);
  sky.Stop();
}
BENCHMARK(BM_SolarSystemTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BodyContextualMenu(benchmark::State& state) {
  CrowdedSky sky;
  if (!sky.Start()) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  sky.BuildTree();
  TPlanetSelection jupiter(kJupiterID);
  long items = 0;
  for (auto _ : state) {
    TContextPopupHelper helper(0, 1, QDPoint(10, 10), sky.Scene(), 1, &jupiter, nullptr);
    LMenu menu(1, static_cast<ConstStringPtr>(LStr255("menu")));
    helper.BuildPopup(&menu);
    items = menu.CountItems();
  }
  state.counters["items"] = double(items);
  sky.Stop();
}
BENCHMARK(BM_BodyContextualMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

