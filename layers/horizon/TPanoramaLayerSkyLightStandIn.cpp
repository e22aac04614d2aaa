// STAND-IN: the background layer's sky-light level (a 16-bit number the background layer
// works out each frame) does not exist yet; until it does, the panorama layer takes it from
// the background's sky colour: the mean of its components on a scale of 0 (black) to 1000
// (white), so that a night sky (level 0) hides the layer and a day sky (about 800) shows it
// at full brightness. Drop this file when the background layer answers the level itself.
#include "document/TSituation.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/horizon/TPanoramaLayer.h"

double TPanoramaLayer::SkyLightLevel(TSituation* situation) {
  auto* background = situation != nullptr ? dynamic_cast<TBackgroundLayer*>(situation->GetBackgroundLayer()) : nullptr;
  if (background == nullptr) return 0.0;
  const RGBColor& sky = background->GetSkyColour();
  return (double(sky.red) + double(sky.green) + double(sky.blue)) / 3.0 / 65535.0 * 1000.0;
}
