// The constellation layer's part in the find panel's searches: the constellations by their
// names as the user reads them, in the databases of constellations (1001 and 1003) and in
// every database. Asterisms are drawn from their own files and are not searched here.

#include <memory>

#include "foundation/strings/LString.h"
#include "layers/constellations/TConstellationLayer.h"
#include "layers/constellations/TConstellationSelection.h"
#include "selection/TDatabaseMenuItem.h"
#include "selection/TSearchQuery.h"

namespace {

bool AimedAtConstellations(const TSearchQuery& query) {
  return query.fQueryKind == kSearchAllDatabases || query.fQueryKind == kConstellationDatabase ||
         query.fQueryKind == kConstellationAndAsterismDatabase;
}

constexpr ObjectType kConstellationType = 'CCxx';

}  // namespace

void TConstellationLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  if (found == nullptr || fDataInterface == nullptr || !AimedAtConstellations(query)) return;
  if (!query.GetDoObjectTypesMatch(kConstellationType)) return;
  for (Constellation c = 0; c < kConstellationCount; ++c) {
    if (long(found->size()) >= query.fMaxResults) return;
    std::unique_ptr<TSelection> selection(CreateSelectionFromConstellation(c));
    if (!selection) continue;
    LStr255 name;
    selection->GetName(name, GetSituation());
    if (name.Length() == 0) continue;
    name.ToUppercase();
    if (!query.IsNameMatchesCriteria(name)) continue;
    if (!query.GetDoCriteriaMatch(selection.get(), GetSituation())) continue;
    found->push_back(selection.release());
  }
}
