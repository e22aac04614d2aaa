#include "bodies/MeeusMoon.h"

#include <cmath>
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

struct MoonTables {
  std::vector<MoonTerm> longitude;  // 59 terms
  std::vector<MoonTerm> latitude;   // 60 terms
  std::vector<MoonTerm> distance;   // 46 terms
};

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
    return t;
  }();
  return tables;
}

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

  const MoonTables& tables = Tables();
  auto argument = [&](const MoonTerm& t) { return t.d * D + t.m * M + t.mPrime * Mp + t.f * F; };
  auto scale = [&](const MoonTerm& t) { return t.coefficient * eFactor[std::abs(t.m) > 2 ? 2 : std::abs(t.m)]; };

  double sumL = 0.0, sumB = 0.0, sumR = 0.0;
  for (const MoonTerm& t : tables.longitude) sumL += scale(t) * SeriesSine(argument(t));
  for (const MoonTerm& t : tables.latitude) sumB += scale(t) * SeriesSine(argument(t));
  for (const MoonTerm& t : tables.distance) sumR += scale(t) * SeriesCosine(argument(t));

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
