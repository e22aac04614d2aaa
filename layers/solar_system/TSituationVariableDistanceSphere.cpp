/*
 * Resetting to the defaults also unbinds the sphere from its situation.
 */
#include "layers/solar_system/TSituationVariableDistanceSphere.h"

void TSituationVariableDistanceSphere::UseDefaults() {
  TDistanceSphere::UseDefaults();
  fSituation = nullptr;
}
