/*
 * Builds the galactic layer on the shared guide base with its own options, pole labels and default
 * centre.
 */
#include "layers/guides/TGalacticLayer.h"

#include "layers/guides/TGalacticOptions.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 5;
}  // namespace

TGalacticLayer::TGalacticLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kGalacticCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TGalacticOptions;
  options->fGridResolution = kGridResolution;
  // One object behind two pointers, to be freed only once.
  fGuideOptions = options;
  fOptions = options;
  // South comes before north in this list, the reverse of the supergalactic labels.
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 7);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 8);
}

void TGalacticLayer::SetGuideCentreToDefault() { SetGuideCentreToGalacticCentre(); }
