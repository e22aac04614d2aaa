/*
 * Ties the grid's layers to a fixed ID and drawing order, and reads the switch from the
 * environment.
 */
#include "app/TDeveloperGridLH.h"

#include <cstdlib>
#include <cstring>

#include "app/TDeveloperGridLayer.h"

TDeveloperGridLH::TDeveloperGridLH() : TLayerHandler(kDeveloperGridLayerID, kDeveloperGridDrawingOrder) {}

TLayer* TDeveloperGridLH::CreateNewLayer(TSituation* situation) { return new TDeveloperGridLayer(situation, this); }

bool TDeveloperGridLH::IsSwitchedOn() {
  const char* value = std::getenv(kDeveloperGridVariable);
  // An unset variable gives null, which strcmp must not receive; the match is exact, so "01" means
  // off.
  return value != nullptr && std::strcmp(value, "1") == 0;
}
