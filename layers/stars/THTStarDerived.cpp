// What follows from a Hipparcos/Tycho record's photometry: absolute magnitude, temperature
// (from B-V by the star colours' relation), bolometric correction, luminosity and radius,
// the evolutionary group, and the spectral class with its luminosity class.

#include <cmath>
#include <span>

#include "foundation/strings/LString.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarColours.h"

namespace {

constexpr double kSolarBolometricMagnitude = 4.75;
constexpr double kSolarTemperature = 5780.0;  // kelvin

// SpectralClassOf scans a table from its last, red end, so the order of the entries is part of the
// result. Where centres rise, an entry covers B-V from its own centre up to the next one's.
struct SpectralEntry {
  const char* label;
  double centreBV;  // magnitudes
};

// The centre B-V of each spectral class, by luminosity class.
constexpr SpectralEntry kClassV[] = {
    {"O5", -0.33}, {"O7", -0.32}, {"O9", -0.31}, {"B0", -0.30}, {"B1", -0.26}, {"B2", -0.24}, {"B3", -0.20},
    {"B5", -0.17}, {"B6", -0.15}, {"B7", -0.13}, {"B8", -0.11}, {"B9", -0.07}, {"A0", -0.02}, {"A1", 0.01},
    {"A2", 0.05},  {"A3", 0.08},  {"A5", 0.15},  {"A7", 0.20},  {"A8", 0.25},  {"F0", 0.30},  {"F2", 0.35},
    {"F5", 0.44},  {"F8", 0.52},  {"G0", 0.58},  {"G2", 0.63},  {"G5", 0.68},  {"G8", 0.74},  {"K0", 0.81},
    {"K1", 0.86},  {"K2", 0.91},  {"K3", 0.96},  {"K5", 1.15},  {"K7", 1.33},  {"M0", 1.40},  {"M1", 1.46},
    {"M2", 1.49},  {"M3", 1.51},  {"M4", 1.54},  {"M5", 1.64},  {"M6", 1.73},  {"M7", 1.80},  {"M8", 1.93},
};
// A0 and A1 share the centre 0.02, where the scan from the end meets A1 first.
constexpr SpectralEntry kClassIa[] = {
    {"O5", -0.31}, {"O8", -0.29}, {"O9", -0.27}, {"B0", -0.23}, {"B1", -0.19}, {"B2", -0.16}, {"B3", -0.12},
    {"B5", -0.08}, {"B6", -0.06}, {"B7", -0.04}, {"B8", -0.02}, {"B9", 0.00},  {"A0", 0.02},  {"A1", 0.02},
    {"A2", 0.03},  {"A3", 0.05},  {"A5", 0.09},  {"A7", 0.12},  {"A8", 0.14},  {"F0", 0.17},  {"F2", 0.22},
    {"F5", 0.31},  {"F8", 0.56},  {"G0", 0.75},  {"G2", 0.87},  {"G5", 1.03},  {"G8", 1.17},  {"K0", 1.25},
    {"K1", 1.32},  {"K2", 1.36},  {"K3", 1.46},  {"K5", 1.60},  {"K7", 1.63},  {"M0", 1.67},  {"M1", 1.69},
    {"M2", 1.71},  {"M4", 1.76},
};
constexpr SpectralEntry kClassIb[] = {
    {"O5", -0.32}, {"O7", -0.31}, {"O8", -0.29}, {"O9", -0.28}, {"B0", -0.24}, {"B1", -0.20}, {"B2", -0.18},
    {"B3", -0.14}, {"B5", -0.10}, {"B6", -0.08}, {"B7", -0.06}, {"B8", -0.04}, {"B9", -0.03}, {"A0", -0.01},
    {"A1", 0.03},  {"A2", 0.04},  {"A3", 0.06},  {"A5", 0.09},  {"A7", 0.13},  {"A8", 0.14},  {"F0", 0.19},
    {"F2", 0.23},  {"F5", 0.33},  {"F8", 0.56},  {"G0", 0.76},  {"G2", 0.86},  {"G5", 1.00},  {"G8", 1.14},
    {"K0", 1.20},  {"K1", 1.24},  {"K2", 1.33},  {"K3", 1.46},  {"K5", 1.59},  {"K7", 1.61},  {"M0", 1.64},
    {"M1", 1.68},  {"M3", 1.69},  {"M4", 1.75},
};
// A class without an entry falls to the one before it: from 1.59 to just under 1.60 is M1, and
// 1.60 or redder is M3.
constexpr SpectralEntry kClassII[] = {
    {"O5", -0.32}, {"O8", -0.31}, {"B0", -0.29}, {"B1", -0.26}, {"B2", -0.23}, {"B3", -0.20}, {"B5", -0.16},
    {"B6", -0.14}, {"B7", -0.12}, {"B8", -0.10}, {"B9", -0.07}, {"A0", -0.03}, {"A1", 0.01},  {"A2", 0.03},
    {"A3", 0.07},  {"A5", 0.11},  {"A7", 0.16},  {"A8", 0.18},  {"F0", 0.25},  {"F2", 0.30},  {"F5", 0.38},
    {"F8", 0.58},  {"G0", 0.71},  {"G2", 0.81},  {"G5", 0.89},  {"G8", 0.99},  {"K0", 1.08},  {"K1", 1.14},
    {"K2", 1.29},  {"K3", 1.40},  {"K5", 1.49},  {"K7", 1.57},  {"M0", 1.58},  {"M1", 1.59},  {"M3", 1.60},
};
// The last two centres fall again (M6, M7); the search from the end still gives M7 from 1.50.
constexpr SpectralEntry kClassIII[] = {
    {"O5", -0.32}, {"O8", -0.31}, {"B0", -0.29}, {"B1", -0.26}, {"B2", -0.24}, {"B3", -0.20}, {"B5", -0.17},
    {"B6", -0.15}, {"B7", -0.13}, {"B8", -0.11}, {"B9", -0.07}, {"A0", -0.03}, {"A1", 0.01},  {"A2", 0.05},
    {"A3", 0.08},  {"A5", 0.15},  {"A7", 0.22},  {"A8", 0.25},  {"F0", 0.30},  {"F2", 0.35},  {"F5", 0.43},
    {"F8", 0.54},  {"G0", 0.65},  {"G2", 0.77},  {"G5", 0.86},  {"G8", 0.94},  {"K0", 1.00},  {"K1", 1.07},
    {"K2", 1.16},  {"K3", 1.27},  {"K5", 1.50},  {"K7", 1.53},  {"M0", 1.56},  {"M1", 1.58},  {"M2", 1.60},
    {"M3", 1.61},  {"M4", 1.62},  {"M5", 1.63},  {"M6", 1.52},  {"M7", 1.50},
};

}  // namespace

