/*
 * Decides which galaxies pass the magnitude range and which are highlighted, and carries those
 * settings to and from value lists and streams. The highlight mode picks one of three state lists,
 * and the highlight test asks that list alone. Value list entries are found by key, while the
 * stream holds bare values, so its reader must take them in exactly the writer's order. The
 * highlight colour is held in two forms, which SetHighlightColour keeps in step.
 */
#include "layers/universe3d/options/T3dObjectArrayFilter.h"

#include "document/TOptions.h"
#include "foundation/files/LStream.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Doubles go into value lists as fixed-point text with 18 decimals.
constexpr char kFixedPoint = 1;
constexpr short kDecimals = 18;

}  // namespace

// Members are initialised in the order of their declaration, so fHighlightColour already holds its
// default when the drawing colour is made from it. Keep it declared first.
T3dObjectArrayFilter::T3dObjectArrayFilter() : fHighlightDrawingColour(&fHighlightColour) {}

T3dObjectArrayFilter::~T3dObjectArrayFilter() = default;

void T3dObjectArrayFilter::UseFactoryDefaults() {
  fDistanceLimit = kDefaultDistanceLimit;
  fMagnitudeRangeOn = false;
  fMagnitudeRangeLow = kDefaultRangeLow;
  fMagnitudeRangeHigh = kDefaultRangeHigh;
  // As the lists are kept, filaments already on in fFilamentList are highlighted after a reset.
  fHighlightOn = true;
  fHighlightMode = kHighlightFilaments;
  SetHighlightColour(kDefaultHighlightColour);
}

// Change the colour through here: a direct write to the public fHighlightColour would leave the
// drawing colour at its old value.
void T3dObjectArrayFilter::SetHighlightColour(const RGBColor& colour) {
  fHighlightColour = colour;
  fHighlightDrawingColour = TOpenGLColour(&fHighlightColour);
}

// Both ends count as inside: with the range on at -20 to -15, magnitudes -20.0 and -17.3 pass and
// -14.9 does not. A low end above the high end lets nothing through.
bool T3dObjectArrayFilter::IsMagnitudeDrawn(double absoluteMagnitude) const {
  return !fMagnitudeRangeOn || (fMagnitudeRangeLow <= absoluteMagnitude && absoluteMagnitude <= fMagnitudeRangeHigh);
}

// The three filament modes share one list. In mode 4 only the group counts, whatever the filament
// and type; a mode outside 1 to 5, which the readers would store unchecked, highlights nothing.
bool T3dObjectArrayFilter::IsHighlighted(SInt32 filament, SInt32 group, SInt32 type) const {
  if (!fHighlightOn) return false;
  switch (fHighlightMode) {
    case kHighlightFilaments:
    case kHighlightFilaments2:
    case kHighlightFilaments3:
      return fFilamentList.IsReferenceOn(filament);
    case kHighlightGroups:
      return fGroupList.IsReferenceOn(group);
    case kHighlightTypes:
      return fTypeList.IsReferenceOn(type);
    default:
      return false;
  }
}

void T3dObjectArrayFilter::WriteToValueList(TValueList* list, const TOptions& options) const {
  if (list == nullptr) return;
  LStr255 key;
  list->SetDouble(options.CreateLabel(k3dKeyStrings, k3dDistanceLimitKey, key), fDistanceLimit, kFixedPoint, kDecimals,
                  kAppearanceMark);
  list->SetBoolean(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeOnKey, key), fMagnitudeRangeOn, kSwitchMark);
  list->SetDouble(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeLowKey, key), fMagnitudeRangeLow, kFixedPoint,
                  kDecimals, kAppearanceMark);
  list->SetDouble(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeHighKey, key), fMagnitudeRangeHigh, kFixedPoint,
                  kDecimals, kAppearanceMark);
  list->SetBoolean(options.CreateLabel(k3dKeyStrings, k3dHighlightOnKey, key), fHighlightOn, kSwitchMark);
  list->SetInt32(options.CreateLabel(k3dKeyStrings, k3dHighlightModeKey, key), fHighlightMode, kSwitchMark);
  list->SetRGB(options.CreateLabel(k3dKeyStrings, k3dHighlightColourKey, key), &fHighlightColour, kAppearanceMark);
  fTypeList.WriteToValueList(list, options.CreateLabel(k3dKeyStrings, k3dTypeListKey, key));
  fGroupList.WriteToValueList(list, options.CreateLabel(k3dKeyStrings, k3dGroupListKey, key));
  fFilamentList.WriteToValueList(list, options.CreateLabel(k3dKeyStrings, k3dFilamentListKey, key));
}

// The switches go through a byte and change only when the getter reports a value.
void T3dObjectArrayFilter::ReadFromValueList(TValueList* list, const TOptions& options) {
  if (list == nullptr) return;
  LStr255 key;
  unsigned char on = 0;
  list->GetDouble(options.CreateLabel(k3dKeyStrings, k3dDistanceLimitKey, key), fDistanceLimit);
  if (list->GetBoolean(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeOnKey, key), on)) fMagnitudeRangeOn = on != 0;
  list->GetDouble(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeLowKey, key), fMagnitudeRangeLow);
  list->GetDouble(options.CreateLabel(k3dKeyStrings, k3dMagnitudeRangeHighKey, key), fMagnitudeRangeHigh);
  if (list->GetBoolean(options.CreateLabel(k3dKeyStrings, k3dHighlightOnKey, key), on)) fHighlightOn = on != 0;
  list->GetInt32(options.CreateLabel(k3dKeyStrings, k3dHighlightModeKey, key), fHighlightMode);
  // Starts from the present colour and ends in the setter, so that the drawing colour follows
  // whatever was read.
  RGBColor colour = fHighlightColour;
  list->GetRGB(options.CreateLabel(k3dKeyStrings, k3dHighlightColourKey, key), &colour);
  SetHighlightColour(colour);
  fTypeList.ReadFromValueList(list, options.CreateLabel(k3dKeyStrings, k3dTypeListKey, key));
  fGroupList.ReadFromValueList(list, options.CreateLabel(k3dKeyStrings, k3dGroupListKey, key));
  fFilamentList.ReadFromValueList(list, options.CreateLabel(k3dKeyStrings, k3dFilamentListKey, key));
}

// The order is the stored form: filaments, types, groups, unlike the value list's types, groups,
// filaments. A change here needs the same change in ReadFromStream.
void T3dObjectArrayFilter::WriteToStream(LStream* stream) const {
  stream->WriteDouble(fDistanceLimit);
  stream->WriteBoolean(fMagnitudeRangeOn);
  stream->WriteDouble(fMagnitudeRangeLow);
  stream->WriteDouble(fMagnitudeRangeHigh);
  stream->WriteBoolean(fHighlightOn);
  stream->WriteInt32(fHighlightMode);
  fFilamentList.WriteToStream(stream);
  fTypeList.WriteToStream(stream);
  fGroupList.WriteToStream(stream);
}

// Leaves the highlight colour as it was, since the stream has none.
void T3dObjectArrayFilter::ReadFromStream(LStream* stream) {
  fDistanceLimit = stream->ReadDouble();
  fMagnitudeRangeOn = stream->ReadBoolean();
  fMagnitudeRangeLow = stream->ReadDouble();
  fMagnitudeRangeHigh = stream->ReadDouble();
  fHighlightOn = stream->ReadBoolean();
  fHighlightMode = stream->ReadInt32();
  fFilamentList.ReadFromStream(stream);
  fTypeList.ReadFromStream(stream);
  fGroupList.ReadFromStream(stream);
}
