/*
 * Implements the behaviour that selectable sky objects share: names, direction, magnitude, keys,
 * picking and the value-list form. Many answers rest on a few virtual ones: a kind that overrides
 * GetCentreFloat also gets its key, polar direction and constellation, and one that overrides the
 * two-argument GetMagnitude gets the numeric forms. Picking compares stored distances first, then
 * diffuseness and brightness within a small margin. CreateSelection restores a stored object
 * through the reader registered for its class, so registration has to come first. Hooks and
 * translator may be null; names then stay untranslated and hook answers fall back to defaults.
 */
#include "selection/TSelection.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "bodies/TPlanetSituation.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TIntegerCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TProjector.h"
#include "selection/TSelectionMessage.h"

namespace {

// The name in the user's language when the program's translator knows it (context: the
// object names' dictionary of the selections' key strings); unchanged otherwise.
void TranslateObjectName(LStr255& name) {
  if (name.Length() == 0 || gUniversalTranslator == nullptr) return;
  // A separate buffer, so that a failed lookup leaves the name as it was.
  LStr255 translated;
  if (gUniversalTranslator->TranslateName(LStr255(kSelectionKeyStrings, kNameDictionary), name, translated))
    name = translated;
}

std::map<OSType, TSelection::Reader>& Readers() {
  // Built on the first call, so a kind may register during static initialization, whatever order
  // the source files are initialized in.
  static std::map<OSType, TSelection::Reader> readers;
  return readers;
}

// Two pixels: the margin within which brightness, not distance, decides under the pointer.
constexpr double kPickMarginPixels = 2.0;

}  // namespace

std::map<OSType, TSelection::StreamReader>& StreamReaders();

SInt32 (*TSelection::sWhichConstellation)(const TCartesian&) = nullptr;
bool (*TSelection::sLayerHandlerName)(SInt32, LStr255&) = nullptr;

TSelection::TSelection() = default;

TSelection::TSelection(SInt16 iconID, SInt32 layerID, SInt32 labelPrecedence)
    : fIconID(iconID), fLabelPrecedence(labelPrecedence), fLayerID(layerID) {}

TSelection::TSelection(const TSelection& other)
    : LBroadcaster(other),
      fAllowsAddImage(other.fAllowsAddImage),
      fIconID(other.fIconID),
      fPickDistance(other.fPickDistance),
      fLabelPrecedence(other.fLabelPrecedence),
      fLayerID(other.fLayerID) {
  // The fader takes over only the switch's value, at once, so a copy does not continue a fade in
  // progress.
  fFader.SetBooleanImmediate(other.fFader.GetBoolean());
  // SetName allocates a new buffer; sharing the pointer would make both destructors delete the
  // same memory.
  SetName(other.fName);
}

TSelection::~TSelection() {
  // Holders drop the selection before it goes: they are its listeners.
  TSelectionMessage dying(msg_SelectionDying, this, nullptr);
  // The derived part is already destroyed here, so listeners may compare the pointer but must not
  // call Clone or AreEqual, which are pure in this class. The base fields, the name included, are
  // still intact.
  BroadcastMessage(dying);
  delete[] fName;
  fName = nullptr;
  ReleaseDescriptions();
}

void TSelection::ReleaseDescriptions() {
  // The Unicode text is freed only when the flag says it is owned, while the ASCII text is freed
  // regardless. Both come from malloc, so they need free, not delete. Clearing pointers and
  // lengths leaves the object without descriptions and makes a second call harmless.
  if (fOwnsUnicodeDescription) std::free(fUnicodeDescription);
  fUnicodeDescription = nullptr;
  fUnicodeDescriptionLength = 0;
  std::free(fASCIIDescription);
  fASCIIDescription = nullptr;
  fASCIIDescriptionLength = 0;
}

void TSelection::SetName(const unsigned char* name) {
  // The old buffer goes first, so the argument must not be this selection's own stored name, as
  // GetStoredName returns it.
  delete[] fName;
  fName = nullptr;
  if (name == nullptr) return;
  // Room for the length byte and the longest Pascal string, 255 characters. The copy takes only
  // what is used: for "M31" the length byte is 3, so 4 bytes.
  fName = new unsigned char[256];
  std::memcpy(fName, name, std::size_t(name[0]) + 1);
}

