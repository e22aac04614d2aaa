// What is drawn around the globes, off screen at 1280 x 800 on Mesa's software renderer:
// one frame draws the Earth's umbra and penumbra and 200 marked places on the Earth (both
// passes) seen from 0.0005 AU, and 10 distance spheres (0.1 to 1 AU) around Jupiter seen
// from the Earth. Each part is finished (glFinish) before the next, and its time is reported
// per frame: "cones_ms", "markers_ms", "spheres_ms". The figures are for the machine they
// ran on; nothing here checks a time.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "RenderTestFixture.h"
#include "SpaceViewFixture.h"
#include "bodies/PlanetColours.h"
#include "bodies/TCityItem.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "render/TClipper.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "foundation/geometry/VRect.h"

using namespace testsupport;

namespace {

constexpr int kWidth = 1280, kHeight = 800;
constexpr double kJD = 2459891.957638889;  // the lunar eclipse of 2022 November 8

// Answers yes whenever the drawing code asks for the umbral cones, so the choice does not depend
// on any user setting.
class ConeContext : public TPlanetDrawingContext {
 public:
  bool GetUmbralCones() override { return true; }
};

// Holds the whole scene for the benchmark. The marker and sphere lists keep raw pointers into
// places and spheres, so neither vector may be resized once the constructor has filled those
// lists.
struct Frame {
  spaceview::Services services;
  std::unique_ptr<rendertest::DrawingPane> pane;
  std::unique_ptr<GeocentricSky> sky;
  std::vector<TCityItem> places;
  std::vector<spaceview::Sphere> spheres;
  ConeContext context;
  std::unique_ptr<CameraScene> nearEarth, towardJupiter;

  Frame() {
    TOpenGLDrawer::SetHooks(&rendertest::Hooks());
    // Installed before the sky is built; the destructor takes the services out only after the sky
    // is gone.
    TPlanetDrawingServices::Install(&services);
    sky = std::make_unique<GeocentricSky>();
    // The Sun's size, with the Earth's, fixes how the umbra narrows and the penumbra widens.
    sky->Body(kSunID).fStaticPlanet->fRadius = kSunRadiusAU;
    pane = rendertest::OpenDrawingPane(kWidth, kHeight);
    gGDI.SetOpenGLDrawer(pane->drawer.get());
    // The height comes before the width here, the reverse of the OpenDrawingPane and CameraScene
    // calls.
    gClipper.SetClipRect(VRect(0, 0, kHeight, kWidth));

    // 200 places spread evenly over the Earth (a Fibonacci lattice).
    places.resize(200);
    for (int i = 0; i < 200; ++i) {
      // Equal steps in the sine of latitude give bands of equal area: the sine runs from -0.995 (i
      // = 0, about -84.3 degrees) to 0.995 (i = 199) in steps of 0.01, so no place falls on a
      // pole.
      const double latitude = std::asin(-1.0 + (2.0 * i + 1.0) / 200.0);
      // Each place turns by the golden angle, about 137.5 degrees, and fmod keeps the result below
      // a full turn: i = 3 gives 7.1999 - 6.2832 = 0.9167.
      const double longitude = std::fmod(i * 2.399963229728653, 2.0 * M_PI);
      places[std::size_t(i)].fName = "Place " + std::to_string(i);
      places[std::size_t(i)].fPosition = TPolar(longitude, latitude, 1.0);
    }
    auto* markers = dynamic_cast<spaceview::Lists*>(sky->Body(kEarthID).fLocationMarkers);
    for (const TCityItem& place : places) markers->places.push_back(&place);
    spheres.resize(10);
    auto* jupiterSpheres = dynamic_cast<spaceview::Lists*>(sky->Body(kJupiterID).fDistanceSpheres);
    for (int i = 0; i < 10; ++i) {
      spheres[std::size_t(i)].name = "Sphere " + std::to_string(i + 1);
      spheres[std::size_t(i)].look.radiusAU = 0.1 * (i + 1);
      jupiterSpheres->spheres.push_back(&spheres[std::size_t(i)]);
    }

    // The length is sqrt(22) * 0.0001 = 0.00047 AU, about 70,000 km.
    sky->Situation().fCentre.fOffset = TCartesian(0.0003, 0.0003, 0.0002);
    sky->AtUT(kJD);
    for (PlanetID id : {kSunID, kEarthID, kMoonID, kJupiterID}) sky->Viewed(id);
    TDynamicPlanet& earth = sky->Body(kEarthID);
    earth.fShadowCones.SetBooleanImmediate(true);
    nearEarth = std::make_unique<CameraScene>(kWidth, kHeight, 60.0, &sky->Situation());
    nearEarth->LookAt(earth.fViewerPlanetVector + TCartesian(0.0, 0.0, 0.0));
    towardJupiter = std::make_unique<CameraScene>(kWidth, kHeight, 60.0, &sky->Situation());
    towardJupiter->LookAt(sky->Body(kJupiterID).fViewerPlanetVector);
  }
  // The drawer is detached from gGDI first, because gGDI was given a plain pointer to an object
  // the pane owns.
  ~Frame() {
    gGDI.SetOpenGLDrawer(nullptr);
    pane.reset();
    sky.reset();
    TPlanetDrawingServices::Install(nullptr);
  }
};

double Milliseconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_AroundTheGlobes(benchmark::State& state) {
  // Static because the benchmark library may call this function several times while settling the
  // iteration count; the costly set-up then happens once, outside the timed loop.
  static Frame frame;
  TDynamicPlanet& earth = frame.sky->Body(kEarthID);
  TDynamicPlanet& jupiter = frame.sky->Body(kJupiterID);
  double cones = 0.0, markers = 0.0, spheres = 0.0;
  for (auto _ : state) {
    frame.pane->drawer->StateSet(TOpenGLDrawer::kDefault);
    frame.pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
    frame.nearEarth->NextFrame();
    frame.towardJupiter->NextFrame();
    earth.SetUpDraw(frame.nearEarth.get());

    auto start = std::chrono::steady_clock::now();
    TPlanetDrawer::DrawCones(earth, *frame.nearEarth, frame.context);
    // OpenGL may only queue the commands, so without this wait the clock would miss work that then
    // fell into the next part's time.
    glFinish();
    cones += Milliseconds(start);

    start = std::chrono::steady_clock::now();
    TPlanetDrawer::DrawLocationMarkers(earth, *frame.nearEarth, frame.context, false);
    TPlanetDrawer::DrawLocationMarkers(earth, *frame.nearEarth, frame.context, true);
    glFinish();
    markers += Milliseconds(start);

    // Done before the clock is restarted, so this set-up counts towards neither the markers nor
    // the spheres.
    jupiter.SetUpDraw(frame.towardJupiter.get());
    start = std::chrono::steady_clock::now();
    TPlanetDrawer::DrawDistanceSpheres(jupiter, *frame.towardJupiter, frame.context, false);
    TPlanetDrawer::DrawDistanceSpheres(jupiter, *frame.towardJupiter, frame.context, true);
    glFinish();
    spheres += Milliseconds(start);
  }
  // The sums cover the whole run, so 500 ms over 250 iterations is reported as 2 ms a frame.
  const double n = double(state.iterations());
  state.counters["cones_ms"] = cones / n;
  state.counters["markers_ms"] = markers / n;
  state.counters["spheres_ms"] = spheres / n;
}
// The library's own time per iteration also includes the clearing and set-up, so it exceeds the
// sum of the three counters.
BENCHMARK(BM_AroundTheGlobes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
