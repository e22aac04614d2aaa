// One full evaluation of the IAU 1980 nutation (106 terms), and of everything a time
// object computes when its date has moved: obliquity, nutation, the nutation and ecliptic
// matrices and the precession matrix.

#include <benchmark/benchmark.h>

#include "foundation/geometry/TMatrix.h"
#include "time/PrecessionNutation.h"

namespace {

void BM_Nutation1980(benchmark::State& state) {
  double T = 0.24;
  for (auto _ : state) {
    double dpsi, deps;
    Nutation1980(T, dpsi, deps);
    benchmark::DoNotOptimize(dpsi);
    benchmark::DoNotOptimize(deps);
    T += 1e-6;
  }
}
BENCHMARK(BM_Nutation1980);

void BM_EarthOrientationOfADate(benchmark::State& state) {
  double T = 0.24;
  for (auto _ : state) {
    const double eps = MeanObliquity(T);
    double dpsi, deps;
    Nutation1980(T, dpsi, deps);
    TMatrix n, e, m;
    NutationMatrices(eps, dpsi, deps, n, e);
    MeanOfDateToJ2000(T, eps, m);
    TMatrix nt;
    nt.AssignTranspose(n);
    TMatrix q = m * nt;
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(e);
    T += 1e-6;
  }
}
BENCHMARK(BM_EarthOrientationOfADate);

}  // namespace
