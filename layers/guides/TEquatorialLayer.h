#pragma once
// The layer of the equatorial guide (equatorial of date) in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TEquatorialLayer : public TGuidesLayerBase {
 public:
  TEquatorialLayer(TSituation* situation, TLayerHandler* handler);

  // With labels on and the equator shown: ticks every 2.5 degrees of right ascension along
  // the equator (longer at the half hours and hours) and the hour labels.
  void DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) override;
  // For an observer on a body: the circle of declination beyond which stars never set.
  void DrawCircumpolarRegionBoundary(TScene* scene, TChunkerBase* chunker) override;
  // The telescope's minimum and maximum declinations as grey circles of declination.
  void DrawTelescopeSlewLimits(TScene* scene, TChunkerBase* chunker) override;

  // The poles, then the precession circles and the equinox's hour angle when shown.
  void DrawPoles(const VRect& frame) override;
  // The circles that the celestial poles describe around the ecliptic poles over a
  // precession cycle (radius the obliquity), drawn through the ecliptic guide's chunker,
  // with ticks every 1000 years and era labels; nothing without the ecliptic guide layer.
  void DrawPrecessionCircles(TScene* scene, const VRect& frame);
  // The era label of a precession tick value (28000 at the present pole, 1000 less a
  // tick); empty for a value without one.
  static void GetPrecessionTickLabel(long value, LStr255& out);
};
