// The star layer's search dispatch: a query aimed at every database or at the stars goes to
// the stellar data interfaces in chunker order until the results are full.

#include "layers/TChunkedDI.h"
#include "layers/stars/TStarLayer.h"
#include "layers/stars/TStellarDIMixIn.h"
#include "projection/TChunkerBase.h"
#include "selection/TSearchQuery.h"

namespace {

bool AimedAtStars(const TSearchQuery& query) {
  return query.fQueryKind == kSearchAllDatabases || query.fQueryKind == kSearchStarDatabase;
}

template <class Search>
void EachStellarInterface(TStarLayer& layer, const TSearchQuery& query, std::vector<TSelection*>* found,
                          Search search) {
  if (found == nullptr || !AimedAtStars(query)) return;
  for (TChunkerBase* chunker : layer.GetChunkers()) {
    if (static_cast<long>(found->size()) >= query.fMaxResults) return;
    auto* stellar = dynamic_cast<TStellarDIMixIn*>(chunker->GetDataInterface());
    if (stellar != nullptr) search(*stellar);
  }
}

}  // namespace

void TStarLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  EachStellarInterface(*this, query, found,
                       [&](TStellarDIMixIn& di) { di.SearchFor(this, query, found, GetSituation()); });
}

void TStarLayer::SearchForCatalogue(const TSearchQuery& query, std::vector<TSelection*>* found) {
  EachStellarInterface(*this, query, found,
                       [&](TStellarDIMixIn& di) { di.SearchForCatalogue(this, query, found, GetSituation()); });
}
