/*
 * Sets up the equatorial guide's handler with its name and option sets, and gives each situation a
 * new layer that is passed this handler.
 */
#include "layers/guides/TEquatorialLH.h"

#include "layers/guides/TEquatorialLayer.h"
#include "layers/guides/TEquatorialOptions.h"

namespace {
// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kHandlerNameItem = 8;
}  // namespace

TEquatorialLH::TEquatorialLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  // Two separate objects, so changing one leaves the other alone.
  fScrapOptions = new TEquatorialOptions;
  fDefaultOptions = new TEquatorialOptions;
}

TLayerHandler* TEquatorialLH::Create() { return new TEquatorialLH(); }

TLayer* TEquatorialLH::CreateNewLayer(TSituation* situation) { return new TEquatorialLayer(situation, this); }
