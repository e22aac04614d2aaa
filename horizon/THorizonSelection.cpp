/*
 * Supplies what selections of horizon elements share: their info rows, their place on the sky and
 * neutral answers for what they do not support. The values come from the subclass through
 * GetAngle, GetElevation and GetDistance, so the code here holds no position of its own.
 * MakeInfoAtoms asks for the rows one at a time through the virtual MakeInfoAtom, which lets a
 * subclass add row types and pass the others down.
 */
#include "horizon/THorizonSelection.h"

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "horizon/T3DHorizonDrawer.h"
#include "projection/TLocalizer.h"
#include "selection/TSelectionAtom.h"
#include "selection/TStaticAtom.h"

namespace {

constexpr UInt32 kHorizonGroup = 6;
constexpr AtomTypeT kNameRow = 100;
constexpr AtomTypeT kAzimuthRow = 510;
constexpr AtomTypeT kElevationRow = 4000;

// The built-in text steps in when the string list yields an empty title.
LStr255 Title(SInt16 list, SInt16 item, const char* fallback) {
  LStr255 title(list, item);
  return title.Length() > 0 ? title : LStr255(fallback);
}

}  // namespace

THorizonSelection::THorizonSelection(T3DHorizonDrawer* drawer)
    : TSelection(0, 0, kLabelPrecedence), fDrawer(drawer) {}

void THorizonSelection::WriteSelf(LStream*) const {}

TFontFace* THorizonSelection::GetFont(TScene*) { return sDefaultSelectionFont; }

// Leaves the item array untouched, so no menu entries come from here.
void THorizonSelection::BuildContextualPopup(TScene*, QDPoint, TArray<TContextualMenuItem*>&, unsigned char) {}

void THorizonSelection::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  for (AtomTypeT type : {kNameRow, kAzimuthRow, kElevationRow}) MakeInfoAtom(type, situation, atoms);
}

void THorizonSelection::MakeInfoAtom(AtomTypeT type, TSituation* situation, TArray<TInfoAtom*>* atoms) {
  if (atoms == nullptr) return;
  LStr255 text;
  switch (type) {
    case kNameRow:
      GetName(text, situation);
      atoms->AddItem(new TStaticAtom(type, kHorizonGroup, Title(10013, 19, "Name"), text));
      return;
    case kAzimuthRow:
      // The angle is kept in degrees, while the formatter is given radians.
      UStrings::Float2DegreesString(GetAngle() * kRadiansPerDegree, text, 2);
      atoms->AddItem(new TStaticAtom(type, kHorizonGroup, Title(10007, 10, "Azimuth"), text));
      return;
    case kElevationRow:
      // Unlike the two rows above, this one is given the selection instead of finished text;
      // GetAtomDescriptor formats the elevation.
      atoms->AddItem(new TSelectionAtom(type, kHorizonGroup, Title(10013, 14, "Elevation"), this));
      return;
    default:
      TSelection::MakeInfoAtom(type, situation, atoms);
  }
}

void THorizonSelection::GetAtomDescriptor(UInt32 type, TSituation* situation, LStr255& text, TInfoAtom* atom,
                                          bool formatted) {
  if (type == kElevationRow) {
    UStrings::Distance2String(GetElevation(), 4, text, kAutomaticDistanceUnit, true);
    return;
  }
  TSelection::GetAtomDescriptor(type, situation, text, atom, formatted);
}

// Fails only without a drawer. Without a situation or localizer the result is still true, but out
// then holds the local horizon vector, not a J2000 one.
bool THorizonSelection::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  if (fDrawer == nullptr) return false;
  TCartesian local;
  fDrawer->NodeToAltAz(GetAngle(), GetDistance(nullptr), GetElevation(), local);
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  if (localizer == nullptr) {
    out = local;
    return true;
  }
  localizer->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJ2000Coordinates, local, out);
  return true;
}

// No key is handled by default; a subclass that can be moved overrides this.
bool THorizonSelection::HandleKeyPress(const EventRecord&) { return false; }