void TSelection::GetName(LStr255& out, const TSituation*) const {
  if (fName != nullptr)
    out = LStr255(static_cast<ConstStringPtr>(fName));
  else
    out = LStr255();
}

void TSelection::GetUserFormattedName(LStr255& out, const TSituation* situation, bool) const {
  // Goes through the virtual GetName, so a kind that computes its name gets the translated form
  // without overriding this one.
  GetName(out, situation);
  TranslateObjectName(out);
}

void TSelection::GetCatalogName(LStr255& out) const { out = LStr255(); }

void TSelection::GetCatalogNameForDisplay(LStr255& out) const {
  GetCatalogName(out);
  TranslateObjectName(out);
}

void TSelection::GetLocationName(LStr255& out, TSituation*) { out = LStr255(); }

void TSelection::GetDatabaseName(LStr255& out) {
  LStr255 name;
  if (sLayerHandlerName != nullptr && sLayerHandlerName(fLayerID, name)) out = name;
}

bool TSelection::GetCustomURL(LStr255& out) {
  out = LStr255();
  return false;
}

void TSelection::GetObjectType(LStr255& out) {
  ObjectType2String(GetObjectTypeID(), out);
  if (out.Length() == 0 || gUniversalTranslator == nullptr) return;
  gUniversalTranslator->TranslateName(LStr255(kSelectionKeyStrings, kObjectTypeDictionary), out, out);
}

UInt32 TSelection::GetKey(const TSituation* situation) const {
  TCartesian direction;
  // A zero key therefore also stands for an object without a direction.
  if (!GetCentreFloat(situation, direction)) return 0;
  return MakeKeyFromXYZFloat(direction);
}

bool TSelection::GetCentreFloat(const TSituation*, TCartesian&) const { return false; }

bool TSelection::GetCentrePolar(const TSituation* situation, CoordinateSystemEnum system, TPolar& out) const {
  TCartesian v;
  if (!GetCentreFloat(situation, v)) return false;
  // J2000 needs no turning, so this branch is skipped and the answer works even for a situation
  // without planet frames.
  if (system != kJ2000Coordinates) {
    TPlanetSituation* frames = TPlanetSituation::From(const_cast<TSituation*>(situation));
    TPlanetLocalizer* localizer = frames != nullptr ? frames->GetPlanetLocalizer() : nullptr;
    if (localizer == nullptr) return false;
    localizer->CoordSystem2CoordSystemFloat(kJ2000Coordinates, system, v, v);
  }
  out = TPolar(v);
  out.Normalize();
  return true;
}

bool TSelection::GetCentreJ2000FromSun(TCartesian& out, TSituation* situation) {
  // The position in space comes first because it is heliocentric; the fallback is the direction
  // from the observer.
  if (!Get3DLocation(out, situation) && !GetCentreFloat(situation, out)) return false;
  const double length = out.GetLength();
  // A zero vector, such as an object at the origin, is left as it is to avoid dividing by zero,
  // and the method still answers true. Callers cannot count on unit length in that case.
  if (length > 0.0) out = TCartesian(out.x / length, out.y / length, out.z / length);
  return true;
}

bool TSelection::Get3DLocation(TCartesian&, const TSituation*) const { return false; }

SInt32 TSelection::GetConstellation(TSituation* situation) {
  TCartesian direction;
  if (sWhichConstellation == nullptr || !GetCentreFloat(situation, direction)) return -1;
  return sWhichConstellation(direction);
}

bool TSelection::GetMagnitude(const TSituation*, double&) const { return false; }

// Forwards to the virtual overload, so a kind overrides only that one. Such an override hides this
// form by name in the derived class, unless a using declaration brings it back.
double TSelection::GetMagnitude(const TSituation* situation) const {
  double magnitude = kNoMagnitude;
  return GetMagnitude(situation, magnitude) ? magnitude : kNoMagnitude;
}

