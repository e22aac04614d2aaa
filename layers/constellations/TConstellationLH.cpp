#include "layers/constellations/TConstellationLH.h"

#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/constellations/TConstellationSelection.h"
#include "projection/LookupTables.h"

namespace {
// The handler's name (string list 10010).
constexpr SInt16 kHandlerNameStrings = 10010;
constexpr SInt16 kHandlerNameItem = 2;
}  // namespace

TConstellationLH::TConstellationLH() : TLayerHandler(kHandlerID, kDrawingOrder) {
  fDataInterface = new TConstellationDI;
  fName = LStr255(kHandlerNameStrings, kHandlerNameItem);
  fScrapOptions = new TConstellationOptions;
  fDefaultOptions = new TConstellationOptions;
}

TConstellationLH::~TConstellationLH() { delete fDataInterface; }

TLayerHandler* TConstellationLH::Create() {
  TConstellationLH* handler = nullptr;
  try {
    handler = new TConstellationLH;
  } catch (...) {
    // Without the built tables the sky is drawn without constellations; the stars and the
    // other layers do not depend on them.
    return nullptr;
  }
  handler->fDataInterface->AddAsterisms();
  return handler;
}

TLayer* TConstellationLH::CreateNewLayer(TSituation* situation) {
  auto const& tables = fDataInterface->LookupTables();
  LookupTables lookup;
  lookup.fCosRA = tables[0].data();
  lookup.fSinRA = tables[1].data();
  // Row boundary j lies at declination pi/2 - pi j/45: its cosine is sin(pi j/45).
  lookup.fCosDec = tables[2].data();
  lookup.fSinDec = tables[3].data();
  return new TConstellationLayer(situation, this, fDataInterface, &lookup);
}
