// Going to a star: the observer flies to a fixed point in space just beyond the star, seen
// from the Sun, and turns about the star; the view locks on it. The change of place is
// animated and undoable.

#include <algorithm>
#include <cmath>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/system/TProduct.h"
#include "layers/stars/THTSelection.h"
#include "location/TLocation.h"
#include "location/TStationaryLocation.h"

namespace {

// The margin beyond the star is a hundredth of its distance, within 0.3 and 50 light years
// (AU).
constexpr double kMarginShare = 0.01;
constexpr double kSmallestMargin = 18971.920469085897;
constexpr double kLargestMargin = 3161986.7448476497;
// The arrival is this far (radians, 0.1 degree) nearer the celestial equator than the star,
// so that the star does not hide the Sun behind it.
constexpr double kLatitudeOffset = 0.0016666666666666668;
// Undo texts of the change: string lists 11000 and 11001.
constexpr SInt16 kGoThereItem = 18;

}  // namespace

void THTSelection::DoGoThere(TScene* scene) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TSituation* situation = scenes.GetSituationOfScene(scene);
  if (situation == nullptr) return;
  TCartesian star;
  if (!Get3DLocation(star, situation)) return;  // no parallax: no place to go to

  TPolar polar(star);
  const double margin = std::clamp(polar.radius * kMarginShare, kSmallestMargin, kLargestMargin);
  TCartesian arrival;
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition == nullptr || !edition->GetIsADomeProduct()) {
    polar.radius += margin;
    polar.theta += polar.theta <= 0.0 ? kLatitudeOffset : -kLatitudeOffset;
    arrival = TCartesian(polar);
  } else {
    // A dome stops short of the star on the line from where the audience is.
    TCartesian here;
    if (TLocation* location = situation->GetLocation()) location->GetLocationXYZ(kJ2000Coordinates, here);
    TCartesian toStar = star - here;
    const double length = toStar.GetLength();
    toStar.SetLength(std::max(length - margin, 0.0));
    arrival = here + toStar;
  }

  auto* location = new TStationaryLocation;
  location->SetHelio(kJ2000Coordinates, arrival);
  location->SetRotationCentre(kJ2000Coordinates, star);
  if (situation->IsSpaceShipMode()) {
    situation->SetResumeSpaceShip(true);
    situation->SetSpaceShipMode(false, false);
  }
  situation->SetLocationViaValueList(location, true, true, this, true, true, kRedoStrings, kGoThereItem);
}
