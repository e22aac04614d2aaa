#include "equipment/TCCD.h"

#include <cmath>

#include "equipment/TDSLR.h"
#include "foundation/geometry/MathUtilities.h"

std::vector<std::unique_ptr<TCCD>> TCCD::sCCDs;
std::vector<std::unique_ptr<TDSLR>> TDSLR::sDSLRs;

void TCCD::SetRotationAngle(double radians) {
  double angle = std::fmod(radians, k2Pi);
  if (angle < 0.0) angle += k2Pi;
  if (!(angle < k2Pi)) angle = 0.0;  // fmod of a value just under 0 can round up to 2 pi
  fRotationAngle = angle;
}

void TCCD::SetGuideChip(double offsetMM, double widthMM, double heightMM) {
  fHasGuideChip = true;
  fGuideChipOffset = offsetMM;
  fGuideChipWidth = widthMM;
  fGuideChipHeight = heightMM;
}
