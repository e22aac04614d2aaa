// The layer's names: a body of the solar system named in a value list or a script (the
// layer's search in equals mode, the first body in the list's order), and the labels of the
// bodies the observer cannot see taken out of the frame's name lists.

#include <vector>

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "projection/TNameList.h"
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

namespace {

// Pixels: a body drawn smaller than this is a dot, which hides nothing behind it.
constexpr double kSmallestHidingDisc = 3.0;

}  // namespace

bool TPlanetLayer::IsHiddenByTheGround(PlanetID id) {
  const TPlanetSelection selection(id);
  return fSituation != nullptr && fSituation->IsSelectionObscured(&selection);
}

void TPlanetLayer::RemoveLabelsOfUnseenBodies() {
  if (fDrawList == nullptr || fSituation == nullptr) return;
  const std::vector<TPlanetToDraw>& entries = fDrawList->Entries();
  const double threshold = GetHorizonThreshold();
  auto hidden = [&](PlanetID id) {
    if (IsHiddenByTheGround(id)) return true;
    const TPlanetToDraw* labelled = nullptr;
    for (const TPlanetToDraw& entry : entries)
      if (entry.fPlanet != nullptr && entry.fPlanet->GetPlanetID() == id) labelled = &entry;
    if (labelled == nullptr) return false;
    // Behind a nearer body's disc (the body the observer stands on counts once it is seen
    // as a globe, not as the ground).
    for (const TPlanetToDraw& entry : entries) {
      TDynamicPlanet* nearer = entry.fPlanet;
      if (nearer == nullptr || nearer == labelled->fPlanet || !entry.fShown || !(entry.fDepth < labelled->fDepth))
        continue;
      if (nearer->IsHomePlanet() && nearer->CanDrawHorizon(threshold)) continue;
      const double radius = nearer->fPixelRadius;
      if (!(radius >= kSmallestHidingDisc)) continue;
      const double dv = labelled->fWindowCentre.v - entry.fWindowCentre.v;
      const double dh = labelled->fWindowCentre.h - entry.fWindowCentre.h;
      if (dv * dv + dh * dh < radius * radius) return true;
    }
    return false;
  };
  for (TNameList* list : fNameLists) {
    if (list == nullptr) continue;
    std::vector<unsigned long> unseen;
    for (TNameDrawer* request = list->GetFirst(); request != nullptr; request = request->fNext)
      if (hidden(PlanetID(request->fKey))) unseen.push_back(request->fKey);
    for (unsigned long key : unseen) list->RemoveSelection(kPlanetLayerID, key);
  }
}
