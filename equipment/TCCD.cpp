/*
 * Defines the lists of cameras and DSLRs, the default camera, and the rules for rotation angles
 * and guide chips. SetRotationAngle limits an angle, while NormalizeRotation wraps it.
 */
#include "equipment/TCCD.h"

#include <algorithm>
#include <cmath>

#include "equipment/TDSLR.h"
#include "foundation/geometry/MathUtilities.h"

std::vector<std::unique_ptr<TCCD>> TCCD::sCCDs;
std::vector<std::unique_ptr<TCCD>> TCCD::sCCDsDB;
std::vector<std::unique_ptr<TDSLR>> TDSLR::sDSLRs;
std::vector<std::unique_ptr<TDSLR>> TDSLR::sDSLRsDB;

TCCD::TCCD(const LStr255& name) : TCCD(name, 4.9, 3.6) {
  fGuideChipOffset = 9.2;
  fGuideChipWidth = 2.45;
  fGuideChipHeight = 1.8;
  fGuideChipPixelWidth = 250.0;
  fGuideChipPixelHeight = 145.0;
}

void TCCD::SetRotationAngle(double radians) {
  // Tested first because clamp would let a NaN through. Otherwise 7.0 is stored as 2 pi and -1.0
  // as 0.
  if (std::isnan(radians)) radians = M_PI;
  fRotationAngle = std::clamp(radians, 0.0, k2Pi);
}

double TCCD::NormalizeRotation(double radians) {
  if (!std::isfinite(radians)) return M_PI;
  double angle = std::fmod(radians, k2Pi);
  // fmod keeps the sign of its input: -5 pi / 2 leaves -pi / 2, which becomes 3 pi / 2.
  if (angle < 0.0) angle += k2Pi;
  if (!(angle < k2Pi)) angle = 0.0;  // fmod of a value just under 0 can round up to 2 pi
  return angle;
}

void TCCD::SetGuideChip(double offsetMM, double widthMM, double heightMM) {
  // Giving sizes also switches the guide chip on; its pixel counts stay as they were.
  fHasGuideChip = true;
  fGuideChipOffset = offsetMM;
  fGuideChipWidth = widthMM;
  fGuideChipHeight = heightMM;
}
