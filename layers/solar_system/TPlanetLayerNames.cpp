// A body of the solar system named in a value list or a script: the layer's search in
// equals mode, the first body in the list's order.

#include <vector>

#include "layers/solar_system/TPlanetLayer.h"
#include "selection/TSearchQuery.h"

TSelection* TPlanetLayer::FindSelectionByName(const LStr255& name, ObjectType type) {
  if (!IsSearchableName(name)) return nullptr;
  TSearchQuery query(name, kSearchEquals, kSolarSystemDatabase);
  query.SetObjectType(type);
  query.fMaxResults = 1;
  std::vector<TSelection*> found;
  SearchFor(query, &found);
  return TakeFirst(found, type);
}
