/*
 * Keeps at most one owned selection; an offer replaces it only after passing both the distance and
 * the rectangle test.
 */
#include "scene/TClosestSelection.h"

#include "scene/TSceneSelections.h"

TClosestSelection::~TClosestSelection() { Clear(); }

void TClosestSelection::Clear() {
  if (fSelection != nullptr) TSceneSelections::Get().Delete(fSelection);
  fSelection = nullptr;
  fDistance = kNoDistance;
}

bool TClosestSelection::SetSelection(FPoint point, double distance, TSelection* selection) {
  // Negated so that a NaN distance is refused too; at equal distance the earlier offer stays.
  if (!(distance < fDistance)) return false;
  if (point.v < fRect.top || point.v >= fRect.bottom || point.h < fRect.left || point.h >= fRect.right) return false;
  if (fSelection != nullptr && fSelection != selection) TSceneSelections::Get().Delete(fSelection);
  fPoint = point;
  fDistance = distance;
  fSelection = selection;
  return true;
}
