#include "equipment/TCCD.h"

#include <cmath>

#include "equipment/TDSLR.h"

std::vector<std::unique_ptr<TCCD>> TCCD::sCCDs;
std::vector<std::unique_ptr<TDSLR>> TDSLR::sDSLRs;

void TCCD::SetRotationAngle(double radians) {
  constexpr double kTwoPi = 2.0 * M_PI;
  double angle = std::fmod(radians, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  if (!(angle < kTwoPi)) angle = 0.0;  // fmod of a value just under 0 can round up to 2 pi
  fRotationAngle = angle;
}

void TCCD::SetGuideChip(double offsetMM, double widthMM, double heightMM) {
  fHasGuideChip = true;
  fGuideChipOffset = offsetMM;
  fGuideChipWidth = widthMM;
  fGuideChipHeight = heightMM;
}
