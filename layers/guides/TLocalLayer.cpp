#include "layers/guides/TLocalLayer.h"

#include "document/TSituation.h"
#include "layers/guides/TLocalOptions.h"
#include "location/TLocation.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 4;
}  // namespace

TLocalLayer::TLocalLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kLocalCoordinates, situation, handler) {
  fCelestialLongitudes = 0;
  auto* options = new TLocalOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 9);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 10);
}

bool TLocalLayer::ShouldDisplay(unsigned char flag) {
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  if (location == nullptr || location->GetLocationKind() != kPlanetLocationKind) return false;
  return TGuidesLayerBase::ShouldDisplay(flag);
}
