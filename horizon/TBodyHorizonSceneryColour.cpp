/*
 * Copies the channels set by SetHorizonColour into a plain RGBColor, dropping its answer.
 */
#include "horizon/TBodyHorizon.h"
#include "render/CRGBColor.h"

RGBColor TBodyHorizon::SceneryGroundColour(TDynamicPlanet& body, TScene* scene) {
  CRGBColor ground;
  SetHorizonColour(body, scene, ground);
  return RGBColor{ground.red, ground.green, ground.blue};
}
