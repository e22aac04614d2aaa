#pragma once
// The layer of the local (altitude-azimuth) guide in one situation.

#include "layers/guides/TGuidesLayerBase.h"

class TLocalLayer : public TGuidesLayerBase {
 public:
  TLocalLayer(TSituation* situation, TLayerHandler* handler);
  // Only an observer standing on a body's surface sees the horizon guide.
  bool ShouldDisplay(unsigned char flag) override;
  // With labels on: the ticks and compass points of the horizon while it is shown.
  void DrawFancyLabelsAndTicks(TScene* scene, const VRect& frame) override;
  // Sixteen ticks across the horizon every 22.5 degrees (the four cardinal ones longer), and
  // the eight compass points along it, at the opacity alpha (0..1).
  void DrawTicksOnEquator(TScene* scene, const VRect& frame, double alpha);
  void DrawCompassPoints(TScene* scene, const VRect& frame, double alpha);
  // Ticks along the meridian through the zenith every degree (longer every 5 and 10) and
  // altitude labels every 10 degrees, at the opacity alpha (0..1).
  void DrawTicksOnMeridian(TScene* scene, const VRect& frame, double alpha);
  // The telescope's minimum and maximum altitudes as yellow circles of constant altitude.
  void DrawTelescopeSlewLimits(TScene* scene, TChunkerBase* chunker) override;

  // A latitude along the meridian, 0 to 350 degrees round through the zenith and nadir, as
  // the altitude it shows (-90 to 90 degrees).
  static double FoldAltitude(double degrees);
};