double TSelection::GetMagnitudeEx(const TSituation* situation, unsigned char& hasMagnitude,
                                  unsigned char& diffuse) const {
  const double magnitude = GetMagnitude(situation);
  // The exact comparison works because the sentinel is passed on unchanged, without arithmetic.
  hasMagnitude = magnitude != kNoMagnitude ? 1 : 0;
  diffuse = GetMagnitudeIsDiffuse() ? 1 : 0;
  return magnitude;
}

bool TSelection::GetMagnitudeIsDiffuse() const {
  const ObjectType kind = GetObjectTypeID();
  return ObjectTypeMatches('Gxxx', kind) || ObjectTypeMatches('Nxxx', kind);
}

UInt32 TSelection::MakeKeyFromXYZ(SInt32 x, SInt32 y, SInt32) {
  // The mask drops the sign bits that shifting a negative number brings in. A direction with x 0.5
  // and y -0.5 scales to 0x3FFFFFFF and 0xC0000001, giving the key 0x3FFFC000. Directions that
  // differ only in the sign of z share a key.
  const UInt32 high = static_cast<UInt32>(x >> 16) & 0xFFFFu;
  const UInt32 low = static_cast<UInt32>(y >> 16) & 0xFFFFu;
  return (high << 16) | low;
}

UInt32 TSelection::MakeKeyFromXYZFloat(const TCartesian& v) {
  TIntegerCartesian integer;
  integer.AssignCartesian(v);
  return MakeKeyFromXYZ(integer.x, integer.y, integer.z);
}

bool TSelection::IsCloserFloat(double keptDistance, double keptMagnitude, double distance, double magnitude,
                               double pixelsPerRadian) {
  if (keptDistance >= 1.0) return distance < keptDistance;
  // Turns the pixel margin into radians: at 1000 pixels per radian it is 0.002. With the kept
  // object at 0.010, a candidate at 0.0115 can win by brightness, while one of equal magnitude
  // must come below 0.008. A scale of zero or less gives no margin.
  const double tolerance = pixelsPerRadian > 0.0 ? kPickMarginPixels / pixelsPerRadian : 0.0;
  // Written as a negation so that a distance that is not a number loses.
  if (!(distance < keptDistance + tolerance)) return false;
  if (magnitude < keptMagnitude) return true;
  return distance < keptDistance - tolerance;
}

bool TSelection::IsCloserFloat(double keptDistance, double keptMagnitude, double distance, double magnitude,
                               const TProjector* projector) {
  return IsCloserFloat(keptDistance, keptMagnitude, distance, magnitude,
                       projector != nullptr ? projector->GetPixelsPerRadian() : 0.0);
}

bool TSelection::IsCloserSelection(const TSelection* kept, const TSelection* candidate, const TSituation* situation,
                                   double pixelsPerRadian) {
  // Tested before the kept one, so two nulls answer false and a null never replaces anything.
  if (candidate == nullptr) return false;
  if (kept == nullptr) return true;
  const double keptDistance = kept->GetAngularDistance();
  const double distance = candidate->GetAngularDistance();
  if (keptDistance >= 1.0) return distance < keptDistance;
  const double tolerance = pixelsPerRadian > 0.0 ? kPickMarginPixels / pixelsPerRadian : 0.0;
  if (!(distance < keptDistance + tolerance)) return false;
  unsigned char keptHas = 0, keptDiffuse = 0, has = 0, diffuse = 0;
  const double keptMagnitude = kept->GetMagnitudeEx(situation, keptHas, keptDiffuse);
  const double magnitude = candidate->GetMagnitudeEx(situation, has, diffuse);
  // Diffuseness is tested before brightness, so a star can replace a galaxy within the margin even
  // when its magnitude is fainter.
  if (!diffuse && keptDiffuse) return true;
  // Both must have a magnitude, since the sentinel -9999.0 would otherwise count as the brightest
  // of all.
  if (has && keptHas && magnitude < keptMagnitude) return true;
  return distance < keptDistance - tolerance;
}

// ---------------------------------------------------------------- value-list form

