#pragma once
// One display's colour transfer formula, as the display services take it: for each channel,
// the output at input level x (0 to 1) is minimum + (maximum - minimum) * x^gamma, outputs
// 0 to 1. Night vision keeps one record per display.

#include "platform/MacTypes.h"

struct TMacGammaFormula {
  UInt32 displayID = 0;  // the display services' identifier of the display
  float redMin = 0.0f, redMax = 1.0f, redGamma = 1.0f;
  float greenMin = 0.0f, greenMax = 1.0f, greenGamma = 1.0f;
  float blueMin = 0.0f, blueMax = 1.0f, blueGamma = 1.0f;

  // The dim red of night vision at brightness b (0 to 1) for the display: red from 0.05 up to
  // 0.25 + 0.35 b with gamma 0.6, green and blue from 0 up to 0.1 b with gamma 0.75.
  static TMacGammaFormula NightVision(UInt32 displayID, double brightness);
  // (1 - t) from + t to, number by number, for the display of `to`.
  static TMacGammaFormula Blend(const TMacGammaFormula& from, const TMacGammaFormula& to, double t);

  bool operator==(const TMacGammaFormula&) const = default;
};
