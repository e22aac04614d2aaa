#include "layers/guides/TEquatorialLayer.h"

#include "layers/guides/TEquatorialOptions.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 2;
}  // namespace

TEquatorialLayer::TEquatorialLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kJNowCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TEquatorialOptions;
  options->fGridResolution = kGridResolution;
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 3);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 4);
}
