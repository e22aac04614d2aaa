// The drawer's making, its elements and their order.

#include "horizon/T3DHorizonDrawer.h"

#include <algorithm>
#include <functional>

#include "horizon/TFarHorizonProfile.h"
#include "horizon/THorizonElement.h"

T3DHorizonDrawer::SceneryFolderProc T3DHorizonDrawer::sSceneryFolder = nullptr;
T3DHorizonDrawer::ForgetSelectionsProc T3DHorizonDrawer::sForgetSelections = nullptr;
bool T3DHorizonDrawer::sIsEditing = false;
SInt32 T3DHorizonDrawer::sSavedDelayTicks = 0;
T3DHorizonDrawer::HeadsUpDelayProc T3DHorizonDrawer::sHeadsUpDelay = nullptr;

T3DHorizonDrawer::T3DHorizonDrawer(const LFile* file) {
  if (file != nullptr && !file->IsPathEmpty())
    fSceneryFile.SetPath(*file);
  else
    fSceneryFile.ClearPath();
  fReadOK = ReadSceneryFile();
}

T3DHorizonDrawer::~T3DHorizonDrawer() { DeleteElements(); }

void T3DHorizonDrawer::DeleteElements() {
  while (!fElements.empty()) {
    delete fElements.back();
    fElements.pop_back();
  }
}

void T3DHorizonDrawer::SortElements() {
  // From far to near. Elements at one distance keep an order by address, as the file's
  // comparator gives; the exact distances order the rest, so the order is a strict one.
  std::sort(fElements.begin(), fElements.end(), [](const THorizonElement* a, const THorizonElement* b) {
    const double da = a->GetStoredDistance();
    const double db = b->GetStoredDistance();
    if (da != db) return da > db;
    return std::less<const THorizonElement*>()(a, b);
  });
}

void T3DHorizonDrawer::AddElement(THorizonElement* element) {
  fElements.push_back(element);
  SortElements();
}

long T3DHorizonDrawer::CountCloserProfiles(double distance) const {
  return long(std::count_if(fElements.begin(), fElements.end(), [&](const THorizonElement* element) {
    return element->DrawsProfile() && element->GetDistance(this) < distance;
  }));
}

void T3DHorizonDrawer::SetObserverForTesting(double elevation, bool onEarth) {
  fTestObserver = true;
  fTestElevation = elevation;
  fTestOnEarth = onEarth;
}
