// The theories of all 41 built-in bodies (VSOP87 planets, the Moon, Pluto, the Galilean
// moons and the bodies placed by their element sets) evaluated for 1,000 successive dates
// a day apart, as the drawing asks (one pixel, here 0.001 rad) and at full precision.
// Needs the astronomia package of the build (target corvantis_sources) for VSOP87.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "bodies/CreatePlanetDI.h"
#include "bodies/StopTermLookUpTable.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "bodies/VSOP87DSource.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFileHandleStream.h"
#include "platform/Handles.h"
#include "tests/support/sky/EphemerisSeries.h"
#include "time/TTime.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDates = 1000;
constexpr double kStartDate = 2460676.5;  // 2025 January 1

// The least a body needs to be evaluated: a clock and a stamp, with null for the observer,
// localizer and root. The timing loop moves fTime directly and does not call
// IncrementComputationStamp, so the date reaches the bodies through their fRequestedTime.
class BenchSituation : public TPlanetSituation {
 public:
  SInt32 GetComputationStamp() const override { return fStamp; }
  void IncrementComputationStamp() override { ++fStamp; }
  TTime* GetTime() override { return &fTime; }
  TPlanetObserver* GetObserver() override { return nullptr; }
  TPlanetLocalizer* GetPlanetLocalizer() override { return nullptr; }
  TDynamicPlanet* GetRootPlanet() override { return nullptr; }
  void SetRootPlanet(TDynamicPlanet*) override {}
  void RefreshScenes(bool) override {}

  SInt32 fStamp = 1;
  TTime fTime;
};

std::vector<UInt8> Streamed(void (*write)(LStream*)) {
  LHandleStream stream;
  write(&stream);
  // The pointer belongs to the local stream's handle, so the bytes are copied into the vector
  // before the stream goes out of scope.
  const auto* bytes = reinterpret_cast<const UInt8*>(*stream.GetDataHandle());
  return std::vector<UInt8>(bytes, bytes + stream.GetLength());
}

// The 41 descriptions, the VSOP87 planets with the series the data file would give them.
struct BuiltIns {
  std::vector<std::unique_ptr<TStaticPlanet>> fDescriptions;
  // Stays false when the data folder is absent or a series file fails to parse. The constructor
  // then returns early with no descriptions, and the benchmarks skip.
  bool fComplete = false;

  BuiltIns() {
    const std::string folder = testsupport::AstronomiaDataFolder();
    if (folder.empty()) return;
    VSOP87DSeriesSet planets[kVSOP87Planets];
    for (int k = 0; k < kVSOP87Planets; ++k) {
      std::ifstream in(fs::path(folder) / kVSOP87DSourceFileNames[k]);
      std::stringstream text;
      text << in.rdbuf();
      std::string error;
      if (!ParseVSOP87DSource(text.str(), planets[k], error)) return;
    }
    PlanetIndicies indices;
    std::vector<UInt8> terms;
    // One `terms` block holds the series of all the planets, and `indices` is what each planet's
    // fill reads to find its part. Both must be ready before the first FillAs call below.
    MakeVSOP87Inputs(planets, indices, terms);
    TStaticVSOP87Planet::InitializeVSOPUnit();

    // Takes ownership of a body that has already been filled, since fDataOffset and fDataLength
    // are read here. `terms` is local to the constructor, so the body gets its own copy of its
    // slice.
    auto vsop = [&](TStaticVSOP87Planet* body) {
      // The fill placed the planet's series at an offset into `terms` (termData 0).
      const long offset = body->fDataOffset;
      ComputeStopTermLookUpTable(*body, terms.data() + offset, body->fDataLength);
      testsupport::AttachSeriesData(*body, std::vector<UInt8>(terms.begin() + offset, terms.begin() + offset + body->fDataLength));
      fDescriptions.emplace_back(body);
    };
    auto plain = [&](void (TStaticPlanet::*fill)()) {
      auto* body = new TStaticPlanet(0, 0);
      (body->*fill)();
      fDescriptions.emplace_back(body);
    };
    // The Galilean fills are members of TStaticGalileanMoon, so they need an object of that class
    // and a pointer type of their own.
    auto galilean = [&](void (TStaticGalileanMoon::*fill)()) {
      auto* body = new TStaticGalileanMoon(0, 0);
      (body->*fill)();
      fDescriptions.emplace_back(body);
    };
    auto sun = new TStaticSunPlanet(0, 0);
    sun->FillAsSun();
    fDescriptions.emplace_back(sun);
    for (auto fill : {&TStaticVSOP87Planet::FillAsMercury, &TStaticVSOP87Planet::FillAsVenus,
                      &TStaticVSOP87Planet::FillAsEarth, &TStaticVSOP87Planet::FillAsMars,
                      &TStaticVSOP87Planet::FillAsJupiter}) {
      auto* body = new TStaticVSOP87Planet(0, 0);
      (body->*fill)(0, &indices);
      vsop(body);
    }
    // Saturn, Uranus and Neptune have classes of their own, so their fills cannot join the list
    // above, whose member pointers must share one type.
    auto* saturn = new TStaticSaturn(0, 0);
    saturn->FillAsSaturn(0, &indices);
    vsop(saturn);
    auto* uranus = new TStaticUranus(0, 0);
    uranus->FillAsUranus(0, &indices);
    vsop(uranus);
    auto* neptune = new TStaticNeptune(0, 0);
    neptune->FillAsNeptune(0, &indices);
    vsop(neptune);
    auto* moon = new TStaticChaprontPlanet(0, 0);
    moon->FillAsMoon(0);
    const SInt32 moonCounts[4] = {10, 21, 35, 60};
    std::copy(std::begin(moonCounts), std::end(moonCounts), moon->fTermCounts);
    testsupport::AttachSeriesData(*moon, Streamed(&WriteChaprontData));
    fDescriptions.emplace_back(moon);
    auto* pluto = new TStaticGoffinPlanet(0, 0);
    pluto->FillAsPluto(0);
    // Running totals for the four precision levels, not sizes of separate pieces: the levels sum
    // the first 6, 14, 22 or 43 terms.
    const SInt32 plutoCounts[4] = {6, 14, 22, 43};
    std::copy(std::begin(plutoCounts), std::end(plutoCounts), pluto->fTermCounts);
    testsupport::AttachSeriesData(*pluto, Streamed(&WriteGoffinData));
    fDescriptions.emplace_back(pluto);
    for (auto fill : {&TStaticGalileanMoon::FillAsIo, &TStaticGalileanMoon::FillAsEuropa,
                      &TStaticGalileanMoon::FillAsGanymede, &TStaticGalileanMoon::FillAsCallisto})
      galilean(fill);
    for (auto fill : {&TStaticPlanet::FillAsPhobos,   &TStaticPlanet::FillAsDeimos,   &TStaticPlanet::FillAsMimas,
                      &TStaticPlanet::FillAsEnceladus, &TStaticPlanet::FillAsTethys,  &TStaticPlanet::FillAsDione,
                      &TStaticPlanet::FillAsRhea,     &TStaticPlanet::FillAsTitan,    &TStaticPlanet::FillAsHyperion,
                      &TStaticPlanet::FillAsIapetus,  &TStaticPlanet::FillAsPhoebe,   &TStaticPlanet::FillAsMiranda,
                      &TStaticPlanet::FillAsAriel,    &TStaticPlanet::FillAsUmbriel,  &TStaticPlanet::FillAsTitania,
                      &TStaticPlanet::FillAsOberon,   &TStaticPlanet::FillAsTriton,   &TStaticPlanet::FillAsNereid,
                      &TStaticPlanet::FillAsCharon,   &TStaticPlanet::FillAsNix,      &TStaticPlanet::FillAsHydra,
                      &TStaticPlanet::FillAsCeres,    &TStaticPlanet::FillAsEris,     &TStaticPlanet::FillAsDysnomia,
                      &TStaticPlanet::FillAsHaumea,   &TStaticPlanet::FillAsMakemake})
      plain(fill);
    // The Sun, 8 planets, the Moon, Pluto, 4 Galilean moons and 26 bodies placed by elements: 1 +
    // 8 + 1 + 1 + 4 + 26 = 41. Adding a body above means changing this number too, or both
    // benchmarks skip.
    fComplete = fDescriptions.size() == 41;
  }
};

