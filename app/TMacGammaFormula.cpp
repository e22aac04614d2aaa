/*
 * Builds the night-vision formula for a display and mixes two formulas number by number; neither
 * method limits its inputs to 0 to 1.
 */
#include "app/TMacGammaFormula.h"

TMacGammaFormula TMacGammaFormula::NightVision(UInt32 displayID, double brightness) {
  TMacGammaFormula f;
  f.displayID = displayID;
  f.redMin = 0.05f;
  // At brightness 0.5 red tops out at 0.25 + 0.175 = 0.425, green and blue at 0.05; at 0 red still
  // reaches 0.25.
  f.redMax = float(0.25 + 0.35 * brightness);
  f.redGamma = 0.6f;
  f.greenMin = f.blueMin = 0.0f;
  f.greenMax = f.blueMax = float(0.1 * brightness);
  f.greenGamma = f.blueGamma = 0.75f;
  return f;
}

TMacGammaFormula TMacGammaFormula::Blend(const TMacGammaFormula& from, const TMacGammaFormula& to, double t) {
  auto mix = [t](float a, float b) { return float((1.0 - t) * a + t * b); };
  TMacGammaFormula f;
  f.displayID = to.displayID;
  f.redMin = mix(from.redMin, to.redMin);
  f.redMax = mix(from.redMax, to.redMax);
  f.redGamma = mix(from.redGamma, to.redGamma);
  f.greenMin = mix(from.greenMin, to.greenMin);
  f.greenMax = mix(from.greenMax, to.greenMax);
  f.greenGamma = mix(from.greenGamma, to.greenGamma);
  f.blueMin = mix(from.blueMin, to.blueMin);
  f.blueMax = mix(from.blueMax, to.blueMax);
  f.blueGamma = mix(from.blueGamma, to.blueGamma);
  return f;
}
