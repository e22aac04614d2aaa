/*
 * Keeps a direction in one coordinate system and turns it into other systems on request, through
 * the localizer of the situation it is given. The J2000 vector is derived from the polar form, so
 * both share one conversion and one way to fail. Two saved forms, value list and stream, are each
 * written and read by a matching pair of methods. Both readers build the spot through the public
 * constructor and then set its selectable flag separately.
 */
#include "selection/TSpotSelection.h"

#include "bodies/TPlanetSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

TSpotSelection::TSpotSelection(const TPolar& direction, CoordinateSystemEnum system, double widthDegrees,
                               double heightDegrees)
    : TSelection(0, 0, 0),
      fPosition(direction),
      fCoordinateSystem(system),
      fWidthDegrees(widthDegrees),
      fHeightDegrees(heightDegrees) {
  // The stream reader passes raw angles through here as well, so they are normalised before any
  // comparison or key uses them.
  fPosition.Normalize();
}

// A copy is never selectable.
TSpotSelection::TSpotSelection(const TSpotSelection& other)
    : TSelection(other),
      fPosition(other.fPosition),
      fCoordinateSystem(other.fCoordinateSystem),
      fWidthDegrees(other.fWidthDegrees),
      fHeightDegrees(other.fHeightDegrees) {}

// A null or a selection of another type fails the cast and compares unequal; the class ID test
// also turns away a derived class with an ID of its own. The extents must match exactly, and only
// the direction has a tolerance.
bool TSpotSelection::AreEqual(const TSelection* other) const {
  const auto* spot = dynamic_cast<const TSpotSelection*>(other);
  if (spot == nullptr || spot->GetClassID() != GetClassID() || spot->fCoordinateSystem != fCoordinateSystem ||
      spot->fWidthDegrees != fWidthDegrees || spot->fHeightDegrees != fHeightDegrees)
    return false;
  // The same direction to the rounding of its value-list form (a unit vector in text, read
  // back into angles): a spot that went through a change list stays the spot it was.
  constexpr double kSameDirection = 1e-12;  // radians
  const TCartesian a(fPosition);
  const TCartesian b(spot->fPosition);
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  // For unit vectors the cross product's length is the sine of the angle between them, which for
  // tiny angles is the angle itself. The dot product could not measure it: the cosine of 1e-12
  // differs from 1 by 5e-25, which a double cannot hold. Its sign is still needed, since opposite
  // directions have a zero cross product too.
  return a.GetDotProduct(b) > 0.0 && cross.GetLength() < kSameDirection;
}

// The system takes no part, so equal angles in two systems give the same key; AreEqual tells such
// spots apart.
UInt32 TSpotSelection::GetKey(const TSituation*) const { return MakeKeyFromXYZFloat(TCartesian(fPosition)); }

bool TSpotSelection::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  TPolar polar;
  if (!GetCentrePolar(situation, kJ2000Coordinates, polar)) return false;
  // The stored radius may be other than 1, and the result has to be a unit vector.
  polar.radius = 1.0;
  out = TCartesian(polar);
  return true;
}

bool TSpotSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  // This case comes first because it needs no situation: a spot asked for in its own system has an
  // answer even where no localizer exists.
  if (system == fCoordinateSystem) {
    out = fPosition;
    return true;
  }
  TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
  TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
  if (localizer == nullptr) return false;
  TCartesian v(fPosition);
  localizer->CoordSystem2CoordSystemFloat(fCoordinateSystem, system, v, v);
  out = TPolar(v);
  out.Normalize();
  return true;
}

namespace {

// Fields of the selection keys (string list 10107) a spot writes after the base ones.
constexpr SInt16 kPositionField = 30;
// Read finds the values by these same numbers, so changing one makes it miss the field in lists
// already written.
constexpr SInt16 kSystemField = 38;
constexpr SInt16 kWidthField = 39;
constexpr SInt16 kHeightField = 40;
constexpr SInt16 kSelectableField = 50;
constexpr char kDoubleStyle = 1;
// AreEqual compares the extents exactly, so digits lost in the text would make a spot read back
// unequal to its source.
constexpr short kDoubleDigits = 18;

// Spots travel in change lists (the view's locks) and documents; their readers are known
// from the start.
const bool kRegistered = (TSelection::RegisterClass(kSpotSelectionClassID, &TSpotSelection::Read),
                          TSelection::RegisterStreamClass(kSpotSelectionClassID, &TSpotSelection::ReadStream), true);

}  // namespace

void TSpotSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  TCartesian(fPosition).WriteToValueList(list, CreateLabel(kSelectionKeyStrings, kPositionField, key, number));
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kSystemField, key, number), static_cast<SInt32>(fCoordinateSystem),
                 0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), fWidthDegrees, kDoubleStyle,
                  kDoubleDigits, 0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), fHeightDegrees, kDoubleStyle,
                  kDoubleDigits, 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kSelectableField, key, number), fSelectable != 0, 0);
}

TSelection* TSpotSelection::Read(const TValueList& list, long number) {
  (void)kRegistered;
  LStr255 key;
  TCartesian position(0.0, 0.0, 1.0);
  if (!position.ReadFromValueList(const_cast<TValueList*>(&list),
                                  CreateLabel(kSelectionKeyStrings, kPositionField, key, number)))
    position = TCartesian(0.0, 0.0, 1.0);
  // A zero or non-finite vector has no direction: the default one stands for it.
  const double length = position.GetLength();
  // The tests are negated so that a NaN length, for which both comparisons are false, is replaced
  // as well.
  if (!(length > 0.0) || !(length < 1e300)) position = TCartesian(0.0, 0.0, 1.0);
  // The getters' results are not checked, so the values set beforehand stand for missing fields:
  // J2000, no wanted field of view, not selectable.
  SInt32 system = kJ2000Coordinates;
  list.GetInt32(CreateLabel(kSelectionKeyStrings, kSystemField, key, number), system);
  double width = -1.0;
  double height = -1.0;
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), width);
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), height);
  unsigned char selectable = 0;
  list.GetBoolean(CreateLabel(kSelectionKeyStrings, kSelectableField, key, number), selectable);
  auto* spot = new TSpotSelection(TPolar(position), static_cast<CoordinateSystemEnum>(system), width, height);
  spot->fSelectable = selectable != 0 ? 1 : 0;
  spot->ReadBaseFromValueList(list, number);
  return spot;
}

// The order and widths here are the format: ReadStream must take the same fields in the same
// order.
void TSpotSelection::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  TSelection::WriteSelf(stream);
  stream->WriteDouble(fPosition.phi);
  stream->WriteDouble(fPosition.theta);
  stream->WriteDouble(fPosition.radius);
  stream->WriteInt32(static_cast<SInt32>(fCoordinateSystem));
  stream->WriteDouble(fWidthDegrees);
  stream->WriteDouble(fHeightDegrees);
  stream->WriteBoolean(fSelectable != 0);
}

TSelection* TSpotSelection::ReadStream(LStream* stream, SInt32) {
  (void)kRegistered;
  // Five doubles, one 32-bit integer and one byte: 40 + 4 + 1 = 45. Checking before the first read
  // means a short record throws before anything is allocated.
  NeedBytes(stream, 45);
  // Each read is a statement of its own because C++ does not fix the order in which call arguments
  // are evaluated; reads placed inside the constructor call could swap fields.
  const double longitude = stream->ReadDouble();
  const double latitude = stream->ReadDouble();
  const double radius = stream->ReadDouble();
  const SInt32 system = stream->ReadInt32();
  const double width = stream->ReadDouble();
  const double height = stream->ReadDouble();
  const bool selectable = stream->ReadBoolean();
  auto* spot = new TSpotSelection(TPolar(longitude, latitude, radius), static_cast<CoordinateSystemEnum>(system),
                                  width, height);
  spot->fSelectable = selectable ? 1 : 0;
  // The layer ID parameter is unused because CreateSelectionFromStream sets it on the returned
  // object.
  return spot;
}