// Built on the first call and shared by both benchmarks. The call comes before the timed loop, so
// parsing the series is not measured.
const BuiltIns& Descriptions() {
  static const BuiltIns builtIns;
  return builtIns;
}

void EvaluateAllTheories(benchmark::State& state, double precision) {
  const BuiltIns& builtIns = Descriptions();
  if (!builtIns.fComplete) {
    state.SkipWithError("astronomia data not fetched (target corvantis_sources)");
    return;
  }
  BenchSituation situation;
  // The bodies are given a TSituation pointer that is really a TPlanetSituation pointer, and the
  // resolver undoes the cast. The two casts must stay exact inverses. The resolver is static state
  // and outlives this call, but it captures nothing.
  TPlanetSituation::SetResolver([](TSituation* s) { return reinterpret_cast<TPlanetSituation*>(s); });
  // The static_cast comes first so that the address passed on is that of the TPlanetSituation
  // base, which is the type the resolver casts back to.
  auto* asSituation = reinterpret_cast<TSituation*>(static_cast<TPlanetSituation*>(&situation));
  // Declared after `situation`, so the bodies are destroyed before the situation they were created
  // with.
  std::vector<std::unique_ptr<TDynamicPlanet>> bodies;
  for (const auto& description : builtIns.fDescriptions)
    bodies.emplace_back(description->CreateDynamic(asSituation));

  for (auto _ : state) {
    // The bodies are kept between iterations, so each new pass jumps from the last date back to
    // the first.
    for (int day = 0; day < kDates; ++day) {
      situation.fTime.SetJulianDirect(kStartDate + day, false);
      const double T = situation.fTime.GetDynamicDecimalCenturies();
      for (auto& body : bodies) {
        // UpdatePosition takes only the precision, so the time has to be stored in the body first.
        body->fRequestedTime = T;
        body->UpdatePosition(precision);
        // Makes the result count as used, so the optimizer cannot drop the evaluation.
        benchmark::DoNotOptimize(body->fMotherPlanetVector);
      }
    }
  }
  // An item is one body at one date, so a pass counts 1,000 x 41 = 41,000 items.
  state.SetItemsProcessed(state.iterations() * kDates * SInt64(bodies.size()));
  state.counters["bodies"] = double(bodies.size());
}

void BM_AllTheoriesAtDrawingPrecision(benchmark::State& state) { EvaluateAllTheories(state, 0.001); }
void BM_AllTheoriesAtFullPrecision(benchmark::State& state) { EvaluateAllTheories(state, 0.0); }

}  // namespace

// The time shown is for a whole pass of 41,000 updates: 41 ms would mean 1 microsecond per body
// and date.
BENCHMARK(BM_AllTheoriesAtDrawingPrecision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllTheoriesAtFullPrecision)->Unit(benchmark::kMillisecond);
