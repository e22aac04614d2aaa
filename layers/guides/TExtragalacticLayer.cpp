/*
 * Builds the supergalactic layer on the shared guide base with its own options, pole labels and
 * default centre.
 */
#include "layers/guides/TExtragalacticLayer.h"

#include "layers/guides/TExtragalacticOptions.h"

namespace {
// The pole labels (string list 10014).
constexpr SInt16 kPoleLabelStrings = 10014;
constexpr UInt8 kGridResolution = 5;
}  // namespace

TExtragalacticLayer::TExtragalacticLayer(TSituation* situation, TLayerHandler* handler) : TGuidesLayerBase(kSuperGalacticCoordinates, situation, handler) {
  fCelestialLongitudes = 1;
  auto* options = new TExtragalacticOptions;
  options->fGridResolution = kGridResolution;
  // Both pointers refer to one object, so it must be freed only once.
  fGuideOptions = options;
  fOptions = options;
  fSouthPoleLabel = LStr255(kPoleLabelStrings, 19);
  fNorthPoleLabel = LStr255(kPoleLabelStrings, 18);
}

// The base class's centre serves when the rotation centre can't be used.
void TExtragalacticLayer::SetGuideCentreToDefault() { if (!SetGuideCentreToRotationCentre()) TGuidesLayerBase::SetGuideCentreToDefault(); }
