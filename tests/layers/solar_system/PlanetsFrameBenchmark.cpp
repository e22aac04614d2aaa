// Frame timers of the planets layer over the built data folder's planet files (every
// built-in body), with every orbit shown: a frame in which nothing moved, and frames one
// minute apart; and a frame of the data folder's catalogues of small bodies (600 comets,
// asteroids and satellites each, the handler's limits) with the two missions' whole
// trajectories shown. A whole-sky scene stands for the sky view; without an OpenGL drawer the
// dots and lines are not rasterised, so the timers measure the calculation, the draw list,
// the labels and the orbit rings. Skipped without the data folder.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "render/TSkyDrawingServices.h"
#include "tests/support/BuildFolders.h"
#include "time/TFlowingTime.h"

namespace {

// The whole sky in a 2000 x 1000 window: longitude across, latitude up.
class WholeSky : public TPlanetScene, public TOrbitView {
 public:
  // The situation is only borrowed and has to outlive this scene.
  explicit WholeSky(TSituation* situation) : fSituation(TPlanetSituation::From(situation)) {}
  TPlanetSituation* GetPlanetSituation() override { return fSituation; }
  // 318 is just under 2000 / 2π, so the full turn of longitude takes about 1998 pixels and the
  // half turn of latitude about 999; both fit the window. Map uses the same scale and the two must
  // change together.
  double GetPixelsPerRadian() override { return 318.0; }
  double GetPixelPrecision() override { return 1.0 / 318.0; }
  // Sky::Frame raises this number after each frame, so the layer can tell a new frame from a
  // repeated one.
  SInt32 GetFrameStamp() override { return fFrame; }
  QDRect GetViewRect() override { return QDRect{0, 0, 1000, 2000}; }
  bool CoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    return Map(d, out);
  }
  // Offsets are counted from the window's middle, (1000, 500). When Map fails, out holds no usable
  // position and only visible tells so.
  void CoordSphere2CentreOffset(CoordinateSystemEnum, TCartesian const& d, FPoint& out, bool& visible) override {
    visible = Map(d, out);
    out.h -= 1000.0f;
    out.v -= 500.0f;
  }
  SInt32 GetDefaultLimitingMagnitude() override { return 650; }
  double GetSkyRadiusPixels() override { return 1000.0; }
  FRect GetExtent() override { return FRect(0.0f, 0.0f, 1000.0f, 2000.0f); }
  bool CoordSphere2Window(TCartesian const& d, FPoint& out) override { return Map(d, out); }
  // The x axis is the direction that Map puts at the middle of the window.
  void GetViewCentre(TCartesian& out) override { out = TCartesian(1.0, 0.0, 0.0); }

  // Only z needs dividing by the length, as atan2 does not depend on scale. The direction (0, 1,
  // 0) lands near (1499.5, 500) and the pole (0, 0, 1) near v = 0.5.
  static bool Map(TCartesian const& d, FPoint& out) {
    const double length = d.GetLength();
    // Written as a negation so that a NaN length is refused along with zero.
    if (!(length > 0.0)) return false;
    out.h = static_cast<float>(1000.0 + 318.0 * std::atan2(d.y, d.x));
    out.v = static_cast<float>(500.0 - 318.0 * std::asin(d.z / length));
    return true;
  }
  TPlanetSituation* fSituation;
  SInt32 fFrame = 1;
};

// Registers itself for both service roles on construction and clears both on destruction, so one
// instance at a time may exist, and it must go before the sky it points to.
class Services : public TSkyDrawingServices, public TLabelServices {
 public:
  explicit Services(WholeSky* sky) : fSky(sky) {
    TSkyDrawingServices::Set(this);
    TLabelServices::Set(this);
  }
  ~Services() override {
    TSkyDrawingServices::Set(nullptr);
    TLabelServices::Set(nullptr);
  }
  TPlanetScene* GetPlanetScene(TScene*) override { return fSky; }
  // Asking for new lists every time keeps the label work in each measured frame.
  bool NeedNewNameLists(TScene*) override { return true; }
  // The list is taken over here and deleted at once, since nothing draws the labels; returning
  // true reports it as accepted.
  bool HandOverNameList(TScene*, TNameList* list, double) override {
    delete list;
    return true;
  }
  WholeSky* fSky;
};

