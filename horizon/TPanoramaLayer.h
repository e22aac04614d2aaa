#pragma once
// One situation's panorama layer: the chosen panorama of its handler's folder drawn on the
// sky (the Milky Way's, for one), showing as the sky grows dark enough and fading away as the
// view zooms in.

#include "layers/TLayer.h"

class TPanoramaLH;
class TPanoramaOptions;

class TPanoramaLayer : public TLayer {
 public:
  TPanoramaLayer(TSituation* situation, TLayerHandler* handler);
  ~TPanoramaLayer() override;

  bool ShouldDisplay(unsigned char flag) override;
  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  void DrawDebugTitle() override;

  TPanoramaOptions* GetPanoramaOptions() const;

  // The brightness offset of a plot: a darker sky raises it from a sky-light level of 100
  // to 600, and zooming in from a 20 degree field to the fade field lowers it by up to 0.9
  // of the panorama's own brightness. Field angles in radians.
  static double PlotOffset(double skyLightLevel, double brightnessOffset, bool fadeWhenZoomed, double fieldOfView,
                           double fadeFieldOfView, double panoramaBrightness);
  // The background's sky-light level for the layer's situation: its sky magnitude, the
  // faintest magnitude (hundredths) the sky lets through, 32767 for a dark sky; 0 without a
  // background.
  static double SkyLightLevel(TSituation* situation);

 private:
  TPanoramaLH* fPanoramaHandler;  // not owned
};