void TSelection::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  LStr255 key;
  // CreateLabel returns a reference to key, which the next call overwrites, so each label has to
  // be used at once. The class identifier is stored as a signed number, and CreateSelection casts
  // it back.
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, number),
                 static_cast<SInt32>(GetClassID()), 0);
  if (fName != nullptr)
    list->Set(CreateLabel(kSelectionKeyStrings, kSelectionNameField, key, number),
              LStr255(static_cast<ConstStringPtr>(fName)), 0);
  WriteWebLinkFields(list, number);
  list->SetInt32(CreateLabel(kSelectionKeyStrings, kSelectionLayerField, key, number), fLayerID, 0);
  list->SetInt16(CreateLabel(kSelectionKeyStrings, kZoomStateField, key, number), static_cast<SInt16>(fLockZoomState),
                 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kAnimateField, key, number), fLockAnimate != 0, 0);
  list->SetBoolean(CreateLabel(kSelectionKeyStrings, kNoRotationField, key, number), fLockWithoutRotation != 0, 0);
}

void TSelection::ReadBaseFromValueList(const TValueList& list, long number) {
  LStr255 key;
  LStr255 name;
  // A missing field leaves the member as it was, so a reader sets its defaults before calling
  // this.
  if (list.Get(CreateLabel(kSelectionKeyStrings, kSelectionNameField, key, number), name))
    SetName(static_cast<ConstStringPtr>(name));
  SInt32 layer = 0;
  if (list.GetInt32(CreateLabel(kSelectionKeyStrings, kSelectionLayerField, key, number), layer)) fLayerID = layer;
  SInt16 zoom = 0;
  // Only the low byte is kept, as the state is 8 bits wide: a stored 257 reads as 1.
  if (list.GetInt16(CreateLabel(kSelectionKeyStrings, kZoomStateField, key, number), zoom))
    fLockZoomState = static_cast<EZoomState>(zoom & 0xFF);
  unsigned char flag = 0;
  if (list.GetBoolean(CreateLabel(kSelectionKeyStrings, kAnimateField, key, number), flag))
    fLockAnimate = flag != 0 ? 1 : 0;
  if (list.GetBoolean(CreateLabel(kSelectionKeyStrings, kNoRotationField, key, number), flag))
    fLockWithoutRotation = flag != 0 ? 1 : 0;
}

// Any change here breaks lists already written, since writer and readers find fields only by this
// text. Number 10002 with field 13 gives item 37, "2", then item 13; number 0 gives item 28 with
// no digits. Negative numbers take the last branch and keep their minus sign.
LStr255& TSelection::CreateLabel(SInt16 list, SInt16 field, LStr255& out, long number) {
  if (number == 0) {
    out = LStr255(list, kLockedSelectionPrefix);
  } else if (number >= 10000) {
    out = LStr255(list, kHighSelectionPrefix);
    out.Append(number - 10000);
  } else {
    out = LStr255(list, kSelectionNumberPrefix);
    out.Append(number);
  }
  out.Append(LStr255(list, field));
  return out;
}

TSelection* TSelection::CreateSelection(const TValueList* list, long number) {
  if (list == nullptr) return nullptr;
  LStr255 key;
  SInt32 classID = 0;
  if (!list->GetInt32(CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, number), classID)) return nullptr;
  // The list says which kind it holds, and the lookup turns that into the function able to build
  // it; an unregistered class gives null, not a generic selection.
  const auto found = Readers().find(static_cast<OSType>(classID));
  if (found == Readers().end() || found->second == nullptr) return nullptr;
  return found->second(*list, number);
}

bool TSelection::SetLockedToNULL(const TValueList* list) {
  unsigned char flag = 0;
  return list != nullptr && list->GetBoolean(LStr255(kSelectionKeyStrings, kNoLockedSelectionKey), flag) && flag != 0;
}

void TSelection::RegisterClass(OSType classID, Reader reader) {
  if (reader == nullptr)
    Readers().erase(classID);
  else
    Readers()[classID] = reader;
}

// This registry is separate from the value-list one, so a kind stored in both forms has to
// register a reader in each.
void TSelection::RegisterStreamClass(OSType classID, StreamReader reader) {
  if (reader == nullptr)
    StreamReaders().erase(classID);
  else
    StreamReaders()[classID] = reader;
}
