#pragma once
// The handler of the no-person's-land layer (identifier and drawing order 55000: after the
// guides, stars, planets and indicators, before the on-screen information). It has no
// option sets and no preferences; the registry makes it right after the background handler.

#include "layers/TLayerHandler.h"

constexpr SInt32 kNoPersonsLandLayerID = 55000;

class TNoPersonsLandLH : public TLayerHandler {
 public:
  TNoPersonsLandLH();
  ~TNoPersonsLandLH() override;

  // The registry's factory of the automatic handler.
  static TLayerHandler* Create();

  TLayer* CreateNewLayer(TSituation* situation) override;
};
