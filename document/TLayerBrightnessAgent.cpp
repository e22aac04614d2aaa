/*
 * Points the general fade of a double at the brightness field of one option set, or at null when
 * there is no set.
 */
#include "document/TLayerBrightnessAgent.h"

#include "document/TOptions.h"

TLayerBrightnessAgent::TLayerBrightnessAgent(TSituation* situation, TOptions* options, double endBrightness,
                                             double duration)
    : TFadingDoubleAgent(situation, options != nullptr ? &options->fBrightness : nullptr, endBrightness, duration),
      fOptions(options) {}

TLayerBrightnessAgent::~TLayerBrightnessAgent() = default;

// End value and duration do not count: two fades of one set are equal even when they lead to
// different levels.
bool TLayerBrightnessAgent::IsEqualTo(TAgent* other) const {
  auto* brightness = dynamic_cast<TLayerBrightnessAgent*>(other);
  return brightness != nullptr && brightness->fOptions == fOptions;
}
