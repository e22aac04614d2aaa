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
};
