/*
 * Turns a magnitude into a dot's diameter in pixels, from its distance to the limiting magnitude,
 * the colour and the print scale.
 */
#include "render/TRenderableObjectOptions.h"

#include "foundation/geometry/MathUtilities.h"
#include "render/TScenePrintInfo.h"

TRenderableObjectOptions::TRenderableObjectOptions() { UseFactoryDefaults(); }

void TRenderableObjectOptions::UseFactoryDefaults() {
  fColoursOff = false;
  fColourSaturation = kDefaultColourSaturation;
  fCurveWeight = kDefaultCurveWeight;
  fMinPixelDiameter = kDefaultMinPixelDiameter;
  fMaxPixelDiameter = kDefaultMaxPixelDiameter;
  fMagnitudeRange = kDefaultMagnitudeRange;
}

double TRenderableObjectOptions::Magnitude2PixelDiameter(TScenePrintInfo const* scene, TOpenGLColour const* colour,
                                                         double magnitude, double limitMagnitude) {
  const double t = Normalize(0.0, fMagnitudeRange, limitMagnitude - magnitude);
  const double s = t * t * (3.0 - 2.0 * t);
  // The curve weight blends a straight line (0) with an S-curve (1): t = 0.25 gives s = 0.156, and
  // a weight of 0.5 gives 0.203.
  double d = fMinPixelDiameter + (fMaxPixelDiameter - fMinPixelDiameter) * ((1.0 - fCurveWeight) * t + fCurveWeight * s);

  if (colour != nullptr && d < kColourBoostLimit) {
    const double sum = double(colour->red) + double(colour->green) + double(colour->blue);
    // Small dots of dark or saturated colours grow: white (sum 3) stays as it is, sum 2 gives 1.25
    // times, pure red (sum 1) doubles.
    double k = 3.0 - sum;
    if (k < 2.0) k /= sum;  // sum > 1 here, so never a division by 0
    d *= 1.0 + 0.5 * k;
    if (d > kColourBoostLimit) d = kColourBoostLimit;
  }
  // Applied after the cap, so printed dots may exceed kColourBoostLimit.
  if (scene != nullptr && scene->IsPrinting()) d *= 2.0 * scene->GetPrintScale();
  return d;
}
