// The constellations as databases of the find panel: the constellations (1001), the
// asterisms (1002) and both (1003), listed under the constellations. String list 10004
// names them (items 1, 6 and 7).

#include "foundation/strings/LString.h"
#include "layers/constellations/TConstellationLH.h"
#include "selection/TDatabaseMenuItem.h"

void TConstellationLH::AddSearchableDatabases(std::vector<TDatabaseMenuItem*>& databases) {
  TLayerHandler::AddSearchableDatabases(databases);
  databases.push_back(
      new TDatabaseMenuItem(LStr255(10004, 1), kConstellationDatabase, kDatabaseGroupConstellations, this));
  databases.push_back(new TDatabaseMenuItem(LStr255(10004, 6), kAsterismDatabase, kDatabaseGroupConstellations, this));
  databases.push_back(new TDatabaseMenuItem(LStr255(10004, 7), kConstellationAndAsterismDatabase,
                                            kDatabaseGroupConstellations, this));
}
