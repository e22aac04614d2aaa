/*
 * Holds a place in space and derives direction and distance from one vector, the place less the
 * observer's position. That vector comes from a virtual method, so a derived class that overrides
 * it changes both results together. The value-list and stream forms carry the point first and the
 * rotation point second, and the readers rebuild the object from the two.
 */
#include "selection/TSpotSelection3D.h"

#include "bodies/TPlanetSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Metres in an astronomical unit, as the distances of selections have always used it.
constexpr double kSelectionMetresPerAU = 149597870660.0;
// The number is the one TSpotSelection uses for its direction, but here the vector's length
// matters, so it is read back without a check on it.
constexpr SInt16 kPointField = 30;
constexpr SInt16 kRotationPointField = 48;

const bool kRegistered = (TSelection::RegisterClass(kSpotSelection3DClassID, &TSpotSelection3D::Read),
                          TSelection::RegisterStreamClass(kSpotSelection3DClassID, &TSpotSelection3D::ReadStream),
                          true);

}  // namespace

TSpotSelection3D::TSpotSelection3D(const TCartesian& point, const TCartesian& rotationPoint)
    : TSelection(0, 0, 0), fPoint(point), fRotationPoint(rotationPoint) {}

bool TSpotSelection3D::AreEqual(const TSelection* other) const {
  const auto* spot = dynamic_cast<const TSpotSelection3D*>(other);
  return spot != nullptr && spot->GetClassID() == GetClassID() && spot->fPoint.x == fPoint.x &&
         spot->fPoint.y == fPoint.y && spot->fPoint.z == fPoint.z;
}

bool TSpotSelection3D::Get3DLocationFromViewer(TCartesian& out, const TSituation* situation) const {
  // This value stands when there is no observer, which measures from the origin, the Sun. With an
  // observer at (0.25, 0, 0), a point at (1, 0, 0) becomes (0.75, 0, 0).
  out = fPoint;
  TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
  TPlanetObserver* observer = frames != nullptr ? frames->GetObserver() : nullptr;
  if (observer != nullptr) {
    TCartesian here;
    observer->GetLocationXYZ(kJ2000Coordinates, here);
    out = TCartesian(fPoint.x - here.x, fPoint.y - here.y, fPoint.z - here.z);
  }
  return true;
}

bool TSpotSelection3D::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  Get3DLocationFromViewer(out, situation);
  const double length = out.GetLength();
  // An observer standing exactly at the point sees it in no direction, and dividing by the zero
  // length would give NaN. The output already holds the unscaled vector by then, so it is no
  // direction after false.
  if (!(length > 0.0)) return false;
  out = TCartesian(out.x / length, out.y / length, out.z / length);
  return true;
}

double TSpotSelection3D::GetDistance(TSituation* situation) const {
  TCartesian v;
  Get3DLocationFromViewer(v, situation);
  // The vector is in astronomical units: a length of 1.5 gives 224396805990 metres. At the point
  // itself the distance is 0, although GetCentreFloat fails there.
  return v.GetLength() * kSelectionMetresPerAU;
}

void TSpotSelection3D::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  fPoint.WriteToValueList(list, CreateLabel(kSelectionKeyStrings, kPointField, key, number));
  fRotationPoint.WriteToValueList(list, CreateLabel(kSelectionKeyStrings, kRotationPointField, key, number));
}

TSelection* TSpotSelection3D::Read(const TValueList& list, long number) {
  (void)kRegistered;
  LStr255 key;
  auto* list_ = const_cast<TValueList*>(&list);
  // The defaults are assigned again after a failed read, so they hold whatever that read left in
  // the vector. A missing rotation point becomes the Sun.
  TCartesian point(0.0, 0.0, 1.0);
  if (!point.ReadFromValueList(list_, CreateLabel(kSelectionKeyStrings, kPointField, key, number)))
    point = TCartesian(0.0, 0.0, 1.0);
  TCartesian rotation(0.0, 0.0, 0.0);
  if (!rotation.ReadFromValueList(list_, CreateLabel(kSelectionKeyStrings, kRotationPointField, key, number)))
    rotation = TCartesian(0.0, 0.0, 0.0);
  auto* spot = new TSpotSelection3D(point, rotation);
  spot->ReadBaseFromValueList(list, number);
  return spot;
}

void TSpotSelection3D::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  for (const TCartesian* v : {&fPoint, &fRotationPoint}) {
    stream->WriteDouble(v->x);
    stream->WriteDouble(v->y);
    stream->WriteDouble(v->z);
  }
}

TSelection* TSpotSelection3D::ReadStream(LStream* stream, SInt32) {
  (void)kRegistered;
  // Six doubles of 8 bytes; a shorter record throws before anything is allocated.
  NeedBytes(stream, 48);
  double values[6];
  // The loop fixes the order of the reads, as WriteSelf wrote them: 0 to 2 are the point, 3 to 5
  // the rotation point.
  for (double& value : values) value = stream->ReadDouble();
  return new TSpotSelection3D(TCartesian(values[0], values[1], values[2]), TCartesian(values[3], values[4], values[5]));
}
