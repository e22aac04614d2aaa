// A telescope driven from the sky window: the whole program of the default edition with the
// telescope tests' mount (tests/plugins/bundles/TestMount.c) in its plug-ins folder, the
// telescope tab open beside a 1024 x 768 sky view, the mount connected. Each frame is what
// the idle timer and the window give a real mount: the mount's idle tick, its report of
// where it points put in the advanced panel's status rows (as a plug-in reports it), and
// the window drawn (the sky and the panel's rows). Counters: "frames", "frame_ms" (mean),
// "frame_p99_ms" and "frame_max_ms".
//
//   BM_SlewToTheCentre      a slew to the object in the view's centre, from the panel's
//                           button to the mount's arrival 20 idle ticks later
//   BM_ContinuousMotion     the motion button held: the mount moving up at rate 3 for 60
//                           frames, then released (the stop sent)
//   BM_OneMinuteOfFollowing the view following the mount for a minute of the mount's
//                           reports, 10 a second, while it tracks a star across the sky
//
// Needs the data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "NightSkyProgram.h"
#include "app/AlertScript.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LControl.h"
#include "panels/telescope/TAdvancedTelescopePanel.h"
#include "panels/telescope/TScopeMotionControls.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "projection/TProjector.h"
#include "side_panels/TSceneTabs.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestMount.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sidereal rate: the sky turns 2π in 0.99727 days; a tenth of a second of it.
constexpr double kTenthOfASecondOfSky = 2.0 * 3.14159265358979323846 / (86164.0905 * 10.0);

struct MountProgram {
  MountProgram() {
    if (!fs::exists(fs::path(folders.BuiltData()) / "Planets.ssd") ||
        !fs::exists(fs::path(folders.BuiltData()) / "Stars.cvdata"))
      return;
    for (const auto& entry : fs::directory_iterator(folders.BuiltData()))
      folders.TakeBuiltDataFile(entry.path().filename().string());
    // The mount's bundle, approved at start-up by the scripted alert.
    const std::string bundle = plugins.MakeFolder("Plug-ins/Mount");
    chmod(plugins.PathTo("Plug-ins").c_str(), 0755);
    chmod(bundle.c_str(), 0755);
    plugins.Write("Plug-ins/Mount/Info.txt", "type: BNDL\ncreator: xPLG\nexecutable: mount.so\n");
    fs::copy_file(TEST_MOUNT_MOUNT, bundle + "/mount.so");
    UPlugins::sPluginsFolder = plugins.PathTo("Plug-ins");
    // The start-up asks once before the bundle's approval (an alert without texts here).
    InstallAlertScript("ok,ok");
    TCorvantisDoc* document = nightsky::StartWithNewDocument(app, true);
    InstallAlertScript("");
    auto* external = dynamic_cast<TExternalPlugin*>(TPlugin::sTelescopeController);
    if (document == nullptr || document->GetWindow() == nullptr || external == nullptr) return;
    window = document->GetWindow();
    scene = document->GetScene();
    mount = external->GetLibraryPath();
    TFlowingTime* time = document->GetSituation()->GetTime();
    time->SetFlowState(kFlowStopped);
    time->SetJulianDirect(nightsky::kNight, true);
    for (int attempt = 0; attempt < 3; ++attempt) {
      SDimension16 size;
      scene->GetFrameSize(size);
      if (size.width == 1024 && size.height == 768) break;
      window->ResizeWindowBy(SInt16(1024 - size.width), SInt16(768 - size.height));
      RunEventLoopFor(0.05);
    }
    auto* tabs = dynamic_cast<TSceneTabs*>(window->FindPaneByID('TabP'));
    if (tabs == nullptr) return;
    tabs->SetSelectedTabButtonByIndex(tabs->GetTabIndex(LStr255(10132, 5)), false);
    tabs->Expand(false);
    panel = TAdvancedTelescopePanel::FindPanel(scene);
    if (panel == nullptr || !panel->IsVisible()) return;
    Press('Conn');
    RunEventLoopFor(0.2);
  }
  ~MountProgram() { UPlugins::sPluginsFolder.clear(); }

  bool Ready() const {
    return panel != nullptr && testsupport::TestMountState(mount, testsupport::kMountConnected) == 1.0;
  }
  void Press(PaneIDT id) const {
    if (auto* control = dynamic_cast<LControl*>(panel->FindPaneByID(id)); control != nullptr && control->IsEnabled())
      control->SimulateHotSpotClick(1);
  }
  // One frame: the mount's idle tick, its report in the panel's rows, the window drawn.
  double Frame() const {
    const auto start = Clock::now();
    TPlugin::sTelescopeController->SpendTime(EventRecord{});
    panel->SetStatusText(nullptr, nullptr, testsupport::TestMountState(mount, testsupport::kMountRA),
                         testsupport::TestMountState(mount, testsupport::kMountDec));
    scene->RefreshInvalidate();
    window->UpdatePort();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }

