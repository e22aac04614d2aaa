#pragma once
// The layer that finishes the sky of a frame: it has the background layer paint the
// daylight sky over everything drawn so far, then paints the parts of the view outside the
// projection's sky region opaque black (light grey on a printout). It has no option set:
// it is always drawn.

#include "layers/TLayer.h"

class TNoPersonsLandLayer : public TLayer {
 public:
  TNoPersonsLandLayer(TSituation* situation, TLayerHandler* handler);
  ~TNoPersonsLandLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;
  // Always: the layer has no switch.
  bool ShouldDisplay(unsigned char flag) override;

  void DrawDebugTitle() override;
  void DrawDebugInfo() override;
};
