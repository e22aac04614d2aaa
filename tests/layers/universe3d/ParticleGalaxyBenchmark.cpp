// Timers of particle galaxies: building each galaxy type's configuration of the data folder
// and the Milky Way's, settings under which no candidate passes (bounded), and frames of a
// particle galaxy filling a 1024 x 768 view (face-on and edge-on, point sprites and
// squares) and of twenty galaxies at a distance, each with the configuration's particles and
// twice as many, with the particles, the lit pixels and the GL calls of a frame (those the
// tests' recorder follows) as counters. Off screen, through the tests' drawing pane.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/particles/TParticleSystem.h"
#include "platform/HeapTuning.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ParticleFolder() { return testsupport::BuiltDataFolder() + "/Galaxies_3D/Particles"; }

std::unique_ptr<TValueList> Configuration(const std::string& name) {
  LFile file(ParticleFolder() + "/" + name);
  return std::unique_ptr<TValueList>(TValueList::File2ValueList(file, false));
}

// Building one configuration of the data folder: -5 elliptical, 0 lenticular, 3 barred,
// 5 spiral, 21 the Milky Way.
void BM_BuildParticleGalaxy(benchmark::State& state) {
  const int key = static_cast<int>(state.range(0));
  const std::string name =
      key == TParticleSystem::kMilkyWayKey ? "MilkyWay_Particles.txt" : "Galaxy_" + std::to_string(key) + "_Particles.txt";
  auto list = Configuration(name);
  if (list == nullptr) {
    state.SkipWithError("no particle configurations (target data_Galaxies_3D_Particles_MilkyWay_Particles_txt)");
    return;
  }
  UInt32 particles = 0;
  for (auto _ : state) {
    TParticleSystem system;
    system.Build(nullptr, list.get(), false);
    particles = system.fTotalParticleCount;
  }
  state.counters["particles"] = particles;
}
BENCHMARK(BM_BuildParticleGalaxy)->Arg(-5)->Arg(0)->Arg(3)->Arg(5)->Arg(21)->Unit(benchmark::kMillisecond);

// One set of each kind, 20,000 particles, default settings.
void BM_BuildParticleSet(benchmark::State& state) {
  static const char* const kKinds[] = {"spiral", "halo", "bar", "lanes"};
  const std::string kind = kKinds[state.range(0)];
  TValueList list(false, 2);
  list.Set(LStr255("NumParticles_spiral_fuzzy"), std::string("0"), false);
  list.Set(LStr255(("NumParticles_" + kind + "_gas").c_str()), std::string("20000"), false);
  list.Set(LStr255(("ParticleColor_" + kind + "_gas").c_str()), std::string("1, 1, 1"), false);
  for (auto _ : state) {
    TParticleSystem system;
    system.Build(nullptr, &list, false);
    benchmark::DoNotOptimize(system.fMeanColour.red);
  }
  state.SetLabel(kind);
}
BENCHMARK(BM_BuildParticleSet)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Settings under which no candidate passes: each set ends at its bound of attempts.
void BM_BuildAdversarial(benchmark::State& state) {
  TValueList list(false, 2);
  list.Set(LStr255("NumParticles_spiral_fuzzy"), std::string("0"), false);
  if (state.range(0) == 0) {
    list.Set(LStr255("NumParticles_halo_gas"), std::string("100000"), false);
    list.Set(LStr255("ExtentZ_halo_gas"), std::string("0"), false);
    state.SetLabel("halo of zero extent");
  } else {
    list.Set(LStr255("NumParticles_bar_gas"), std::string("100000"), false);
    list.Set(LStr255("ParticleColor_bar_gas"), std::string("1, 1, 1"), false);
    list.Set(LStr255("EndRadius_bar_gas"), std::string("0"), false);
    list.Set(LStr255("CenterRadius_bar_gas"), std::string("0"), false);
    list.Set(LStr255("AxisLength_bar_gas"), std::string("0.1"), false);
    list.Set(LStr255("MaximumParticleBrightness"), std::string("0"), false);
    state.SetLabel("bar on a line, every colour too bright");
  }
  UInt32 particles = 0;
  for (auto _ : state) {
    TParticleSystem system;
    system.Build(nullptr, &list, false);
    particles = system.fTotalParticleCount;
  }
  state.counters["particles"] = particles;
}
BENCHMARK(BM_BuildAdversarial)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::unique_ptr<rendertest::DrawingPane> OpenPane(testsupport::ScratchFolder& scratch, int width, int height) {
  TOpenGLDrawer::sOpenGLInitLogPath = scratch.PathTo("OpenGLInit.log");
  TOpenGLDrawer::SetHooks(&rendertest::Hooks());
  return rendertest::OpenDrawingPane(width, height);
}

std::unique_ptr<TOpenGLTexture> Texture(const std::string& name) {
  auto texture = std::make_unique<TOpenGLTexture>();
  texture->SetLoadMipmaps(false);
  LFile file(ParticleFolder() + "/" + name);
  texture->Load(file, false);
  return texture;
}

// The configuration with every set's particle count multiplied by the factor.
void MultiplyParticles(TValueList& list, int factor) {
  for (const char* kind : {"spiral", "halo", "bar", "lanes"}) {
    for (const char* type : {"sharp", "fuzzy", "gas", "dust"}) {
      const LStr255 name(("NumParticles_" + std::string(kind) + "_" + type).c_str());
      double count = 0;
      if (list.GetDouble(name, count)) list.Set(name, std::to_string(long(count) * factor), false);
    }
  }
}

