/*
 * Carries out the scene's selection requests on the selection classes themselves, in place of the
 * base class defaults, once Install has run. Most calls forward to the selection, list or
 * situation they are given, and answer a null one with a neutral value such as null or zero.
 * Comparing two picking candidates takes an extra step, because the rule needs the scale of a view
 * that shows the situation.
 */
#include "scene/TSceneSelectionServices.h"

#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionHost.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"
#include "selection/TSelectionMessage.h"

namespace {

// The scale of the view that shows the situation: the active scene's when it shows it, else
// the first scene's that does; one pixel a radian without one.
double PixelsPerRadianOf(TSituation* situation) {
  TScene* active = TScene::GetActiveScene();
  // A scene without a projector is passed over, even the active one, so that another view of the
  // same situation can still give the scale.
  if (active != nullptr && active->GetSituation() == situation && active->GetProjector() != nullptr)
    return active->GetProjector()->GetPixelsPerRadian();
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation && scene->GetProjector() != nullptr)
      return scene->GetProjector()->GetPixelsPerRadian();
  return 1.0;
}

}  // namespace

void TSceneSelectionServices::Install() {
  // Built on the first call and kept until the program ends, because the scene holds only a
  // pointer to it.
  static TSceneSelectionServices services;
  TSceneSelections::Set(&services);
  // What the selections ask of the program: objects by name, named locks, layers on.
  TSceneSelectionHost::Install();
  // What their rise and set searches, information rows and queries ask of the program.
  TSceneSelectionSkyServices::Install();
}

TSelection* TSceneSelectionServices::Clone(const TSelection* selection) {
  return selection != nullptr ? selection->Clone() : nullptr;
}

void TSceneSelectionServices::Delete(TSelection* selection) { delete selection; }

double TSceneSelectionServices::GetAngularDistance(const TSelection* selection) {
  // One radian is about 57 degrees, so a missing selection reads as far from the pointer.
  return selection != nullptr ? selection->GetAngularDistance() : 1.0;
}

void TSceneSelectionServices::SetAngularDistance(TSelection* selection, double radians) {
  if (selection != nullptr) selection->SetAngularDistance(radians);
}

bool TSceneSelectionServices::GetCentreFloat(const TSelection* selection, TSituation* situation, TCartesian& out) {
  TPolar centre;
  if (selection == nullptr || !selection->GetCentrePolar(situation, kJ2000Coordinates, centre)) return false;
  // A radius of 1 drops the object's distance, so the conversion gives the unit vector that the
  // scene's directions must be. When there is no centre, out keeps its old value.
  centre.radius = 1.0;
  out = TCartesian(centre);
  return true;
}

bool TSceneSelectionServices::IsCloserSelection(TSelection* best, TSelection* candidate, TSituation* situation) {
  return TSelection::IsCloserSelection(best, candidate, situation, PixelsPerRadianOf(situation));
}

SInt32 TSceneSelectionServices::GetLayerID(const TSelection* selection) {
  return selection != nullptr ? selection->GetLabelLayerID() : 0;
}

UInt32 TSceneSelectionServices::GetKey(const TSelection* selection, TSituation* situation) {
  return selection != nullptr ? selection->GetLabelKey(situation) : 0;
}

TSelectionList* TSceneSelectionServices::NewList() { return new TSelectionList; }

void TSceneSelectionServices::DeleteList(TSelectionList* list) { delete list; }

long TSceneSelectionServices::GetCount(const TSelectionList* list) { return list != nullptr ? long(list->GetCount()) : 0; }

TSelection* TSceneSelectionServices::GetItem(const TSelectionList* list, long index) {
  // The callers count from 0 and the list from 1: index 0 reads item 1, and index 2 reads item 3.
  // The index is not checked here, so callers keep it from 0 to GetCount - 1.
  return list != nullptr ? (*list)[ArrayIndexT(index + 1)] : nullptr;
}

void TSceneSelectionServices::Append(TSelectionList* list, TSelection* selection) {
  if (selection == nullptr) return;
  // The selection is taken over in every case, so with no list to hold it, it is deleted here. The
  // caller must not delete it after this call.
  if (list == nullptr) {
    delete selection;
    return;
  }
  list->AddItem(selection);
}

const TSelectionList* TSceneSelectionServices::GetSelections(TSituation* situation) {
  return situation != nullptr ? &situation->GetSelections() : nullptr;
}

const TSelectionList* TSceneSelectionServices::GetFadingSelections(TSituation* situation) {
  return situation != nullptr ? &situation->GetFadingSelections() : nullptr;
}

const TSelectionList* TSceneSelectionServices::GetAutoSelections(TSituation* situation) {
  return situation != nullptr ? situation->GetAutoSelections() : nullptr;
}

void TSceneSelectionServices::AddSelectionsToNameList(TSituation* situation, TScene* scene) {
  if (situation != nullptr) situation->AddSelectionsToNameList(scene);
}

TSelection* TSceneSelectionServices::GetSelectionOfMessage(const TMessage* message) {
  // The cast of a null pointer gives null, so a missing message ends like one of another kind.
  auto* carried = dynamic_cast<const TSelectionMessage*>(message);
  return carried != nullptr ? carried->GetSelection() : nullptr;
}
