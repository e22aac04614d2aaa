/*
 * Gives the selections' searches situations to calculate in, and finds the scene, frame counter
 * and refraction that go with a situation. Rise and set searches work in a hidden situation,
 * brought in line with the caller's at each request, so the caller's own is not the one they
 * change. DisposeSituations deletes the hidden situations, so a pointer obtained earlier must not
 * be used after it.
 */
#include "scene/TSceneSelectionSkyServices.h"

#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "scene/TScene.h"
#include "selection/TSelectionAtom.h"

namespace {

TSituation* gRiseSetSituation = nullptr;

TScene* SceneShowing(TSituation* situation) {
  if (situation == nullptr) return nullptr;
  TScene* active = TScene::GetActiveScene();
  if (active != nullptr && active->GetSituation() == situation) return active;
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation) return scene;
  return nullptr;
}

TSituation* SituationOfScene(TScene* scene) { return scene != nullptr ? scene->GetSituation() : nullptr; }

}  // namespace

TSceneSelectionSkyServices::~TSceneSelectionSkyServices() = default;

void TSceneSelectionSkyServices::Install() {
  static TSceneSelectionSkyServices services;
  TSelectionSkyServices::Set(&services);
  TSelectionAtom::sSituationOfScene = &SituationOfScene;
}

void TSceneSelectionSkyServices::DisposeSituations() {
  delete gRiseSetSituation;
  // Without this the next search would synchronize a deleted situation instead of making a new
  // one.
  gRiseSetSituation = nullptr;
  // The tools' calculating situation forgets itself as it goes.
  delete TSituation::GetCalculatingSituation();
}

TSituation* TSceneSelectionSkyServices::GetRiseSetSituation(TSituation* caller) {
  if (caller == nullptr) return nullptr;
  // A thread's own situation comes first, and on this path the shared one is neither made nor
  // changed.
  if (TSituation* own = GetThreadRiseSetSituation()) {
    // A caller that already works in this situation gets it back as it is, with nothing to copy.
    if (caller != own) own->SynchronizeWith(caller);
    return own;
  }
  if (gRiseSetSituation == nullptr) gRiseSetSituation = new TSituation(nullptr, true);
  if (caller != gRiseSetSituation) gRiseSetSituation->SynchronizeWith(caller);
  return gRiseSetSituation;
}

TSituation* TSceneSelectionSkyServices::GetCalculatingSituation(TSituation* caller) {
  TSituation* calculating = TSituation::GetCalculatingSituation();
  // Unlike the rise and set situation, this one is not made on demand: the result is null when
  // none exists, and unsynchronized when there is no caller.
  if (calculating != nullptr && caller != nullptr) calculating->SynchronizeWith(caller);
  return calculating;
}

TSituation* TSceneSelectionSkyServices::NewCalculatingSituation() { return new TSituation(nullptr, true); }

void TSceneSelectionSkyServices::DeleteSituation(TSituation* situation) { delete situation; }

bool TSceneSelectionSkyServices::GetSceneFrame(TSituation* situation, SInt32& frameCounter, TSituation*& shown) {
  TScene* scene = SceneShowing(situation);
  // On false both outputs keep their old values, so the result must be tested first.
  if (scene == nullptr) return false;
  frameCounter = scene->GetFrameCounter();
  shown = scene->GetSituation();
  return true;
}

TScene* TSceneSelectionSkyServices::GetSceneOf(TSituation* situation) { return SceneShowing(situation); }

void TSceneSelectionSkyServices::DoAtmosphericRefractionCorrection(TSituation* situation, CoordinateSystemEnum system,
                                                                   const TPolar& in, TPolar& out) {
  // With no observer to refract for, the direction passes through unchanged.
  if (situation == nullptr) {
    out = in;
    return;
  }
  situation->DoAtmosphericRefractionCorrection(system, in, out);
}
