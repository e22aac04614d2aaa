/*
 * Decides whether a small body gets its label and sets the shared starting look of the labels.
 */
#include "layers/solar_system/SmallBodyOptionRules.h"

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TLabelOptions.h"
#include "render/UDrawingUtils.h"

bool SmallBodyLabelRule(const TLabelOptions& options, TDynamicPlanet* body, PlanetType ownType, bool limitOn,
                        double limit) {
  const bool labels = options.GetShouldDrawLabels();
  if (body == nullptr || body->fStaticPlanet == nullptr || body->fStaticPlanet->GetPlanetType() != ownType)
    return labels;
  if (!labels || !limitOn) return labels;
  EclipseState ignored = kNoEclipse;
  // The magnitude arrives in hundredths and the limit is in magnitudes: 1450 becomes 14.5, which
  // fails a limit of 14.0.
  return static_cast<SInt16>(body->GetApparentMagnitude(ignored)) * 0.01 <= limit;
}

void UseSmallBodyLabelDefaults(TLabelOptions& options) {
  options.SetLayerOnImmediate(true);
  options.SetLabelsOnImmediate(false);
  RGBColor grey{0xCCCC, 0xCCCC, 0xCCCC};
  options.SetLabelColour(grey);
  // Changes the variable in place, so the first label colour has to be set before this call.
  InvertColourBrightness(grey);
  options.SetSecondLabelColour(grey);
}
