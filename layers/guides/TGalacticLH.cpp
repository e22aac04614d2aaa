/*
 * Sets up the galactic guide's handler with its name and option sets, and builds a new layer for
 * each situation passed to it.
 */
#include "layers/guides/TGalacticLH.h"

#include "layers/guides/TGalacticLayer.h"
#include "layers/guides/TGalacticOptions.h"

namespace {
// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kHandlerNameItem = 10;
}  // namespace

TGalacticLH::TGalacticLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  // Kept apart from the defaults, so a change to one set doesn't show in the other.
  fScrapOptions = new TGalacticOptions;
  fDefaultOptions = new TGalacticOptions;
}

TLayerHandler* TGalacticLH::Create() { return new TGalacticLH(); }

TLayer* TGalacticLH::CreateNewLayer(TSituation* situation) { return new TGalacticLayer(situation, this); }
