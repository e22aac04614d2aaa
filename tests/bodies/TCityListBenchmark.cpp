// The nearest-place search runs while the user drags the observer across a map, and the
// location name asks for it every frame: it must stay far below a frame's time for the
// Earth's list of some 40,000 places. Reading that list is measured too.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bodies/PlanetTypes.h"
#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPlaces = 40000;

// Places spread evenly over the sphere, written as the Earth's full-form lines.
fs::path MakeCityFile(const testsupport::ScratchFolder& folder) {
  const fs::path path = folder / "cities.txt";
  std::mt19937 random(4);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), turn(-180.0, 180.0);
  std::ofstream out(path, std::ios::binary);
  char line[256];
  for (int i = 0; i < kPlaces; ++i) {
    const double latitude = std::asin(unit(random)) * kDegreesPerRadian;
    std::snprintf(line, sizeof line, "Place %d\tCountry\t%.8f\t%.8f\t1.0\tProvince\t3\t0\t\r", i, latitude,
                  turn(random));
    out << line;
  }
  return path;
}

struct Fixture {
  Fixture() : path(MakeCityFile(folder)), earth(kEarthID, kSunID), list(earth) {
    earth.SetEnglishName(LStr255("Earth"));
    earth.SetRadius(6378.14 * kAUPerKilometre);
    LFile file(path.string());
    list.LoadCityListFrom(file);
  }
  testsupport::ScratchFolder folder{"city-bench"};
  fs::path path;
  TStaticPlanet earth;
  TCityList list;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Query positions along a drag: small steps across a continent.
void BM_NearestCityInList(benchmark::State& state) {
  TCityList& list = Shared().list;
  double longitude = 0.0;
  for (auto _ : state) {
    longitude += 0.0001;
    const TPolar where(longitude, 0.8, 1.0);
    benchmark::DoNotOptimize(list.GetNearestCityInList(where));
  }
  state.counters["places"] = double(list.GetCities().size());
}
BENCHMARK(BM_NearestCityInList);

void BM_NearestCityWithData(benchmark::State& state) {
  TCityList& list = Shared().list;
  LStr255 name, country, panorama;
  double distance = 0, direction = 0, zone = 0;
  TCartesian vector;
  double longitude = 0.0;
  for (auto _ : state) {
    longitude += 0.0001;
    benchmark::DoNotOptimize(
        list.GetNearestCity(TPolar(longitude, -0.3, 1.0), name, country, distance, direction, zone, vector, panorama));
  }
}
BENCHMARK(BM_NearestCityWithData);

void BM_LoadCityList(benchmark::State& state) {
  Fixture& fixture = Shared();
  TCityList list(fixture.earth);
  LFile file(fixture.path.string());
  for (auto _ : state) {
    list.LoadCityListFrom(file);
    benchmark::DoNotOptimize(list.GetCities().size());
  }
}
BENCHMARK(BM_LoadCityList)->Unit(benchmark::kMillisecond);

}  // namespace
