#include "selection/TSpotSelection.h"

#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"

TSpotSelection::TSpotSelection(const TPolar& direction, CoordinateSystemEnum system, double widthDegrees,
                               double heightDegrees)
    : fDirection(direction), fSystem(system), fWidth(widthDegrees), fHeight(heightDegrees) {
  fDirection.Normalize();
}

bool TSpotSelection::AreEqual(const TSelection* other) const {
  const auto* spot = dynamic_cast<const TSpotSelection*>(other);
  if (spot == nullptr || spot->fSystem != fSystem || spot->fWidth != fWidth || spot->fHeight != fHeight) return false;
  // The same direction to the rounding of its value-list form (a unit vector in text, read
  // back into angles): a spot that went through a change list stays the spot it was.
  constexpr double kSameDirection = 1e-12;  // radians
  const TCartesian a(fDirection);
  const TCartesian b(spot->fDirection);
  TCartesian cross;
  cross.AssignCrossProduct(a, b);
  return a.GetDotProduct(b) > 0.0 && cross.GetLength() < kSameDirection;
}

bool TSpotSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  if (system == fSystem) {
    out = fDirection;
    return true;
  }
  TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
  TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
  if (localizer == nullptr) return false;
  TCartesian v(fDirection);
  localizer->CoordSystem2CoordSystemFloat(fSystem, system, v, v);
  out = TPolar(v);
  out.Normalize();
  return true;
}

namespace {

// Fields of the selection keys (string list 10107) a spot writes after the base ones.
constexpr SInt16 kPositionField = 30;
constexpr SInt16 kSystemField = 38;
constexpr SInt16 kWidthField = 39;
constexpr SInt16 kHeightField = 40;
constexpr SInt16 kSelectableField = 50;
constexpr char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;

// Spots travel in change lists (the view's locks); their reader is known from the start.
const bool kRegistered = (TSelection::RegisterClass(kSpotSelectionClassID, &TSpotSelection::Read), true);

}  // namespace

void TSpotSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TSelection::WriteToValueList(list, number);
  LStr255 key;
  TCartesian(fDirection).WriteToValueList(list, CreateLabel(kSelectionKeyStrings, kPositionField, key, number));
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kSystemField, key, number), static_cast<SInt32>(fSystem), 0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), fWidth, kDoubleStyle, kDoubleDigits,
                  0);
  list->SetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), fHeight, kDoubleStyle,
                  kDoubleDigits, 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kSelectableField, key, number), IsSelectable(), 0);
}

TSelection* TSpotSelection::Read(const TValueList& list, long number) {
  (void)kRegistered;
  LStr255 key;
  TCartesian position(0.0, 0.0, 1.0);
  position.ReadFromValueList(const_cast<TValueList*>(&list), CreateLabel(kSelectionKeyStrings, kPositionField, key, number));
  SInt32 system = kJ2000Coordinates;
  list.GetInt32(CreateLabel(kSelectionKeyStrings, kSystemField, key, number), system);
  double width = -1.0;
  double height = -1.0;
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kWidthField, key, number), width);
  list.GetDouble(CreateLabel(kSelectionKeyStrings, kHeightField, key, number), height);
  auto* spot = new TSpotSelection(TPolar(position), static_cast<CoordinateSystemEnum>(system), width, height);
  spot->ReadBaseFromValueList(list, number);
  return spot;
}
