// The body's commands that open the windows of its overlays: the distance spheres, and the
// location markers with the surface-feature outlines.

#include "bodies/TCityList.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "layers/solar_system/TPlanetOverlayWindows.h"
#include "layers/solar_system/TPlanetSelection.h"

bool TPlanetSelection::AllowsLocationMarkers(TScene* scene) {
  if (scene == nullptr) return false;
  TStaticPlanet* body = GetStaticPlanet(TDocumentSceneServices::Get().GetSituationOfScene(scene));
  TCityList* cities = body != nullptr ? body->GetCityList() : nullptr;
  if (cities == nullptr) return false;
  cities->LoadIfNeeded();
  return !cities->GetCities().empty();
}

void TPlanetSelection::DoDistanceSpheresDialog(TScene* scene) {
  if (scene == nullptr) return;
  TPlanetOverlayWindows::Get().OpenDistanceSpheresWindow(scene, *this);
}

void TPlanetSelection::DoLocationMarkersDialog(TScene* scene) {
  if (scene == nullptr || !AllowsLocationMarkers(scene)) return;
  TPlanetOverlayWindows::Get().OpenLocationMarkersWindow(scene, *this);
}
