// Timers of the 3D universe's renderers: reading 3DS models (the data folder's Phobos, and a
// written model of 200,000 faces), drawing a model through its display list, and a galaxy's
// surface and halo at 50, 300 and 1,000 pixels, face-on and edge-on, with the triangles and
// halo points of a frame as counters. Off screen, through the tests' drawing pane.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "RenderTestFixture.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TRenderSquare.h"
#include "layers/universe3d/models/T3DSModel.h"
#include "platform/Image.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tools/ThreeDSWriter.h"

namespace {

// What the rendering tests' environment sets up: the panes' hooks and the set-up log, then a
// pane (null without OpenGL).
std::unique_ptr<rendertest::DrawingPane> OpenPane(testsupport::ScratchFolder& scratch, int width, int height) {
  TOpenGLDrawer::sOpenGLInitLogPath = scratch.PathTo("OpenGLInit.log");
  TOpenGLDrawer::SetHooks(&rendertest::Hooks());
  return rendertest::OpenDrawingPane(width, height);
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A lumpy sphere of about `faces` faces, in objects of at most 50,000.
std::vector<unsigned char> LargeModel(int faces) {
  std::vector<threeds::Object> objects;
  const int perObject = 50000;
  for (int made = 0; made < faces; made += perObject) {
    threeds::Object o;
    o.name = "part" + std::to_string(made / perObject);
    const int rows = 125, columns = perObject / (2 * rows);
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j <= columns; ++j) {
        const double lat = M_PI * i / rows - M_PI / 2, lon = 2 * M_PI * j / columns;
        const double r = 1 + 0.05 * std::sin(7 * lat) * std::cos(5 * lon) + 0.01 * made / perObject;
        o.vertices.push_back({float(r * std::cos(lat) * std::cos(lon)), float(r * std::cos(lat) * std::sin(lon)),
                              float(r * std::sin(lat))});
      }
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        const auto at = [columns](int a, int b) { return std::uint16_t(a * (columns + 1) + b); };
        o.faces.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
        o.faces.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
      }
    objects.push_back(std::move(o));
  }
  return threeds::File({}, objects);
}

void BM_ReadPhobos(benchmark::State& state) {
  const std::string path = testsupport::BuiltDataFolder() + "/3D Models/Phobos.3ds";
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no 3D Models in the data folder (target data_3D_Models_Phobos_3ds)");
    return;
  }
  const auto bytes = FileBytes(path);
  for (auto _ : state) {
    T3DSModel model;
    benchmark::DoNotOptimize(model.ReadFromBytes(bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadPhobos)->Unit(benchmark::kMillisecond);

void BM_Read200000Faces(benchmark::State& state) {
  const auto bytes = LargeModel(200000);
  for (auto _ : state) {
    T3DSModel model;
    benchmark::DoNotOptimize(model.ReadFromBytes(bytes));
  }
}
BENCHMARK(BM_Read200000Faces)->Unit(benchmark::kMillisecond);

// A frame of a 200,000-face model: the display list is compiled once, before the timer.
void BM_DrawModelFromItsList(benchmark::State& state) {
  testsupport::ScratchFolder scratch("model-bench");
  auto pane = OpenPane(scratch, 256, 256);
  if (pane == nullptr) {
    state.SkipWithError("no OpenGL");
    return;
  }
  T3DSModel model;
  model.ReadFromBytes(LargeModel(200000));
  TOpenGLDrawer& drawer = *pane->drawer;
  for (auto _ : state) {
    drawer.StateSet(TOpenGLDrawer::k3DSModel);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    model.Render(drawer);
    glFinish();
  }
  state.counters["compilations"] = model.GetListCompilations();
}
BENCHMARK(BM_DrawModelFromItsList)->Unit(benchmark::kMillisecond);

// A spiral galaxy at an apparent size (pixels), face-on (0) or edge-on (1): its surface and
// its halo, one frame an iteration.
void BM_GalaxyFrame(benchmark::State& state) {
  constexpr int kSide = 512;
  testsupport::ScratchFolder scratch("galaxy-bench-pane");
  auto pane = OpenPane(scratch, kSide, kSide);
  if (pane == nullptr) {
    state.SkipWithError("no OpenGL");
    return;
  }
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  projection_test::SkyView sky(projection_test::Kind::kFlat, FPoint(kSide, kSide));
  sky.projector->SetFieldOfView(90.0 * M_PI / 180, 90.0 * M_PI / 180, false);
  sky.projector->SetGazeVector(kJNowCoordinates, TCartesian(1, 0, 0), false);
  testsupport::ScratchFolder textures("galaxy-bench");
  for (int side = 16; side <= 256; side *= 2) {
    std::vector<UInt8> picture(std::size_t(side) * side * 4, 200);
    WritePNG(textures.PathTo("Galaxy_3_" + std::to_string(side) + ".png"), picture.data(), side, side,
             RowOrder::TopFirst);
  }
  TGalacticParameterSet set(nullptr, 3, LStr255("Bench"));
  set.SetTextureFolder(textures.String());
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &set, 1.0));
  const double pixels = double(state.range(0));
  const double distance = 1.0 / (pixels / sky.projector->GetPixelsPerRadian());
  const TCartesian axis = state.range(1) == 0 ? TCartesian(-1, 0, 0) : TCartesian(0, 0, 1);
  long triangles = 0, halo = 0;
  for (auto _ : state) {
    pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    TConvexGeometry geometry(sky.projector.get(), kJNowCoordinates, TCartesian(), TCartesian(distance, 0, 0), axis,
                             0.0, shape.get());
    TConvexHullDrawer hull(&sky.scene, &set, &geometry, 1.0);
    TRenderSquare::RecursiveRender(hull);
    hull.CalculateHaloPoints(false, 1.0);
    hull.DrawHaloPoints(FRect(0, 0, kSide, kSide));
    glFinish();
    triangles = hull.GetTrianglesDrawn();
    halo = static_cast<long>(hull.GetHaloEntries().size());
  }
  state.counters["triangles"] = double(triangles);
  state.counters["halo points"] = double(halo);
  gGDI.SetOpenGLDrawer(nullptr);
}
BENCHMARK(BM_GalaxyFrame)
    ->ArgsProduct({{50, 300, 1000}, {0, 1}})
    ->ArgNames({"pixels", "edge-on"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
