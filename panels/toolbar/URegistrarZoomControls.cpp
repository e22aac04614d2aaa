/*
 * Registers three controls, then installs TElevationIcon's step function in TSceneElevationSteps
 * as a pointer the scene side can call.
 */
#include "panels/toolbar/URegistrarZoomControls.h"

#include "panels/toolbar/TElevationIcon.h"
#include "panels/toolbar/TZoomIcon.h"
#include "panels/toolbar/TZoomSlider.h"
#include "scene/TSceneElevationSteps.h"

void RegisterZoomControlClasses() {
  TZoomSlider::RegisterClass();
  TZoomIcon::RegisterClass();
  TElevationIcon::RegisterClass();
  TSceneElevationSteps::Set(&TElevationIcon::StepElevationViaValueList);
}
