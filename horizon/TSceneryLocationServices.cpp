#include "horizon/TSceneryLocationServices.h"

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TScenery3File.h"
#include "horizon/UScenery.h"
#include "scene/TScene.h"

bool TSceneryLocationServices::HasSceneryList() { return gScenery != nullptr && gScenery->HasList(); }

TSceneryFile* TSceneryLocationServices::GetSceneryFile(const LStr255& name) {
  return UScenery::GetSceneryFile(name, nullptr);
}

void TSceneryLocationServices::GetSceneryPrettyName(TSceneryFile* file, LStr255& out) {
  out = LStr255();
  if (file != nullptr) file->GetPrettyFileName(out);
}

T3DHorizonDrawer* TSceneryLocationServices::GetHorizonDrawer(TSceneryFile* file) {
  auto* scenery = dynamic_cast<TScenery3File*>(file);
  return scenery != nullptr ? scenery->GetDrawer() : nullptr;
}

double TSceneryLocationServices::GetPanoLowestAlt(TDynamicPlanet* body) {
  long reference = -1;
  if (body == nullptr || !TBodyHorizon::SelectPanoramicHorizon(*body, TScene::GetActiveScene(), reference)) return 0.0;
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  const TPanorama* panorama = list != nullptr ? list->GetPanoramaFromReference(reference) : nullptr;
  if (panorama == nullptr) return 0.0;
  return (panorama->fCentreLatitude - panorama->fVerticalExtent / 2.0) * kRadiansPerDegree;
}
