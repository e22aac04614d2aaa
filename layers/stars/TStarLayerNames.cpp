// A star named in a value list or a script: the star search in equals mode, first by proper
// name, then by catalogue designation.

#include <vector>

#include "layers/stars/TStarLayer.h"
#include "selection/TSearchQuery.h"

TSelection* TStarLayer::FindSelectionByName(const LStr255& name, ObjectType type) {
  if (!IsSearchableName(name)) return nullptr;
  TSearchQuery query(name, kSearchEquals, kSearchStarDatabase);
  query.SetObjectType(type);
  query.fMaxResults = 1;
  std::vector<TSelection*> found;
  SearchFor(query, &found);
  if (TSelection* star = TakeFirst(found, type)) return star;
  SearchForCatalogue(query, &found);
  return TakeFirst(found, type);
}
