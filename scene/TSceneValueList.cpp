// The scene's part of a change list the situation executes: the gaze, the field of view and
// its animation, the gaze-zoom goal's zoom flag and the lock; and the present values of the
// same keys, which become the old values a change is undone from.

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"

namespace {

using namespace scenekeys;
bool Holds(const TValueList& list, SInt16 index) { return list.FindPair(LStr255(kSceneKeys, index)) != nullptr; }

}  // namespace

CoordinateSystemEnum TScene::GetSystemOfOrientation() const {
  TLocalizer* localizer = fSituation != nullptr ? fSituation->GetLocalizer() : nullptr;
  return localizer != nullptr ? localizer->GetCoordinateSystemOfOrientation() : kLocalCoordinates;
}

void TScene::ReadViewFromValueList(TValueList* list) {
  if (list == nullptr) return;

  // The gaze keys hold the raw gaze, which is in the orientation's frame.
  double degrees = 0.0;
  if (fProjector) {
    if (list->GetDouble(kSceneKeys, kGazeAltitudeKey, degrees))
      fProjector->SetGazeTheta(kOrientationCoordinates, degrees * kRadiansPerDegree, false);
    if (list->GetDouble(kSceneKeys, kGazeAzimuthKey, degrees))
      fProjector->SetGazePhi(kOrientationCoordinates, degrees * kRadiansPerDegree, true);
  }

  unsigned char zoom = 0;
  const bool zoomGiven = list->GetBoolean(kSceneKeys, kGoalZoomKey, zoom);
  if (zoomGiven) {
    if (zoom)
      fGazeZoomGoal.SetZoomOn();
    else
      fGazeZoomGoal.DontZoom();
  }

  double width = 0.0;
  if (list->GetDouble(kSceneKeys, kFieldWidthKey, width)) {
    SDimension16 size;
    GetSceneSize(size);
    double paneWidth = size.width;
    double paneHeight = size.height;
    if (TProduct::GetProduct(true)->HasSphericalScreen()) paneWidth = paneHeight = std::min(paneWidth, paneHeight);
    double height = paneWidth > 0.0 ? width * paneHeight / paneWidth : width;
    list->GetDouble(kSceneKeys, kFieldHeightKey, height);
    unsigned char animate = 0;
    list->GetBoolean(kSceneKeys, kFieldAnimateKey, animate);
    SetFieldDirect(width, height, animate);
  }

  std::unique_ptr<TSelection> locked(TSelection::CreateSelection(list, 0));
  // A bare position where the view already looks would be no lock worth restoring, but the
  // lists of undo and redo set the gaze (above) before their lock: dropping it here would
  // leave the lock from before in place while the view looks elsewhere. Such a spot is
  // locked like any other selection.
  if (!locked) {
    if (TSelection::SetLockedToNULL(list)) SetLocked(nullptr, kZoomStateKeep, false, false);
    return;
  }
  const EZoomState state = zoomGiven ? (zoom ? kZoomStateZoom : kZoomStateKeep) : locked->GetZoomState();
  const bool animate = locked->GetAnimate();
  const bool noRotation = locked->GetNoRotation();
  SetLocked(locked.release(), state, animate, noRotation);
}

void TScene::WriteViewPresentValues(TValueList* list) {
  if (list == nullptr) return;
  if (fProjector) {
    if (Holds(*list, kGazeAltitudeKey))
      list->SetDouble(kSceneKeys, kGazeAltitudeKey, fProjector->GetGazeThetaRaw() * kDegreesPerRadian, kDoubleStyle,
                      kDoubleDigits, 0);
    if (Holds(*list, kGazeAzimuthKey))
      list->SetDouble(kSceneKeys, kGazeAzimuthKey, fProjector->GetGazePhiRaw() * kDegreesPerRadian, kDoubleStyle,
                      kDoubleDigits, 0);
    if (Holds(*list, kFieldWidthKey) || Holds(*list, kFieldHeightKey)) {
      double width = 0.0;
      double height = 0.0;
      fProjector->GetFieldOfView(width, height, true);
      list->SetDouble(kSceneKeys, kFieldWidthKey, width * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
      list->SetDouble(kSceneKeys, kFieldHeightKey, height * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
      // The old field comes back at once, with the goal no longer zooming.
      list->SetBoolean(kSceneKeys, kFieldAnimateKey, false, 0);
      list->SetBoolean(kSceneKeys, kGoalZoomKey, false, 0);
    }
  }
  // A lock or an unlock: the present lock, or the unlock flag.
  LStr255 lockClass;
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, lockClass, 0);
  const LStr255 unlock(kSelectionKeyStrings, kNoLockedSelectionKey);
  if (list->FindPair(lockClass) == nullptr && list->FindPair(unlock) == nullptr) return;
  if (fLockedSelection != nullptr) {
    list->DeleteEntry(unlock);
    fLockedSelection->WriteToValueList(list, 0);
  } else {
    list->DeleteEntry(lockClass);
    list->SetBoolean(unlock, true, 0);
  }
}
