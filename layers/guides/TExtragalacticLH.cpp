/*
 * Sets up the supergalactic guide's handler with its name and option sets, and builds a new layer
 * for each situation passed to it.
 */
#include "layers/guides/TExtragalacticLH.h"

#include "layers/guides/TExtragalacticLayer.h"
#include "layers/guides/TExtragalacticOptions.h"

namespace {
// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kHandlerNameItem = 11;
}  // namespace

TExtragalacticLH::TExtragalacticLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  // Two separate objects, so editing the scrap set leaves the defaults alone.
  fScrapOptions = new TExtragalacticOptions;
  fDefaultOptions = new TExtragalacticOptions;
}

TLayerHandler* TExtragalacticLH::Create() { return new TExtragalacticLH(); }

TLayer* TExtragalacticLH::CreateNewLayer(TSituation* situation) { return new TExtragalacticLayer(situation, this); }
