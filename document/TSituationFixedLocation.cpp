// The switch from the present place to a fixed point in space at the same position and
// orientation: the observer stops moving with a body and stays where it was in the J2000
// frame, free to be moved through space from there.

#include <memory>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "location/TStationaryLocation.h"
#include "selection/TSelection.h"

namespace {

// Bodies larger than this (AU, about 50 km) lift an observer who is low over them.
constexpr double kLiftedBodyRadius = 3.342293562027895e-07;
constexpr double kLowElevation = 100.0;  // metres
constexpr double kMetresPerKilometre = 1000.0;

}  // namespace

TSituation::LiftHeightSource TSituation::sLiftHeightKm = nullptr;

void TSituation::SwitchLocationToFixed(bool addToRecent, bool withUndo, SInt16 list, SInt16 item) {
  if (fLocation == nullptr) return;
  TMatrix rotation;  // identity
  TCartesian position;
  auto* onBody = fLocation->GetLocationKind() == kPlanetLocationKind ? dynamic_cast<TPlanetLocation*>(fLocation)
                                                                      : nullptr;
  TDynamicPlanet* body = onBody != nullptr ? onBody->GetPlanet() : nullptr;
  if (onBody != nullptr) {
    onBody->GetRotationMatrixJ2000ToAltAz(rotation);
    const double elevation = onBody->GetElevation();
    const double lift = sLiftHeightKm != nullptr ? sLiftHeightKm() * kMetresPerKilometre : 0.0;
    if (body != nullptr && body->GetRealRadius() > kLiftedBodyRadius && elevation < kLowElevation) {
      // The position of the lifted observer; the place itself stays as it was. The position
      // is worked out afresh at each height.
      onBody->SetElevation(elevation + lift, false);
      onBody->MarkInvalid();
      onBody->GetLocationXYZ(kJ2000Coordinates, position);
      onBody->SetElevation(elevation, false);
      onBody->MarkInvalid();
    } else {
      onBody->GetLocationXYZ(kJ2000Coordinates, position);
    }
  } else {
    fLocation->GetLocationXYZ(kJ2000Coordinates, position);
  }

  auto* fixed = new TStationaryLocation;
  fixed->SetHelio(kJ2000Coordinates, position);
  fixed->SetRotationCentre(kJ2000Coordinates, TCartesian(0.0, 0.0, 0.0));
  fixed->SetRotationMatrix(rotation);

  // A view locked on the body the observer leaves would pull the point back toward it.
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(this);
  TSelection* locked = scene != nullptr ? scenes.GetLockedSelection(scene) : nullptr;
  TDynamicPlanet* lockedBody =
      locked != nullptr && locked->ObjectIsPlanet() ? locked->GetSolarSystemBody(this) : nullptr;
  if (lockedBody != nullptr && body != nullptr && lockedBody->GetStaticPlanet() == body->GetStaticPlanet())
    scenes.SetLocked(scene, nullptr);

  if (withUndo)
    SetLocationViaValueList(fixed, addToRecent, false, nullptr, false, true, list, item);
  else
    SetLocation(fixed, addToRecent, false);
}
