#include "layers/allsky/TAllSkyImageLayer.h"

#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"

TAllSkyImageLayer::TAllSkyImageLayer(TSituation* situation, TAllSkyImageLH* handler)
    : TLayer(situation, handler), fAllSkyOptions(new TAllSkyImageOptions()), fHandler(handler) {
  fOptions = fAllSkyOptions;
}

TAllSkyImageLayer::~TAllSkyImageLayer() = default;

void TAllSkyImageLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  // The tiles are not drawn yet: the layer keeps its option set and its place in the
  // drawing order (2100).
}
