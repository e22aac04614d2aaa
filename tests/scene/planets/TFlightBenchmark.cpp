// A frame timer of a flight from the Earth's surface to the Moon's in a 1024 x 768 sky view
// over the built data folder's planet files: every frame of the flight (climb, space trip
// and descent) is a whole frame of the pipeline, drawn into the view's frame buffer, with
// the flight's step in the scene's pre-draw step. The flight advances by a fixed 1/30 s a
// frame, so each run draws the same frames whatever the machine's speed. Counters: "p50_ms"
// and "p99_ms" (the frame times to read), "max_ms" and "frames". Needs the data folder
// (target corvantis_data).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/TFlightSceneServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "location/TPlanetLocation.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/scene/FixedFrameFlights.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;
constexpr double kFrame = 1.0 / 30.0;

struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    const std::string folder = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(folder + "/Planets.ssd")) return;
    setenv("CORVANTIS_DATA", folder.c_str(), 1);
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
    TFileFinder::Init();
    TLayerHandlerFactories::Reset();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
    registry.Initialize(nullptr, nullptr);
    TLHList::SetApplicationRegistry(&registry);
    gOptions = new UOptions(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    situation->GetTime()->SetJulianDate(2460388.75);
    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kWidth, kHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.3, 1.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    scene->Show();
    scene->GetProjector()->SetFieldOfView(60.0 * kRadiansPerDegree, 60.0 * kRadiansPerDegree * kHeight / kWidth, false);
    TFlightSceneServices::Set(&services);
  }
  ~Sky() {
    TFlightSceneServices::Set(nullptr);
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  // Greenwich, 46 m up.
  void StandAtGreenwich() {
    auto* location = new TPlanetLocation(kEarthID);
    situation->SetLocation(location, false, false);
    location->SetLatitude(51.4769 * kRadiansPerDegree, false, false);
    location->SetLongitude(-0.0005 * kRadiansPerDegree, false, false, false);
    location->SetElevation(46.0, false);
    scene->Draw(nullptr);
  }

  testsupport::ScratchFolder scratch{"flight-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  // The gaze follows the lock over the drawn frames; only the frame time is fixed.
  struct Services : testsupport::FixedFrameFlights {
    Services() : FixedFrameFlights(kFrame) {}
    bool IsGazeTurning(TScene* scene) override { return TSceneFlightServices::IsGazeTurning(scene); }
    bool IsGazeZoomGoalAttained(TScene* scene) override { return TSceneFlightServices::IsGazeZoomGoalAttained(scene); }
  } services;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;  // owned by the window
};

Sky& TheSky() {
  static Sky sky;
  return sky;
}

void BM_FlightToTheMoonFrameTimes(benchmark::State& state) {
  Sky& sky = TheSky();
  if (sky.scene == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    sky.StandAtGreenwich();
    auto* goal = new TPlanetLocation(kMoonID);
    goal->SetLatitude(10.0 * kRadiansPerDegree, false, false);
    goal->SetLongitude(-20.0 * kRadiansPerDegree, false, false, false);
    goal->SetElevation(3.0, false);
    sky.situation->SetLocation(goal, false, true);
    state.ResumeTiming();
    for (int frame = 0; frame < 20000 && sky.situation->GetGoalLocation() != nullptr; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      sky.scene->Draw(nullptr);
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  auto at = [&](double share) {
    return frames[std::min(frames.size() - 1, std::size_t(share * double(frames.size())))];
  };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = frames.back();
  state.counters["frames"] = double(frames.size()) / double(state.iterations());
}
BENCHMARK(BM_FlightToTheMoonFrameTimes)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
