#include "horizon/TSceneryLocationServices.h"

#include <numbers>

#include "bodies/TDynamicPlanet.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/THorizonOptions.h"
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
  // The foot of the picture matters only where the ground is that picture: it keeps the empty
  // band under a panorama out of the view. Flat ground and a 3D scenery reach down to the
  // nadir, and without a panorama there is no picture at all, so the answer is then the
  // nadir itself: the view's centre may sink to the horizon (lowered by its dip at a height)
  // and no further. (Taken as the horizon, a missing picture's foot would keep the centre of a
  // view 60 degrees tall above about 29 degrees, over ground that is drawn all the way down.)
  constexpr double kNoFoot = -std::numbers::pi / 2.0;
  TScene* scene = TScene::GetActiveScene();
  const THorizonOptions* options = TBodyHorizon::GetHorizonOptions(scene);
  if (body == nullptr || options == nullptr) return kNoFoot;
  const UInt8 style = options->GetStyle();
  if (style != THorizonOptions::kPanoramaStyle && style != THorizonOptions::kGrassStyle) return kNoFoot;
  long reference = -1;
  if (!TBodyHorizon::SelectPanoramicHorizon(*body, scene, reference)) return kNoFoot;
  TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas);
  const TPanorama* panorama = list != nullptr ? list->GetPanoramaFromReference(reference) : nullptr;
  if (panorama == nullptr) return kNoFoot;
  return (panorama->fCentreLatitude - panorama->fVerticalExtent / 2.0) * kRadiansPerDegree;
}
