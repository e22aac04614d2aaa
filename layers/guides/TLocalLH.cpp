/*
 * Gives the local guide's handler its name and two separate option sets, and makes a TLocalLayer
 * for each situation, passing itself as the layer's handler.
 */
#include "layers/guides/TLocalLH.h"

#include "layers/guides/TLocalLayer.h"
#include "layers/guides/TLocalOptions.h"

namespace {
// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kHandlerNameItem = 7;
}  // namespace

TLocalLH::TLocalLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  fScrapOptions = new TLocalOptions;
  fDefaultOptions = new TLocalOptions;
}

TLayerHandler* TLocalLH::Create() { return new TLocalLH(); }

TLayer* TLocalLH::CreateNewLayer(TSituation* situation) { return new TLocalLayer(situation, this); }