  testsupport::ScopedFolders folders{"telescope-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  testsupport::ScratchFolder plugins{"telescope-bench-plug-ins"};
  std::unique_ptr<TXApplication> app;
  LWindow* window = nullptr;
  TScene* scene = nullptr;
  TAdvancedTelescopePanel* panel = nullptr;
  std::string mount;
};

MountProgram& TheProgram() {
  static MountProgram program;
  return program;
}

void Report(benchmark::State& state, std::vector<double>& frames) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  double sum = 0.0;
  for (double ms : frames) sum += ms;
  state.counters["frames"] = double(frames.size()) / double(state.iterations());
  state.counters["frame_ms"] = sum / double(frames.size());
  state.counters["frame_p99_ms"] = frames[std::size_t(std::lround(0.99 * double(frames.size() - 1)))];
  state.counters["frame_max_ms"] = frames.back();
}

bool Skipped(benchmark::State& state, const MountProgram& program) {
  if (program.Ready()) return false;
  state.SkipWithError("no connected mount on the telescope tab (build corvantis_data, run with a GL display)");
  return true;
}

void BM_SlewToTheCentre(benchmark::State& state) {
  MountProgram& program = TheProgram();
  if (Skipped(state, program)) return;
  testsupport::TestMountSetDelay(program.mount, 20);
  std::vector<double> frames;
  bool east = false;
  for (auto _ : state) {
    east = !east;
    program.scene->GetProjector()->SetGazePolar(kLocalCoordinates, TPolar((east ? 90.0 : 180.0) * kRadiansPerDegree, 40.0 * kRadiansPerDegree, 1.0),
                                                false);
    program.Press('Slew');
    do {
      frames.push_back(program.Frame());
    } while (testsupport::TestMountState(program.mount, testsupport::kMountTicksLeft) > 0);
  }
  testsupport::TestMountSetDelay(program.mount, 0);
  Report(state, frames);
}
BENCHMARK(BM_SlewToTheCentre)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_ContinuousMotion(benchmark::State& state) {
  MountProgram& program = TheProgram();
  if (Skipped(state, program)) return;
  program.Press('Cont');
  auto* up = dynamic_cast<TScopeControlButton*>(program.panel->FindPaneByID('MvUp'));
  if (up == nullptr || TTelescopeServices::Get().GetSettings().motionMode != 1) {
    state.SkipWithError("no continuous motion in the panel");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    up->ExecuteScopeButtonPressed();
    // The mount moves up a little each frame while the button is held.
    double declination = testsupport::TestMountState(program.mount, testsupport::kMountDec);
    const double rightAscension = testsupport::TestMountState(program.mount, testsupport::kMountRA);
    for (int i = 0; i < 60; ++i) {
      declination = std::min(declination + 0.05 * kRadiansPerDegree, 80.0 * kRadiansPerDegree);
      testsupport::TestMountSetPosition(program.mount, rightAscension, declination);
      frames.push_back(program.Frame());
    }
    up->SimulateHotSpotClick(1);
    if (testsupport::TestMountState(program.mount, testsupport::kMountMotionDirection) != 0.0) {
      state.SkipWithError("the release sent no stop");
      break;
    }
  }
  program.Press('NdgE');
  Report(state, frames);
}
BENCHMARK(BM_ContinuousMotion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OneMinuteOfFollowing(benchmark::State& state) {
  MountProgram& program = TheProgram();
  if (Skipped(state, program)) return;
  // Vega's neighbourhood, drifting west at the sidereal rate as a mount without tracking.
  double rightAscension = 279.2 * kRadiansPerDegree;
  const double declination = 38.8 * kRadiansPerDegree;
  testsupport::TestMountSetPosition(program.mount, rightAscension, declination);
  program.Press('Foll');
  if (!program.scene->GetFollowsTelescope()) {
    state.SkipWithError("the view does not follow the mount");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    for (int report = 0; report < 600; ++report) {
      rightAscension -= kTenthOfASecondOfSky;
      testsupport::TestMountSetPosition(program.mount, rightAscension, declination);
      frames.push_back(program.Frame());
    }
  }
  program.Press('Foll');
  Report(state, frames);
}
BENCHMARK(BM_OneMinuteOfFollowing)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
