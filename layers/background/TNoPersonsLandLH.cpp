/*
 * Supplies the handler through a static factory; the handler in turn makes a new layer for each
 * situation passed in, giving itself as the layer's handler.
 */
#include "layers/background/TNoPersonsLandLH.h"

#include "layers/background/TNoPersonsLandLayer.h"

TNoPersonsLandLH::TNoPersonsLandLH() : TLayerHandler(kNoPersonsLandLayerID, kNoPersonsLandLayerID) {}

TNoPersonsLandLH::~TNoPersonsLandLH() = default;

TLayerHandler* TNoPersonsLandLH::Create() { return new TNoPersonsLandLH(); }

TLayer* TNoPersonsLandLH::CreateNewLayer(TSituation* situation) { return new TNoPersonsLandLayer(situation, this); }
