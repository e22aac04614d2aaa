/*
 * Fills the four tables with sines and cosines in steps of 5 degrees, scaled to whole numbers in
 * the signed 32-bit range.
 */
#include "layers/guides/GridLookupTables.h"

#include <cmath>

double gRaCosArray[kGridRaEntries] = {};
double gRaSinArray[kGridRaEntries] = {};
double gDecCosArray[kGridDecEntries] = {};
double gDecSinArray[kGridDecEntries] = {};
double* gGridLookupTables[4] = {gRaCosArray, gRaSinArray, gDecCosArray, gDecSinArray};

void FillGridLookupTables() {
  // Exactly pi / 36: 5 degrees in radians.
  constexpr double kStep = 0.08726646259971647;
  constexpr double kScale = 2147483647.0;
  for (int i = 0; i < kGridRaEntries; ++i) {
    gRaCosArray[i] = std::trunc(std::cos(i * kStep) * kScale);
    // Entry 6, 30 degrees, is 0.5 * 2147483647 = 1073741823.5, cut to 1073741823.
    gRaSinArray[i] = std::trunc(std::sin(i * kStep) * kScale);
  }
  for (int i = 0; i < kGridDecEntries; ++i) {
    gDecCosArray[i] = std::trunc(std::sin(i * kStep) * kScale);
    gDecSinArray[i] = std::trunc(std::cos(i * kStep) * kScale);
  }
}