// Owns the whole setting of one benchmark, including the global registrations, which the
// destructor takes back. It is also destroyed after a failed Open, so the destructor has to cope
// with members that were never set.
class Sky {
 public:
  bool Open(bool everyOrbit = true) {
    const std::string folder = testsupport::BuiltDataFolder();
    // Tested before any global state is touched, so a missing data folder leaves nothing changed.
    if (!std::filesystem::exists(folder + "/Planets.ssd")) return false;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    // Set after the reset, which would otherwise drop it, and before the registry is initialized.
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    fRegistry = std::make_unique<TLHList>();
    fRegistry->Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(fRegistry.get());
    TSituation::SetupToolboxStatics();
    // A global raw pointer that the destructor deletes and clears.
    gOptions = new UOptions(fRegistry.get());
    fSituation = std::make_unique<TSituation>();
    fSituation->GetTime()->SetJulianDate(2460000.5);
    // The layer belongs to the situation; this pointer is not deleted here and ends with it.
    fLayer = dynamic_cast<TPlanetLayer*>(fSituation->GetPlanetLayer());
    if (fLayer == nullptr || fSituation->GetRootPlanet() == nullptr) return false;
    fSky = std::make_unique<WholeSky>(fSituation.get());
    fServices = std::make_unique<Services>(fSky.get());
    fLayer->SetOrbitView(fSky.get());
    fLayer->GetPlanetOptions()->SetLabelsOnImmediate(true);
    if (everyOrbit) fSituation->GetRootPlanet()->SetOrbitImmediate(true, true, kAnyPlanetType);
    return true;
  }
  ~Sky() {
    // Users go before what they use: the services point to the sky, the sky to the situation, and
    // the situation was built while the options and the registry were in place.
    fServices.reset();
    fSky.reset();
    fSituation.reset();
    delete gOptions;
    gOptions = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    fRegistry.reset();
    TLayerHandlerFactories::Reset();
  }
  // One frame as the program would run it: calculate, then draw. The entries are counted in
  // between, from the list the calculation left, with 0 when there is none.
  void Frame() {
    fLayer->CalculateLayer(nullptr, QDRect{0, 0, 1000, 2000}, 0);
    fEntries = fLayer->GetDrawList() != nullptr ? fLayer->GetDrawList()->Entries().size() : 0;
    fLayer->DrawLayer(nullptr, VRect{}, 0);
    ++fSky->fFrame;
  }

  std::unique_ptr<TLHList> fRegistry;
  std::unique_ptr<TSituation> fSituation;
  TPlanetLayer* fLayer = nullptr;
  std::unique_ptr<WholeSky> fSky;
  std::unique_ptr<Services> fServices;
  std::size_t fEntries = 0;
};

// Takes the updates as a difference, because the position counter is static and runs on across
// benchmarks. Zero frames give 0.0 instead of a division by zero.
void Report(benchmark::State& state, Sky& sky, long updates, long frames) {
  state.counters["bodies"] = static_cast<double>(sky.fEntries);
  state.counters["orbit_points"] = sky.fLayer->GetOrbitPointsMade();
  state.counters["updates_per_frame"] = frames > 0 ? static_cast<double>(updates) / frames : 0.0;
}

void BM_PlanetsFrameNothingMoved(benchmark::State& state) {
  Sky sky;
  if (!sky.Open()) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  // The first frame calculates everything from nothing, so it runs before the counter is read and
  // outside the timed loop.
  sky.Frame();
  const long before = TDynamicPlanet::sPositionUpdates;
  long frames = 0;
  for (auto _ : state) {
    sky.Frame();
    ++frames;
  }
  Report(state, sky, TDynamicPlanet::sPositionUpdates - before, frames);
}
BENCHMARK(BM_PlanetsFrameNothingMoved)->Unit(benchmark::kMillisecond);

void BM_PlanetsFrameOneMinuteApart(benchmark::State& state) {
  Sky sky;
  if (!sky.Open()) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  double jd = 2460000.5;
  const long before = TDynamicPlanet::sPositionUpdates;
  long frames = 0;
  for (auto _ : state) {
    // A day has 1440 minutes. A double near 2460000 resolves about 40 microseconds of time, so the
    // repeated addition stays close to whole minutes.
    jd += 1.0 / 1440.0;
    sky.fSituation->GetTime()->SetJulianDate(jd);
    sky.Frame();
    ++frames;
  }
  Report(state, sky, TDynamicPlanet::sPositionUpdates - before, frames);
}
BENCHMARK(BM_PlanetsFrameOneMinuteApart)->Unit(benchmark::kMillisecond);

void BM_SmallBodiesFrameWithTwoTrajectories(benchmark::State& state) {
  Sky sky;
  // Opened without the orbits of all bodies, so that the only ones switched on here are the two
  // missions'.
  if (!sky.Open(false)) {
    state.SkipWithError("the data folder is not built");
    return;
  }
  // The missions' orbits, every segment switched on, the whole trajectory shown.
  int missions = 0;
  for (const char* name : {"Tesla Roadster", "ISS track of 2018 January 20"}) {
    auto* mission = dynamic_cast<TDynamicXYZPlanet*>(
        sky.fSituation->GetRootPlanet()->FindByNameAndType(LStr255(name), kSpaceMissionType));
    if (mission == nullptr) continue;
    ++missions;
    mission->SetOrbitImmediate(true, false, kAnyPlanetType);
    // Segments are numbered from 1 up to and including their count.
    for (std::uint32_t k = 1; k <= mission->GetNumberOfOrbitSegments(); ++k) mission->SetOrbitSegmentDrawState(k, 1);
  }
  // With only one mission the time would not be comparable, so the run is given up.
  if (missions < 2) {
    state.SkipWithError("the data folder holds no missions");
    return;
  }
  // About 22:05 on 2018 January 20, the day in the track's name. It is set once, so all iterations
  // draw the same instant.
  sky.fSituation->GetTime()->SetJulianDate(2458139.42);  // the ISS's revolutions
  for (auto _ : state) sky.Frame();
  state.counters["bodies"] = static_cast<double>(sky.fEntries);
}
BENCHMARK(BM_SmallBodiesFrameWithTwoTrajectories)->Unit(benchmark::kMillisecond);

}  // namespace
