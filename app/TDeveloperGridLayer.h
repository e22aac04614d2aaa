#pragma once
// The developer's grid: the chunk-walk grid of a five-degree chunker of the J2000
// equatorial sky, drawn over a frame the layer clears to black (nothing else clears the sky
// yet). It shows every pan and zoom of the start-up window; only the developer switch
// (TDeveloperGridLH) makes one.

#include <memory>

#include "layers/TLayer.h"

class TChunker;

class TDeveloperGridLayer : public TLayer {
 public:
  TDeveloperGridLayer(TSituation* situation, TLayerHandler* handler);
  ~TDeveloperGridLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;

  SInt32 GetFramesDrawn() const { return fFramesDrawn; }

 private:
  std::unique_ptr<TChunker> fChunker;
  SInt32 fFramesDrawn = 0;
};
