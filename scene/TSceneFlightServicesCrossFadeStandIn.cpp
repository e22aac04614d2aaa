// STAND-IN until the scene's cross-fades are built: a cross-fade asked for by the spaceship
// switch and the total reset would capture the present picture and blend it out over the
// seconds. Without cross-fades the change shows at once. Replace the body by the scene's
// own CrossFadeSetup (seconds) and drop this file.

#include "scene/TSceneFlightServices.h"

void TSceneFlightServices::CrossFadeSetup(TScene*, double) {}
