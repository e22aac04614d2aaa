/*
 * Connects the body code to the shared sphere lists and to the open situations, and brings a
 * situation up to date after a body has been added to it.
 */
#include "layers/solar_system/TDistanceSpheresPlanetServices.h"

#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "layers/TLayer.h"
#include "layers/TPlanetLayerInterface.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"

bool TDistanceSpheresPlanetServices::GetDistanceSpheresFile(TStaticPlanet* body, LFile* file) {
  return TSharedDistanceSpheresList::GetDistanceSpheresFile(body, file);
}

TDistanceSpheresList* TDistanceSpheresPlanetServices::NewDistanceSpheresList() {
  return new TSharedDistanceSpheresList;
}

// Returns a copy, empty when there is no list, so a caller can loop over it while situations come
// and go.
std::vector<TSituation*> TDistanceSpheresPlanetServices::GetSituations() {
  const std::vector<TSituation*>* situations = TSituation::GetSituationList();
  return situations != nullptr ? *situations : std::vector<TSituation*>();
}

TDynamicPlanet* TDistanceSpheresPlanetServices::FindPlanet(TSituation* situation, PlanetID planetID) {
  return situation != nullptr ? situation->FindPlanet(planetID) : nullptr;
}

// Order matters here: the new body's cached fields and the layer's flat list are renewed first,
// then the computation stamp moves on, and the scenes are refreshed last so that they see the new
// state. A situation without such a planet layer skips only the list.
void TDistanceSpheresPlanetServices::PlanetAddedToSituation(TSituation* situation, TDynamicPlanet* planet) {
  if (situation == nullptr || planet == nullptr) return;
  planet->CacheSituationFields();
  // The planets layer finds and lists bodies from its flat list: it gets one that holds the
  // new body, so that a search by name finds it.
  if (auto* layer = dynamic_cast<TPlanetLayerInterface*>(situation->GetPlanetLayer()))
    layer->SetPlanetList(situation->CreateDynamicPlanetList());
  situation->IncrementComputationStamp();
  situation->RefreshScenes(true);
}