// Frames of the barred spiral's particle galaxy: range(0) galaxies (1 filling the view, or
// 20 at a distance), range(1) edge-on, range(2) squares instead of point sprites, range(3)
// times the configuration's particles (the same view with twice the particles costs twice
// the time where the drawing is linear in particles). The "lit" counter, the frame's pixels
// that are not black, shows that the galaxies are in view.
void BM_ParticleGalaxyFrame(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768;
  testsupport::ScratchFolder scratch("particle-bench-pane");
  auto pane = OpenPane(scratch, kWidth, kHeight);
  auto list = Configuration("Galaxy_3_Particles.txt");
  if (pane == nullptr || list == nullptr) {
    state.SkipWithError(pane == nullptr ? "no OpenGL" : "no particle configurations");
    return;
  }
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  TOpenGLDrawer::sPointSprites = true;
  // Point sprites are a render machine's.
  class RenderMachine : public TProduct {
    bool GetIsLumenvault() const override { return true; }
  };
  TProduct::SetProduct(new RenderMachine);
  TParticleSystem::sForceQuads = state.range(2) != 0;
  projection_test::SkyView sky(projection_test::Kind::kFlat, FPoint(kHeight, kWidth));
  sky.projector->SetFieldOfView(90.0 * M_PI / 180, 67.5 * M_PI / 180, false);
  sky.projector->SetGazeVector(kJNowCoordinates, TCartesian(1, 0, 0), false);
  auto star = Texture("ParticleStar.png");
  auto fuzzy = Texture("ParticleFuzzy.png");
  auto gas = Texture("ParticleGas.png");
  TGalacticParameterSet set(nullptr, 3, LStr255("Bench"));
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &set, 1.0));
  MultiplyParticles(*list, static_cast<int>(state.range(3)));
  TParticleSystem system;
  system.fConfiguration = std::make_unique<TValueList>(list.get());
  system.Build(nullptr, system.fConfiguration.get(), false);
  const int galaxies = static_cast<int>(state.range(0));
  const TCartesian axis = state.range(1) == 0 ? TCartesian(-1, 0, 0) : TCartesian(0, 0, 1);
  const double radius = shape->GetOverallSize() * 0.5;
  UInt32 drawn = 0;
  const auto frame = [&] {
    pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    drawn = 0;
    for (int g = 0; g < galaxies; ++g) {
      const double distance = galaxies == 1 ? radius * 1.1 : radius * 30.0;
      // Several galaxies spread across the view in three rows; one alone in front of the eye.
      const double spread = galaxies == 1 ? 0.0 : (g - galaxies / 2) * radius * 2.5;
      const double row = galaxies == 1 ? 0.0 : (g % 3 - 1) * radius * 3.0;
      TConvexGeometry geometry(sky.projector.get(), kJNowCoordinates, TCartesian(),
                               TCartesian(distance, spread, row), axis, 0.0, shape.get());
      TConvexHullDrawer hull(&sky.scene, &set, &geometry, 1.0);
      system.Render(&hull, star.get(), fuzzy.get(), gas.get(), 1.0f, 1.0f);
      drawn += system.fLastDrawnParticles;
    }
    glFinish();
  };
  for (auto _ : state) frame();
  // The GL calls of one more frame, counted as they are made.
  std::size_t calls = 0;
  {
    rendertest::GLCallRecorder recorder;
    frame();
    calls = recorder.Count();
  }
  std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  std::size_t lit = 0;
  for (std::size_t i = 0; i < pixels.size(); i += 4) lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
  state.counters["lit"] = double(lit);
  state.counters["particles"] = drawn;
  state.counters["GL calls"] = double(calls);
  state.SetLabel(system.fLastUsedPointSprites ? "point sprites" : "squares");
  TParticleSystem::sForceQuads = false;
  TProduct::SetProduct(nullptr);
  gGDI.SetOpenGLDrawer(nullptr);
}
BENCHMARK(BM_ParticleGalaxyFrame)
    ->Args({1, 0, 0, 1})
    ->Args({1, 0, 0, 2})
    ->Args({1, 1, 0, 1})
    ->Args({1, 0, 1, 1})
    ->Args({1, 0, 1, 2})
    ->Args({20, 0, 0, 1})
    ->Args({20, 0, 0, 2})
    ->Args({20, 0, 1, 1})
    ->ArgNames({"galaxies", "edge-on", "squares", "times"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The heap is tuned as the program tunes it at start (platform/HeapTuning.h): with the C
// library's defaults the renderer's scratch memory of every frame is given back to the
// system and faulted in again, a cost that grows faster than the particles drawn.
// CORVANTIS_BENCH_DEFAULT_HEAP=1 leaves the defaults, to measure the difference.
int main(int argc, char** argv) {
  const char* keepDefaults = std::getenv("CORVANTIS_BENCH_DEFAULT_HEAP");
  if (keepDefaults == nullptr || std::string(keepDefaults) != "1") {
    if (!TuneHeapForFrames()) std::fprintf(stderr, "bench: the heap could not be tuned\n");
  } else {
    std::fprintf(stderr, "bench: the C library's heap defaults\n");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
