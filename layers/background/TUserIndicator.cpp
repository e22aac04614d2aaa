/*
 * Implements an indicator that a user places, either at the centre of the view with a pixel offset
 * or at a direction in the sky. fCentredInView decides which fields count: the two offsets when it
 * is set, fSkyPosition and fPositionSystem when it is not. GetWindowLocation turns this into a
 * drawing point and GetCentreFloat into a J2000 direction. The remaining code carries the same
 * fields through copying, the labelled value list and the unlabelled binary stream, so a new field
 * has to be added to each of these paths.
 */
#include "layers/background/TUserIndicator.h"

#include <cmath>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "equipment/TEquipment.h"
#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/background/TTelradLH.h"
#include "projection/TProjector.h"
#include "render/TSceneServices.h"

namespace {

constexpr char kDoubleStyle = 1;
constexpr short kDoubleDigits = 18;
// How far beyond the view a centred indicator still counts as on screen, pixels.
constexpr float kOnScreenMargin = 100.0f;

}  // namespace

TUserIndicator::TUserIndicator() : fName(kIndicatorTextStrings, 1) {
  // Without a living handler the default colour is not looked up, and the member keeps its initial
  // value.
  if (TTelradLH::sSingleInstance != nullptr) fIndicatorColour = TEquipment::sDefaultUserIndicatorColour;
}

// Members are listed by hand, so one left out would silently take its default in a clone.
TUserIndicator::TUserIndicator(const TUserIndicator& other)
    : TIndicatorBase(other),
      fName(other.fName),
      fCentredInView(other.fCentredInView),
      fVerticalOffset(other.fVerticalOffset),
      fHorizontalOffset(other.fHorizontalOffset),
      fSkyPosition(other.fSkyPosition),
      fPositionSystem(other.fPositionSystem),
      fIndicatorColour(other.fIndicatorColour) {}

TUserIndicator::~TUserIndicator() = default;

void TUserIndicator::GetName(LStr255& out, const TSituation*) const { out = fName; }

void TUserIndicator::SetSkyPosition(const TCartesian& direction, CoordinateSystemEnum system) {
  fSkyPosition = direction;
  fPositionSystem = system;
  // A fixed position ends centring; the offsets stay stored but are not used until centring is
  // turned on again.
  fCentredInView = 0;
}

// The answer is in J2000 whatever system the position is stored in. A centred indicator has no
// direction of its own: its window point is projected back to the sky, so the result follows the
// view and is false without a projector.
bool TUserIndicator::GetCentreFloat(const TSituation* situation, TCartesian& out) const {
  if (fCentredInView != 0) {
    TScene* scene = TDocumentSceneServices::Get().GetSceneOfSituation(const_cast<TSituation*>(situation));
    TProjector* projector = GetProjector(scene);
    if (projector == nullptr) return false;
    FPoint where = GetExtentCentre(scene);
    where.v += float(fVerticalOffset);
    where.h += float(fHorizontalOffset);
    return projector->Window2CoordSphere(kJ2000Coordinates, where, out);
  }
  // This case needs no conversion, so it works with a null situation; other systems do not.
  if (fPositionSystem == kJ2000Coordinates) {
    out = fSkyPosition;
    return true;
  }
  if (situation == nullptr) return false;
  const_cast<TSituation*>(situation)->CoordSystem2CoordSystemFloat(GetPositionSystem(), kJ2000Coordinates,
                                                                   fSkyPosition, out);
  return true;
}

// For a centred indicator, false means too far outside the view. With a view from 0 to 800 across,
// a horizontal place from -100 up to but not including 900 is accepted, so a reticle whose centre
// is just outside can still be drawn in part.
bool TUserIndicator::GetWindowLocation(TScene* scene, FPoint& out) const {
  if (fCentredInView != 0) {
    out = GetExtentCentre(scene);
    out.v += float(fVerticalOffset);
    out.h += float(fHorizontalOffset);
    FRect extent;
    TSceneServices::Get().GetFExtent(scene, extent);
    return out.v >= extent.top - kOnScreenMargin && out.v < extent.bottom + kOnScreenMargin &&
           out.h >= extent.left - kOnScreenMargin && out.h < extent.right + kOnScreenMargin;
  }
  // Projected in its own system: the same point as the J2000 direction gives, without a
  // round trip through the frames.
  TProjector* projector = GetProjector(scene);
  if (projector == nullptr) return false;
  return projector->CoordSphere2Window(GetPositionSystem(), fSkyPosition, out);
}

void TUserIndicator::CopyIndicatorSettings(const TIndicatorBase* other) {
  TIndicatorBase::CopyIndicatorSettings(other);
  const auto* user = dynamic_cast<const TUserIndicator*>(other);
  // An indicator of another kind shares just the base settings, copied above; name, position and
  // colour stay.
  if (user == nullptr) return;
  fName = user->fName;
  fCentredInView = user->fCentredInView;
  fVerticalOffset = user->fVerticalOffset;
  fHorizontalOffset = user->fHorizontalOffset;
  fSkyPosition = user->fSkyPosition;
  fPositionSystem = user->fPositionSystem;
  fIndicatorColour = user->fIndicatorColour;
}