// Fails before writing to `out`, so a caller's values survive a false answer. The steps build on
// one another: temperature gives the correction, the correction the luminosity, and luminosity
// with temperature the radius.
bool THTStar::GetDerivedQuantities(TDerivedQuantities& out) const {
  bool known = false;
  const double bv = GetBMinusV(known);
  double absolute = 0.0;
  if (!known || !GetAbsoluteMagnitude(absolute)) return false;
  out.absoluteMagnitude = absolute;
  out.temperature = TStarColours::BVToKelvin(bv);
  // x is 0 at 10000 K, where the correction is the constant -0.438; at 5780 K x is about -0.238
  // and the correction about -0.18.
  const double x = std::log10(out.temperature) - 4.0;
  out.bolometricCorrection =
      -8.499 * std::pow(x, 4) + 13.421 * std::pow(x, 3) - 8.131 * x * x - 3.901 * x - 0.438;
  // Five magnitudes make a factor of 100: a bolometric magnitude of -0.25 lies 5 below the solar
  // 4.75 and gives 100 solar luminosities.
  out.luminosity = std::pow(10.0, (kSolarBolometricMagnitude - (absolute + out.bolometricCorrection)) / 2.5);
  // The Stefan-Boltzmann law in logarithms: radius squared is luminosity over the fourth power of
  // the temperature ratio. 100 solar luminosities at 5780 K give a radius of 10.
  out.radius = std::pow(10.0, 0.5 * (std::log10(out.luminosity) - 4.0 * std::log10(out.temperature / kSolarTemperature)));
  return true;
}

// Two sloping lines divide the colour-magnitude plane. At B-V 1.0 a star brighter than 4.1 is a
// giant and one fainter than 13.7 a white dwarf; what lies between or on a line is main sequence.
THTStar::EvolutionaryGroup THTStar::GetEvolutionaryGroup(double absoluteMagnitude, double bv) {
  if (8.2 * bv - 4.1 - absoluteMagnitude > 0.0) return kGiant;
  if (absoluteMagnitude - 8.9 * bv - 4.8 > 0.0) return kWhiteDwarf;
  return kMainSequence;
}

void THTStar::GetSpectralClass(double luminosity, bool& known, LStr255& spectralClass) const {
  const double bv = GetBMinusV(known);
  spectralClass = "";
  if (known) SpectralClassOf(bv, luminosity, spectralClass);
}

void THTStar::SpectralClassOf(double bv, double luminosity, LStr255& spectralClass) {
  spectralClass = "";
  const double logL = std::log10(luminosity);
  std::span<const SpectralEntry> table;
  const char* suffix;
  // The main-sequence band is tested before the luminosity steps and wins over them. At B-V -0.30
  // it runs from 1.648 to 3.898 in log luminosity, so a star of 5000 (3.70) gets class V although
  // it passes the Ib step.
  if (-2.806 * bv + 0.806 <= logL && logL <= -2.806 * bv + 3.056) {
    table = kClassV;
    suffix = " V";
  } else if (luminosity >= 30000.0) {
    table = kClassIa;
    suffix = " Ia";
  } else if (luminosity >= 3370.0) {
    table = kClassIb;
    suffix = " Ib";
  } else if (luminosity >= 560.0) {
    table = kClassII;
    suffix = " II";
  } else if (luminosity >= 0.01) {
    table = kClassIII;
    suffix = " III";
  } else {
    // A luminosity of 0 also ends here: its logarithm is minus infinity, which fails the band
    // test.
    spectralClass = "Undefined";
    return;
  }
  // Takes the first entry from the red end whose centre is not above `bv`: 0.65 in class V passes
  // over G5 (0.68) and gives "G2 V". A B-V bluer than the first centre, such as -0.40, matches
  // nothing and leaves the text empty.
  for (auto entry = table.rbegin(); entry != table.rend(); ++entry) {
    if (entry->centreBV <= bv) {
      spectralClass = entry->label;
      spectralClass.Append(LStr255(suffix));
      return;
    }
  }
}
