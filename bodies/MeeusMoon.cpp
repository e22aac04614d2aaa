#include "bodies/MeeusMoon.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bodies/ChaprontGoffinTerms.h"
#include "bodies/SeriesTrigonometry.h"
#include "foundation/geometry/MathUtilities.h"

namespace {

// One periodic term: multipliers of D, M, M', F and its coefficient (degrees of a sine,
// or kilometres of a cosine).
struct MoonTerm {
  int d, m, mPrime, f;
  double coefficient;
};

// A table by columns, four terms a row for the lanes, padded with terms of no size: the
// multipliers as doubles and the coefficient split by the power of the eccentricity factor
// that scales it (the one that is not zero times E^0, E or E^2 is the term's scale exactly).
struct MoonColumns {
  std::vector<double> d, m, mPrime, f, c0, c1, c2;
};

MoonColumns Columns(const std::vector<MoonTerm>& terms) {
  MoonColumns c;
  for (const MoonTerm& t : terms) {
    const int power = std::abs(t.m) > 2 ? 2 : std::abs(t.m);
    c.d.push_back(t.d), c.m.push_back(t.m), c.mPrime.push_back(t.mPrime), c.f.push_back(t.f);
    c.c0.push_back(power == 0 ? t.coefficient : 0.0);
    c.c1.push_back(power == 1 ? t.coefficient : 0.0);
    c.c2.push_back(power == 2 ? t.coefficient : 0.0);
  }
  while (c.d.size() % 4 != 0)
    for (auto* column : {&c.d, &c.m, &c.mPrime, &c.f, &c.c0, &c.c1, &c.c2}) column->push_back(0.0);
  return c;
}

struct MoonTables {
  std::vector<MoonTerm> longitude;  // 59 terms
  std::vector<MoonTerm> latitude;   // 60 terms
  std::vector<MoonTerm> distance;   // 46 terms
  MoonColumns longitudeColumns, latitudeColumns, distanceColumns;
};

struct MoonArguments {
  double D, M, Mp, F, E, E2;
};

// The sum of c E^p cos(d D + m M + m' M' + f F + quarter pi/2) over the table (quarter 3 for
// the sines), four partial sums added at the end.
[[gnu::always_inline]] inline double SumOfMoonTerms(const MoonColumns& c, const MoonArguments& a,
                                                    unsigned long long quarter) {
  SeriesLanes sum = {0.0, 0.0, 0.0, 0.0};
  for (std::size_t k = 0; k < c.d.size(); k += 4) {
#define MOON_LANES(column) SeriesLanes{column[k], column[k + 1], column[k + 2], column[k + 3]}
    const SeriesLanes argument =
        MOON_LANES(c.d) * a.D + MOON_LANES(c.m) * a.M + MOON_LANES(c.mPrime) * a.Mp + MOON_LANES(c.f) * a.F;
    const SeriesLanes scale = MOON_LANES(c.c0) + MOON_LANES(c.c1) * a.E + MOON_LANES(c.c2) * a.E2;
#undef MOON_LANES
    SeriesLanes value;
    SeriesLanesShiftedCosine(argument, quarter, value);
    sum += scale * value;
  }
  return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

struct MoonSums {
  double L, B, R;
};

[[gnu::always_inline]] inline MoonSums SumsOfMoonTerms(const MoonTables& t, const MoonArguments& a) {
  return {SumOfMoonTerms(t.longitudeColumns, a, 3), SumOfMoonTerms(t.latitudeColumns, a, 3),
          SumOfMoonTerms(t.distanceColumns, a, 0)};
}

// The published tables keep longitude and distance in one table with zeros where a term
// has only one of them; the sums here skip the zeros.
const MoonTables& Tables() {
  static const MoonTables tables = [] {
    MoonTables t;
    for (const TMoonLongitudeDistanceTerm& row : kMoonLongitudeDistanceTerms) {
      if (row.fSumL != 0) t.longitude.push_back({row.fD, row.fM, row.fMPrime, row.fF, row.fSumL * 1e-6});
      if (row.fSumR != 0) t.distance.push_back({row.fD, row.fM, row.fMPrime, row.fF, row.fSumR * 1e-3});
    }
    for (const TMoonLatitudeTerm& row : kMoonLatitudeTerms)
      t.latitude.push_back({row.fD, row.fM, row.fMPrime, row.fF, row.fSumB * 1e-6});
    t.longitudeColumns = Columns(t.longitude);
    t.latitudeColumns = Columns(t.latitude);
    t.distanceColumns = Columns(t.distance);
    return t;
  }();
  return tables;
}

// The sums, on the wide registers where the processor has them.
SERIES_WIDE_REGISTERS MoonSums SumsWide(const MoonTables& t, const MoonArguments& a) { return SumsOfMoonTerms(t, a); }
MoonSums SumsNarrow(const MoonTables& t, const MoonArguments& a) { return SumsOfMoonTerms(t, a); }

// Degrees reduced to (-360, 360) with the sign of x, then in radians.
double Reduced(double x) { return std::fmod(x, 360.0) / kDegreesPerRadian; }

}  // namespace

int MeeusMoonTermCount(int table) {
  const MoonTables& t = Tables();
  return int(table == 0 ? t.longitude.size() : table == 1 ? t.latitude.size() : t.distance.size());
}

MeeusMoonArguments MeeusMoonFundamentalArguments(double T) {
  const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
  MeeusMoonArguments a;
  a.fMeanLongitude = 218.3164591 + 481267.88134236 * T - 0.0013268 * T2 + T3 / 538841.0 - T4 / 65194000.0;
  a.fElongation = 297.8502042 + 445267.1115168 * T - 0.00163 * T2 + T3 / 545868.0 - T4 / 113065000.0;
  a.fSunAnomaly = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
  a.fMoonAnomaly = 134.9634114 + 477198.8676313 * T + 0.008997 * T2 + T3 / 69699.0 - T4 / 14712000.0;
  a.fArgumentOfLatitude = 93.2720993 + 483202.0175273 * T - 0.0034029 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
  return a;
}

void meeus_moon(double T, double& longitude, double& latitude, double& distance) {
  const double T2 = T * T;
  const MeeusMoonArguments arguments = MeeusMoonFundamentalArguments(T);
  const double Lp = Reduced(arguments.fMeanLongitude);
  const double D = Reduced(arguments.fElongation);
  const double M = Reduced(arguments.fSunAnomaly);
  const double Mp = Reduced(arguments.fMoonAnomaly);
  const double F = Reduced(arguments.fArgumentOfLatitude);
  // The decreasing eccentricity of the Earth's orbit scales the terms in M.
  const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
  const double eFactor[3] = {1.0, E, E * E};
  const double A1 = Reduced(119.75 + 131.849 * T);
  const double A2 = Reduced(53.09 + 479264.29 * T);
  const double A3 = Reduced(313.45 + 481266.484 * T);

  const MoonArguments lanes{D, M, Mp, F, eFactor[1], eFactor[2]};
  const MoonSums sums = SeriesWideRegisters() ? SumsWide(Tables(), lanes) : SumsNarrow(Tables(), lanes);
  double sumL = sums.L, sumB = sums.B, sumR = sums.R;

  // Additive terms: Venus (A1), Jupiter (A2) and the flattening of the Earth (L' - F).
  sumL += 0.003958 * SeriesSine(A1) + 0.001962 * SeriesSine(Lp - F) + 0.000318 * SeriesSine(A2);
  sumB += -0.002235 * SeriesSine(Lp) + 0.000382 * SeriesSine(A3) + 0.000175 * SeriesSine(A1 - F) +
          0.000175 * SeriesSine(A1 + F) + 0.000127 * SeriesSine(Lp - Mp) - 0.000115 * SeriesSine(Lp + Mp);

  double lambda = std::fmod(Lp * kDegreesPerRadian + sumL, 360.0);
  if (lambda < 0.0) lambda += 360.0;
  longitude = lambda;
  latitude = sumB;
  distance = 385000.56 + sumR;
}