void TUserIndicator::GetDetails(SInt16& kind, LStr255& name, double& width, double& height, double& angle,
                                LStr255& secondName, unsigned char& shown) const {
  TIndicatorBase::GetDetails(kind, name, width, height, angle, secondName, shown);
  kind = kIndicatorDetailUser;
  name = fName;
}

void TUserIndicator::WriteToValueList(TValueList* list, long number) const {
  if (list == nullptr) return;
  TIndicatorBase::WriteToValueList(list, number);
  // One key buffer serves for every label; the number in the label keeps the indicators of one
  // list apart.
  LStr255 key;
  list->SetRGB(CreateLabel(kIndicatorKeyStrings, kIndicatorColourKey, key, number), &fIndicatorColour, 0);
  list->Set(CreateLabel(kIndicatorKeyStrings, kIndicatorNameKey, key, number), fName, 0);
  list->SetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorCentredKey, key, number), fCentredInView, 0);
  list->SetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorHorizontalOffsetKey, key, number), fHorizontalOffset, 0);
  list->SetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorVerticalOffsetKey, key, number), fVerticalOffset, 0);
  fSkyPosition.WriteToValueList(list, CreateLabel(kIndicatorKeyStrings, kIndicatorSkyPositionKey, key, number));
  list->SetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorSystemKey, key, number), fPositionSystem, 0);
}

void TUserIndicator::ReadUserFromValueList(const TValueList& list, long number) {
  ReadIndicatorFromValueList(list, number);
  auto* values = const_cast<TValueList*>(&list);
  LStr255 key;
  list.GetRGB(CreateLabel(kIndicatorKeyStrings, kIndicatorColourKey, key, number), &fIndicatorColour);
  list.Get(CreateLabel(kIndicatorKeyStrings, kIndicatorNameKey, key, number), fName);
  unsigned char centred = fCentredInView;
  if (list.GetBoolean(CreateLabel(kIndicatorKeyStrings, kIndicatorCentredKey, key, number), centred))
    fCentredInView = centred != 0 ? 1 : 0;
  list.GetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorHorizontalOffsetKey, key, number), fHorizontalOffset);
  list.GetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorVerticalOffsetKey, key, number), fVerticalOffset);
  // Read into a local first, so that a failed read leaves the present position whole.
  TCartesian position;
  if (position.ReadFromValueList(values, CreateLabel(kIndicatorKeyStrings, kIndicatorSkyPositionKey, key, number)))
    fSkyPosition = position;
  // Starts at the present system, which stays when the entry is missing or names another.
  SInt32 system = fPositionSystem;
  // Outside input: only the two systems an indicator can be fixed in are taken.
  if (list.GetInt32(CreateLabel(kIndicatorKeyStrings, kIndicatorSystemKey, key, number), system) &&
      (system == kJ2000Coordinates || system == kLocalCoordinates))
    fPositionSystem = system;
}

void TUserIndicator::WriteSelf(LStream* stream) const {
  if (stream == nullptr) return;
  // The stream has no labels: the order and widths here must match ReadUserFromStream, horizontal
  // offset before vertical.
  TIndicatorBase::WriteSelf(stream);
  stream->WritePString(fName);
  stream->WriteBoolean(fCentredInView != 0);
  stream->WriteInt32(fHorizontalOffset);
  stream->WriteInt32(fVerticalOffset);
  stream->WriteDouble(fSkyPosition.x);
  stream->WriteDouble(fSkyPosition.y);
  stream->WriteDouble(fSkyPosition.z);
  stream->WriteInt32(fPositionSystem);
  stream->WriteColour(fIndicatorColour);
}

void TUserIndicator::ReadUserFromStream(LStream* stream) {
  NeedBytes(stream, 1);
  fShown = stream->ReadBoolean() ? 1 : 0;
  NeedBytes(stream, 1);
  unsigned char name[256];
  stream->ReadPString(name);
  fName = name;
  // centred 1, offsets 4 + 4, position 3 x 8, system 4, colour 6.
  NeedBytes(stream, 1 + 8 + 24 + 4 + 6);
  // The check above covers the rest of the record: 1 + 8 + 24 + 4 + 6 = 43 bytes. A field added
  // below has to be added to that sum.
  fCentredInView = stream->ReadBoolean() ? 1 : 0;
  fHorizontalOffset = stream->ReadInt32();
  fVerticalOffset = stream->ReadInt32();
  fSkyPosition.x = stream->ReadDouble();
  fSkyPosition.y = stream->ReadDouble();
  fSkyPosition.z = stream->ReadDouble();
  fPositionSystem = stream->ReadInt32();
  stream->ReadColour(fIndicatorColour);
}

void TUserIndicator::WriteIndicatorDouble(TValueList* list, SInt16 item, long number, double value) {
  LStr255 key;
  list->SetDouble(CreateLabel(kIndicatorKeyStrings, item, key, number), value, kDoubleStyle, kDoubleDigits, 0);
}

// Infinities and NaN are refused like a missing entry. On false, value is untouched, so the
// caller's default survives.
bool TUserIndicator::ReadIndicatorDouble(const TValueList& list, SInt16 item, long number, double& value) {
  LStr255 key;
  double read = 0.0;
  if (!list.GetDouble(CreateLabel(kIndicatorKeyStrings, item, key, number), read) || !std::isfinite(read)) return false;
  value = read;
  return true;
}
