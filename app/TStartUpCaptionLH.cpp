/*
 * Names the handler and, on each request, makes a new caption layer tied to the given situation.
 */
#include "app/TStartUpCaptionLH.h"

#include "app/TStartUpCaptionLayer.h"

TStartUpCaptionLH::TStartUpCaptionLH() : TLayerHandler(kStartUpCaptionLayerID, kStartUpCaptionLayerID) {
  fName = LStr255("Start-up caption");
}

TLayer* TStartUpCaptionLH::CreateNewLayer(TSituation* situation) { return new TStartUpCaptionLayer(situation, this); }
