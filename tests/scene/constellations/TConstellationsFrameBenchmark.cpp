// Frame times of a 1280 x 800 sky view over the built data folder's stars with every
// coordinate guide on (grid, equator, prime meridian, poles and labels of the local,
// equatorial, galactic, supergalactic and ecliptic guides) and the constellations on (figures,
// boundaries, names and the identification at the centre), for a wide field (100 degrees
// across) and a narrow one (1 degree). The "fps" counter is the figure to read.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/system/TApplicationBase.h"
#include "layers/TLHList.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TGuideOptionsBase.h"
#include "layers/guides/TGuidesLayerBase.h"
#include "layers/guides/TLocalLH.h"
#include "layers/stars/TStarLH.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1280;
constexpr SInt16 kHeight = 800;
constexpr SInt32 kGuideIDs[] = {3000, 5000, 5500, 5600, 7000};

struct ConstellationSky {
  ConstellationSky() {
    // The data folder named by CORVANTIS_DATA, else the build's own.
    const char* named = getenv("CORVANTIS_DATA");
    const std::filesystem::path data = named != nullptr ? std::filesystem::path(named) : std::filesystem::path(testsupport::BuiltDataFolder());
    setenv("CORVANTIS_DATA", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    registry.AddLayerHandler(new TLocalLH);
    registry.AddLayerHandler(new TEquatorialLH);
    registry.AddLayerHandler(new TGalacticLH);
    registry.AddLayerHandler(new TExtragalacticLH);
    registry.AddLayerHandler(new TEclipticLH);
    registry.AddLayerHandler(TConstellationLH::Create());
    if (std::filesystem::exists(data / "Stars.cvdata")) {
      auto stream = std::make_unique<LFileStream>(LFile((data / "Stars.cvdata").string()));
      stream->OpenDataFork(fsRdPerm);
      if (TStarLH::ReadStarCatalogueFile(registry, stream.get(), nullptr)) stream.release();
    }
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    constellations = dynamic_cast<TConstellationLayer*>(situation->FindLayer(TConstellationLH::kHandlerID));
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
  }
  ~ConstellationSky() {
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }

  testsupport::ScratchFolder scratch{"constellations-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;                        // owned by the window
  TConstellationLayer* constellations = nullptr;  // owned by the situation
};

ConstellationSky& TheSky() {
  static ConstellationSky sky;
  return sky;
}

// Switches every part of the guides and of the constellations on or off.
void Show(ConstellationSky& sky, bool guides, bool constellations) {
  for (SInt32 id : kGuideIDs) {
    auto* layer = dynamic_cast<TGuidesLayerBase*>(sky.situation->FindLayer(id));
    if (layer == nullptr) continue;
    TGuideOptionsBase* o = layer->GetGuideOptions();
    for (TFadingBoolean* s : {&o->fGrid, &o->fEquator, &o->fMeridian, &o->fPoles}) s->SetBooleanImmediate(guides);
    o->SetLabelsOnImmediate(guides);
  }
  if (sky.constellations == nullptr) return;
  TConstellationOptions& o = *sky.constellations->GetConstellationOptions();
  for (TFadingBoolean* s : {&o.fStickFigures, &o.fBoundaries, &o.fAutoIdentify}) s->SetBooleanImmediate(constellations);
  o.SetLabelsOnImmediate(constellations);
}

// Frames at a field of the given width across the view, degrees, looking at Orion.
void FramesAtField(benchmark::State& state, double fieldDegrees, bool guides = true, bool constellations = true,
                   bool constellationNames = true) {
  ConstellationSky& sky = TheSky();
  Show(sky, guides, constellations);
  if (!constellationNames && sky.constellations != nullptr)
    sky.constellations->GetConstellationOptions()->SetLabelsOnImmediate(false);
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return;
  }
  if (sky.constellations == nullptr) {
    state.SkipWithError("no constellation tables in the data folder");
    return;
  }
  TProjector* projector = sky.scene->GetProjector();
  projector->SetGazeVector(kJ2000Coordinates, TCartesian(0.1, 0.99, 0.05), false);
  projector->SetPixelsPerRadian(kWidth / (fieldDegrees * kRadiansPerDegree));
  sky.scene->RefreshInvalidate();
  sky.scene->Draw(nullptr);
  for (auto _ : state) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameEveryGuideAndConstellationsWideField(benchmark::State& state) { FramesAtField(state, 100.0); }
BENCHMARK(BM_FrameEveryGuideAndConstellationsWideField)->Unit(benchmark::kMillisecond);

void BM_FrameEveryGuideAndConstellationsNarrowField(benchmark::State& state) { FramesAtField(state, 1.0); }
BENCHMARK(BM_FrameEveryGuideAndConstellationsNarrowField)->Unit(benchmark::kMillisecond);

// The same wide field with only the guides, and with only the constellations, over the stars.
void BM_FrameEveryGuideWideField(benchmark::State& state) { FramesAtField(state, 100.0, true, false); }
BENCHMARK(BM_FrameEveryGuideWideField)->Unit(benchmark::kMillisecond);

void BM_FrameConstellationsWideField(benchmark::State& state) { FramesAtField(state, 100.0, false, true); }
BENCHMARK(BM_FrameConstellationsWideField)->Unit(benchmark::kMillisecond);

// Every guide and the constellations without their names (drawn as bitmap strings), to tell
// what the names cost once the guides' lines are queued before them.
void BM_FrameEveryGuideAndConstellationsWithoutNamesWideField(benchmark::State& state) {
  FramesAtField(state, 100.0, true, true, false);
}
BENCHMARK(BM_FrameEveryGuideAndConstellationsWithoutNamesWideField)->Unit(benchmark::kMillisecond);

void BM_FrameConstellationsWithoutNamesWideField(benchmark::State& state) {
  FramesAtField(state, 100.0, false, true, false);
}
BENCHMARK(BM_FrameConstellationsWithoutNamesWideField)->Unit(benchmark::kMillisecond);

void BM_FrameStarsOnlyWideField(benchmark::State& state) { FramesAtField(state, 100.0, false, false); }
BENCHMARK(BM_FrameStarsOnlyWideField)->Unit(benchmark::kMillisecond);

}  // namespace
