// The solar system as a database of the find panel (1009, listed under the solar system).

#include "foundation/strings/LString.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "selection/TDatabaseMenuItem.h"

void TPlanetLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  // String list 10004 names the find panel's databases; item 8 the solar system.
  databases.push_back(
      new TDatabaseMenuItem(LStr255(10004, 8), TPlanetLayer::kSolarSystemDatabase, kDatabaseGroupSolarSystem, this));
}
