// The developer windows in the whole program's night sky (NightSkyProgram), the sky view
// 1024 x 768: a change of the particle-galaxy editor's arm-count slider until the galaxy is
// drawn again (M 82, type 11, filling the view; counters: the particles the frame drew),
// and a frame of the night sky with the debug floater closed (0) and open (1). Needs the
// data folder (target corvantis_data); run under SDL_VIDEODRIVER=offscreen
// LIBGL_ALWAYS_SOFTWARE=1 (or Xvfb).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "NightSkyProgram.h"
#include "app/DeveloperWindowCommands.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/system/TMessage.h"
#include "layers/universe3d/floaters/TDebugFloater.h"
#include "layers/universe3d/floaters/TParticleGalaxyFloater.h"
#include "layers/universe3d/floaters/UDeveloperWindows.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/layer/T3dSelection.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "selection/TSearchQuery.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

using nightsky::NightSkyProgram;
using nightsky::TheNightSkyProgram;

// The developer switch, on before the program's first command.
NightSkyProgram& DeveloperProgram() {
  // A local static, so the variable is set on the first call and stays set for both benchmarks. It
  // stands above TheNightSkyProgram() so that the program finds the switch already on.
  static testsupport::ScopedEnv developer(UDeveloperWindows::kSwitchVariable, "1");
  NightSkyProgram& program = TheNightSkyProgram();
  // A null scene means there is no sky window to size. The program is still returned, and each
  // benchmark tests the scene itself and skips.
  if (program.scene != nullptr) {
    program.SizeSkyView(1024, 768);
    if (TScene::GetActiveScene() != program.scene) TScene::SwitchActiveScene(program.scene);
  }
  return program;
}

// glFinish blocks until GL has carried out the frame's commands; without it the timings could
// cover little more than queueing them.
void DrawFrame(TScene* scene) {
  scene->RefreshInvalidate();
  scene->Draw(nullptr);
  glFinish();
}

void BM_ArmSliderToRedrawnGalaxy(benchmark::State& state) {
  NightSkyProgram& program = DeveloperProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data, run with a GL display)");
    return;
  }
  TSituation* situation = program.scene->GetSituation();
  auto* layer = dynamic_cast<T3dLayer*>(situation->FindLayer(T3dLayerHandler::k3dLayerID));
  if (layer == nullptr) {
    state.SkipWithError("no 3D galaxy layer");
    return;
  }
  program.app->ObeyCommand(DeveloperWindowCommands::kParticleGalaxyEditor, nullptr);
  TParticleGalaxyFloater* editor = TParticleGalaxyFloater::sSingleInstance;
  if (editor == nullptr) {
    state.SkipWithError("the editor did not open");
    return;
  }
  // The pop-up's value is the galaxy type plus 7, so type 11 is chosen as 18.
  editor->FindPaneByID(TParticleGalaxyFloater::kGalaxyTypePopup)->SetValue(11 + 7);
  TSearchQuery query(LStr255("M 82"), kSearchEquals, kSearchAllDatabases);
  // The layer is switched on further down, after this search, so hidden layers have to be searched
  // too.
  query.fSearchHiddenLayers = 1;
  std::vector<TSelection*> found;
  layer->SearchFor(query, &found);
  // The caller owns the selections found: the first goes into the unique_ptr and the loop deletes
  // the rest. An empty result leaves galaxy null, which the test below turns into a skip.
  std::unique_ptr<T3dSelection> galaxy(found.empty() ? nullptr : dynamic_cast<T3dSelection*>(found.front()));
  for (std::size_t i = 1; i < found.size(); ++i) delete found[i];
  TCartesian p;
  if (galaxy == nullptr || editor->GetConfig() == nullptr || !galaxy->Get3DLocation(p, situation)) {
    state.SkipWithError("no M 82 or no configuration of type 11");
    return;
  }
  // Before the galaxy, one diameter away, looking at it.
  const double length = p.GetLength();
  const TCartesian unit(p.x / length, p.y / length, p.z / length);
  // The observer steps back from the galaxy towards the origin: with the galaxy at (10, 0, 0) and
  // back equal to 2, the place is (8, 0, 0) and the gaze (1, 0, 0). The diameter is in light-years
  // and positions are in AU, hence the factor.
  const double back = galaxy->GetGalaxy().fDiameter * kAUPerLightYear;
  auto* location = new TStationaryLocation();
  situation->SetLocation(location, false, false);
  location->SetHelio(kJ2000Coordinates, TCartesian(p.x - unit.x * back, p.y - unit.y * back, p.z - unit.z * back));
  program.scene->GetProjector()->SetGazeVector(kJ2000Coordinates, unit, false);
  layer->Get3dOptions()->SetLayerOnImmediate(true);
  program.scene->SpendTime(EventRecord{});
  // One frame outside the timed loop, so that the first draw from the new place is not counted.
  DrawFrame(program.scene);

  auto* arms = dynamic_cast<TNeoSlider*>(editor->FindPaneByID('Sl02'));
  TParticleSystem& system = TParticleSystem::MapEntry(11);
  double particles = 0;
  int n = 0;
  for (auto _ : state) {
    // Even passes ask for 2 arms and odd ones for 5, so consecutive passes always differ;
    // repeating one value would time a galaxy that had not changed.
    arms->SetRightValue(n % 2 == 0 ? 2.0 : 5.0, true);
    const TMessage moved('Sl02', 0, arms);
    editor->ListenToMessage(&moved);
    DrawFrame(program.scene);
    particles += system.fLastDrawnParticles;
    ++n;
  }
  state.counters["particles"] = particles / n;
  // Closes the editor, so that it is not still open during the next benchmark's frames.
  delete editor;
}
BENCHMARK(BM_ArmSliderToRedrawnGalaxy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_NightSkyWithDebugFloater(benchmark::State& state) {
  NightSkyProgram& program = DeveloperProgram();
  if (program.scene == nullptr) {
    state.SkipWithError("no sky window (build corvantis_data, run with a GL display)");
    return;
  }
  const bool open = state.range(0) != 0;
  // The library may call this function several times while it settles the iteration count, so the
  // wanted state is reached from whatever is there: an open floater is kept, and deleting a null
  // one does nothing.
  if (open && TDebugFloater::sSingleInstance == nullptr)
    program.app->ObeyCommand(DeveloperWindowCommands::kDebugFloater, nullptr);
  if (!open) delete TDebugFloater::sSingleInstance;
  if (open != (TDebugFloater::sSingleInstance != nullptr)) {
    state.SkipWithError("the debug floater did not open");
    return;
  }
  for (auto _ : state) DrawFrame(program.scene);
  delete TDebugFloater::sSingleInstance;
}
BENCHMARK(BM_NightSkyWithDebugFloater)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
