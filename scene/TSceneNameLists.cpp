// The scene's name lists: collected from the layers each time the sky is recomputed,
// placed all at once without overlap through the label-placement registry, and drawn
// around the planets layer; between rebuilds the same lists are drawn again.

#include <new>
#include <vector>

#include "document/TSituation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "scene/TSceneSelections.h"
#include "time/TFlowingTime.h"

namespace {

// The class of the lists drawn once more after the planets.
constexpr long kOverPlanetsClass = 6;

// Every label of the list's layer that belongs to a selection of the list is left
// undrawn: the selections draw their own.
void MarkListed(TNameList* names, const TSelectionList* selections, TSituation* situation) {
  if (selections == nullptr) return;
  TSceneSelections& access = TSceneSelections::Get();
  const long count = access.GetCount(selections);
  for (long i = 0; i < count; ++i) {
    const TSelection* selection = access.GetItem(selections, i);
    if (selection == nullptr) continue;
    names->MarkSelectionNotToDraw(access.GetLayerID(selection), access.GetKey(selection, situation));
  }
}

}  // namespace

void TScene::SetUpForNames() {
  // The names drawn beneath the placed labels are noted afresh every frame.
  if (fRealEstateRegistry) fRealEstateRegistry->ClearBeneath();
  const SInt32 changes = fSituation != nullptr ? fSituation->GetChangeCount() : 0;
  const TFlowingTime* time = GetFlowingTime();
  const bool stillSky = time != nullptr && time->GetFlowState() == kFlowStopped;
  if (!fNeedsFullRedraw && changes == fNameListChangeCount && !stillSky) return;
  DeleteNameLists();
  fNameListChangeCount = changes;
  fNeedNewNameLists = true;
  // Emptied rather than made again: a still sky starts it anew every frame.
  if (fRealEstateRegistry)
    fRealEstateRegistry->Clear();
  else
    fRealEstateRegistry = std::make_unique<TRealEstateRegistry>();
}

void TScene::DeleteNameLists() {
  while (!fNameLists.empty()) {
    delete fNameLists.back();
    fNameLists.pop_back();
  }
}

void TScene::AddNameList(TNameList* list, double priority) {
  if (list == nullptr) return;
  list->SetFade(priority);
  if (fNeedNewNameLists) fNameLists.push_back(list);
}

void TScene::MarkSelectedNamesToNotDraw() {
  if (fNameLists.empty() || !fNeedNewNameLists) return;
  TSceneSelections& access = TSceneSelections::Get();
  TSelectionList* finds = nullptr;
  if (fWantsClosestSelections) {
    finds = access.NewList();
    if (finds != nullptr)
      for (const TClosestSelection& record : fClosestSelections)
        if (record.fSelection != nullptr) access.Append(finds, access.Clone(record.fSelection));
  }
  for (TNameList* names : fNameLists) {
    if (fSituation != nullptr) {
      MarkListed(names, access.GetSelections(fSituation), fSituation);
      MarkListed(names, access.GetFadingSelections(fSituation), fSituation);
      MarkListed(names, access.GetAutoSelections(fSituation), fSituation);
    }
    MarkListed(names, finds, fSituation);
  }
  if (finds != nullptr) access.DeleteList(finds);
}

void TScene::RationalizeNameLists() {
  if (!fNeedNewNameLists || fNameLists.empty()) return;
  TLabelServices& services = TLabelServices::Get();
  const bool rotated = services.LabelsUnderObjectsOn() ||
                       (fProjector && fProjector->GetProjection() == cmd_ProjectionCubeFace);
  long total = 0;
  for (TNameList* names : fNameLists) {
    if (names->IsAvoiding()) total += names->GetCount();
    if (rotated)
      names->CalculateRotatedRectangles(this);
    else
      names->CalculateBaseRectangles(this);
  }
  // Without room for the requests nothing is placed this frame; the lists stay and are
  // drawn as they are.
  std::vector<TNameDrawer*> requests;
  try {
    requests.reserve(std::size_t(total));
  } catch (const std::bad_alloc&) {
    return;
  }
  for (TNameList* names : fNameLists)
    if (names->IsAvoiding())
      for (TNameDrawer* request = names->GetFirst(); request != nullptr; request = request->fNext)
        requests.push_back(request);
  TNameDrawer::SortList(requests.data(), long(requests.size()));
  std::vector<TRotatedRect> under = TNameDrawer::UnplacedRects(fNameLists.data(), long(fNameLists.size()));
  TNameDrawer::DoNameAvoidance(this, requests.data(), long(requests.size()), fLabelWidthScale, &under);
}

void TScene::DrawNames(bool classSixOnly) {
  if (fUseOpenGLThisFrame) fDrawer.CheckForError();
  if (fNameLists.empty()) return;
  // Those that take no part in the placement first, under the placed ones.
  for (const bool avoiding : {false, true})
    for (TNameList* names : fNameLists) {
      if (names->IsAvoiding() != avoiding) continue;
      if (classSixOnly && names->GetKind() != kOverPlanetsClass) continue;
      names->DrawNamesAfterExternalAvoidance(this, true);
    }
}

void TScene::DrawLayerNames(long layerID) {
  for (TNameList* names : fNameLists)
    if (names->GetLayerID() == layerID) names->DrawNamesAfterExternalAvoidance(this, false);
}

void TScene::DrawSingleName(long layerID, long classID, unsigned long key) {
  for (TNameList* names : fNameLists)
    if (names->GetLayerID() == layerID && names->GetKind() == classID) {
      names->DrawLabelManually(key, this);
      return;
    }
}

void TScene::RemoveSelectionFromNameLists(TSelection* selection) {
  if (selection == nullptr) return;
  TSceneSelections& access = TSceneSelections::Get();
  const SInt32 layerID = access.GetLayerID(selection);
  const UInt32 key = access.GetKey(selection, fSituation);
  for (TNameList* names : fNameLists) names->RemoveSelection(layerID, key);
}

// ---------------------------------------------------------------- the hooks of the pass

void TScene::DrawNamesBeforePlanets() {
  MarkSelectedNamesToNotDraw();
  if (fSituation != nullptr) TSceneSelections::Get().AddSelectionsToNameList(fSituation, this);
  RationalizeNameLists();
  DrawNames(false);
}

void TScene::DrawNamesAfterPlanets() { DrawNames(true); }
