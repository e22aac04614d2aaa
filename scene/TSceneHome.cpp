// Going home: the observer flies back to the program's home location, looking along the
// ground toward the home body's equator.

#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/TPolar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "scene/TScene.h"

namespace {

// Undo and redo texts (lists 11000 and 11001).
constexpr SInt16 kViewUndoStrings = 11000;
constexpr SInt16 kGoHomeUndoItem = 46;
// The point looked at lies this far (radians of latitude) nearer the equator, 3 m up.
constexpr double kLookTowardEquator = 0.1;
constexpr double kLookAtHeight = 3.0;  // metres

}  // namespace

void TScene::GoHome() {
  if (fSituation == nullptr || TPlanetLocation::GetHomeLocation() == nullptr) return;
  TPlanetLocation* home = TPlanetLocation::CloneSystemLocation();
  if (home == nullptr) return;
  TPolar place = home->GetSurfacePosition();
  place.theta += place.theta > 0.0 ? -kLookTowardEquator : kLookTowardEquator;
  auto lookAt = std::make_unique<TPlanetSelection>(home->GetPlanetID());
  lookAt->SetSurfaceLocation(place, kLookAtHeight);
  // The location is the situation's from here; the selection stays ours.
  fSituation->SetLocationViaValueList(home, false, true, lookAt.get(), true, true, kViewUndoStrings, kGoHomeUndoItem);
}
