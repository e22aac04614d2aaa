/*
 * Swaps a horizon element between two places. The constructor clones the selection, so the step
 * does not depend on the caller's selection object, and keeps the place from before the drag.
 * Toggle first checks that the element is still among its drawer's elements, then moves it to the
 * kept place and keeps the one it left, so the same code serves undo and redo in turn.
 */
#include "horizon/THorizonEditAction.h"

#include <algorithm>
#include <cmath>

#include "foundation/strings/LString.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/THorizonElement.h"
#include "horizon/THorizonPict.h"
#include "horizon/THorizonProfile.h"
#include "horizon/TNodeSelection.h"
#include "horizon/TPictureSelection.h"
#include "scene/TScene.h"

THorizonEditAction::Place THorizonEditAction::PlaceOf(const THorizonSelection& selection) {
  Place place;
  place.azimuth = selection.GetAngle();
  place.elevation = selection.GetElevation();
  place.distance = selection.GetDistance(nullptr);
  return place;
}

THorizonEditAction::THorizonEditAction(TScene* scene, const THorizonSelection& selection, const Place& before)
    : TToggler(LStr255("Redo Horizon Edit"), LStr255("Undo Horizon Edit"), true),
      fScene(scene),
      fSelection(static_cast<THorizonSelection*>(selection.Clone())),
      fKept(before) {}

THorizonEditAction::~THorizonEditAction() = default;

bool THorizonEditAction::ElementIsAlive() const {
  T3DHorizonDrawer* drawer = fSelection->GetDrawer();
  if (drawer == nullptr) return false;
  const THorizonElement* element = nullptr;
  long index = 1;
  if (auto* node = dynamic_cast<TNodeSelection*>(fSelection.get())) {
    element = node->GetProfile();
    index = node->GetIndex();
    if (node->GetProfile() == nullptr || index < 1 || std::size_t(index) > node->GetProfile()->GetPoints().size())
      return false;
  } else if (auto* picture = dynamic_cast<TPictureSelection*>(fSelection.get())) {
    element = picture->GetPicture();
  }
  const auto& elements = drawer->GetElements();
  return element != nullptr && std::find(elements.begin(), elements.end(), element) != elements.end();
}

void THorizonEditAction::MoveTo(THorizonSelection& selection, const Place& place) {
  // A node's azimuth is held between its neighbours; its distance is its profile's, which
  // a node drag changes only with the option key.
  if (std::fabs(selection.GetDistance(nullptr) - place.distance) > 1e-9) selection.SetDistance(place.distance);
  selection.SetElevation(place.elevation);
  selection.SetAngle(place.azimuth);
}

void THorizonEditAction::Toggle() {
  if (!ElementIsAlive()) return;
  // Read before the move, which overwrites it. With azimuth 10 kept and 25 present, the element is
  // sent to 10 and 25 is kept for the next toggle.
  const Place present = PlaceOf(*fSelection);
  MoveTo(*fSelection, fKept);
  fKept = present;
  if (T3DHorizonDrawer* drawer = fSelection->GetDrawer()) drawer->SetEdited(true);
  if (fScene != nullptr) fScene->RefreshInvalidate();
}
