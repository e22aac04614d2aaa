#pragma once
// The all-sky image's layer in a situation: its option set and the handler's data.

#include "layers/TLayer.h"

class TAllSkyImageDI;
class TAllSkyImageLH;
class TAllSkyImageOptions;

class TAllSkyImageLayer : public TLayer {
 public:
  TAllSkyImageLayer(TSituation* situation, TAllSkyImageLH* handler);
  ~TAllSkyImageLayer() override;

  void DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) override;

  TAllSkyImageOptions* GetAllSkyOptions() const { return fAllSkyOptions; }

 private:
  TAllSkyImageOptions* fAllSkyOptions;  // also the base's option set, which owns it
  TAllSkyImageLH* fHandler;
};
