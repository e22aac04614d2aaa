// The scenery list of the start-up: the scenery files' services (their folder, the
// forgetting of selections, the texture cache of horizon pictures), gScenery read from the
// scenery folder, and the location services that find the sceneries in it.

#include "app/StartUpScenery.h"

#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TSceneryLocationServices.h"
#include "horizon/UScenery.h"

void MakeScenery() {
  T3DHorizonDrawer::InstallServices();
  if (gScenery == nullptr) gScenery = new UScenery;
  TLocationServices::Set(new TSceneryLocationServices);
}
