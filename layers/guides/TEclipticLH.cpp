/*
 * Builds the ecliptic guide's handler with its fixed id and drawing order, a name from the string
 * list and two separate option sets, then makes one new layer per request, tied to its situation
 * and this handler.
 */
#include "layers/guides/TEclipticLH.h"

#include "layers/guides/TEclipticLayer.h"
#include "layers/guides/TEclipticOptions.h"

namespace {
// The handler's name (string list 10167).
constexpr SInt16 kHandlerNameStrings = 10167;
constexpr SInt16 kHandlerNameItem = 9;
}  // namespace

TEclipticLH::TEclipticLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  fScrapOptions = new TEclipticOptions;
  fDefaultOptions = new TEclipticOptions;
}

TLayerHandler* TEclipticLH::Create() { return new TEclipticLH(); }

TLayer* TEclipticLH::CreateNewLayer(TSituation* situation) { return new TEclipticLayer(situation, this); }
