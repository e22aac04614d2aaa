// Going to a point in space: the observer stands at the point, looking at and rotating
// about the Sun, with the field of view it had.

#include "foundation/geometry/TCartesian.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSpotSelection3D.h"

namespace {
// Texts of the undo list 11000.
constexpr SInt16 kUndoStrings = 11000;
constexpr SInt16 kZoomUndo = 6;
constexpr SInt16 kGoThereUndo = 68;
}  // namespace

void TSpotSelection3D::DoGoThere(TScene* scene) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TCartesian point;
  if (!Get3DLocation(point, host.GetSituation(scene))) return;
  // The field stays what it is, as one undoable step with the move.
  if (TProjector* projector = host.GetProjector(scene)) {
    double width = 0.0, height = 0.0;
    projector->GetFieldOfView(width, height, true);
    host.SetFieldOfViewViaValueList(scene, -1.0, -1.0, width, height, kUndoStrings, kZoomUndo);
  }
  const TCartesian origin(0.0, 0.0, 0.0);
  auto* location = new TStationaryLocation();
  location->SetHelio(kJ2000Coordinates, point);
  location->SetRotationCentre(kJ2000Coordinates, origin);
  // The Sun's place, looked at from the new place.
  TSpotSelection3D sun(origin, origin);
  host.SetLocationViaValueList(scene, location, &sun, kUndoStrings, kGoThereUndo);
}
