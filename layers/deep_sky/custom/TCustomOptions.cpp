/*
 * Fills, stores, resets and copies the option set of a custom catalogue layer. In each of these
 * the base class handles its part first, then the fields here follow. Reading and resetting set
 * the switches at once, while copying from another set lets them fade. The set's id links it to
 * its layer handler, whose answer about an images folder shapes the defaults and the markers
 * switch, so the id has to be in place before defaults are applied or a value list is read.
 */
#include "layers/deep_sky/custom/TCustomOptions.h"

#include <string>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "render/TFontFace.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kCustomOptionsNameItem = 3;

constexpr long kLabelFontStyle = 2;
constexpr long kLabelFontSize = 12;
constexpr SInt16 kDefaultLabelCapacity = 10;
constexpr SInt32 kOffsetWithImages = 600;     // hundredths
constexpr SInt32 kOffsetWithoutImages = 500;

// The new set belongs to the caller.
TOptions* CreateFromStream(LStream* stream) { return new TCustomOptions(stream); }

}  // namespace

// Gives the set its id at once, so the handler can be looked up; the defaults wait for
// UseFactoryDefaults.
TCustomOptions::TCustomOptions(SInt32 layerID, SInt32 optionGroup) : TMagnitudeOptions(optionGroup) { Name(layerID); }

// Fills none of this class's own fields: ReadOptionsFromStream does that, and a virtual call made
// by the base constructor would not reach the override here.
TCustomOptions::TCustomOptions(LStream* stream) : TMagnitudeOptions(stream, kCustomOptionsGroup) {}

TCustomOptions::~TCustomOptions() = default;

void TCustomOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kCustomOptionsClassID, &CreateFromStream); }

void TCustomOptions::Name(SInt32 layerID) {
  LStr255 name(kOptionNameStrings, kCustomOptionsNameItem);
  const std::string number = std::to_string(layerID);
  // An SInt32 in decimal has at most 11 characters, so the cast to UInt8 loses nothing.
  name.Append(number.data(), static_cast<UInt8>(number.size()));
  SetOptionsID(layerID, name);
}

TFadingBoolean& TCustomOptions::GetTypeSwitch(int type) {
  // Type indexes come from catalogue records and may be out of range: -1 and 200 both give slot
  // 50. The loops below stop at kTypes, so they neither store, reset nor copy that slot.
  return fTypeSwitches[type >= 0 && type < kTypeSwitches ? type : kTypeSwitches - 1];
}

OSType TCustomOptions::GetClassID() const { return kCustomOptionsClassID; }

// ---------------------------------------------------------------- value list

void TCustomOptions::ReadFromValueList(TValueList* list) {
  // A list meant for another set changes nothing and tells the listeners nothing.
  if (list == nullptr || !IsValueListForThisSet(list)) return;
  TMagnitudeOptions::ReadFromValueList(list);
  LStr255 key;
  list->GetInt32(CreateLabel(kCustomKeyStrings, kSymbolBrightnessKey, key), fSymbolBrightness);
  list->GetInt16(CreateLabel(kCustomKeyStrings, kLabelCapacityKey, key), fLabelCapacity);

  unsigned char on = false;
  LStr255 switches;
  // The text counts only when it covers all 50 types; a shorter one is ignored as a whole in
  // favour of the keys per type.
  if (!list->Get(CreateLabel(kCustomKeyStrings, kTypeSwitchesKey, key), switches) || switches.Length() < kTypes) {
    // An older list: a key per type that is set.
    for (int i = 0; i < kTypes; ++i) {
      CreateLabel(kCustomKeyStrings, kTypeSwitchKey, key);
      const std::string number = std::to_string(i);
      key.Append(number.data(), static_cast<UInt8>(number.size()));
      // A type without a key keeps the switch it has.
      if (list->GetBoolean(key, on)) fTypeSwitches[i].SetBooleanImmediate(on != 0);
    }
  } else {
    // "y" on, "n" off, anything else the value of the type before (off before the first).
    bool previous = false;
    for (int i = 0; i < kTypes; ++i) {
      // Characters count from 1: type 0 is character 1, type 49 character 50.
      const unsigned char c = switches[static_cast<UInt8>(i + 1)];
      // For example "y--n" gives on, on, on, off.
      const bool value = c == 'y' ? true : c == 'n' ? false : previous;
      fTypeSwitches[i].SetBooleanImmediate(value);
      previous = value;
    }
  }

  // A missing handler counts as no images folder, so a stored "off" is then read as on too.
  // Without the key the switch stays as it is.
  if (list->GetBoolean(CreateLabel(kCustomKeyStrings, kMarkersKey, key), on)) {
    // Without pictures the symbols are all there is to see: they stay on.
    fMarkers.SetBooleanImmediate(on != 0 || !HandlerHasImagesFolder());
  }
  if (list->GetBoolean(CreateLabel(kCustomKeyStrings, kImagesKey, key), on)) fImages.SetBooleanImmediate(on != 0);
  if (list->GetBoolean(CreateLabel(kCustomKeyStrings, kOutlinesKey, key), on)) fOutlines.SetBooleanImmediate(on != 0);
  list->GetRGB(CreateLabel(kCustomKeyStrings, kMarkerColourKey, key), &fMarkerColour);
  // Sent last, so listeners find the new values complete.
  BroadcastOptionsChanged();
}

void TCustomOptions::WriteToValueList(TValueList* list) {
  TMagnitudeOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  list->SetInt32(CreateLabel(kCustomKeyStrings, kSymbolBrightnessKey, key), fSymbolBrightness, kAppearanceMark);
  list->SetInt16(CreateLabel(kCustomKeyStrings, kLabelCapacityKey, key), fLabelCapacity, kSwitchMark);
  LStr255 switches;
  // Writes one character for each of the 50 types, the length ReadFromValueList needs to accept
  // the text.
  for (int i = 0; i < kTypes; ++i) switches.Append(fTypeSwitches[i].GetBoolean() ? 'y' : 'n');
  list->Set(CreateLabel(kCustomKeyStrings, kTypeSwitchesKey, key), switches, kSwitchMark);
  for (int i = 0; i < kTypes; ++i) {
    // Only types that are off get a key, so a reader of these keys alone learns nothing about the
    // others. ReadFromValueList passes over them when the full text is present.
    if (fTypeSwitches[i].GetBoolean()) continue;
    CreateLabel(kCustomKeyStrings, kTypeSwitchKey, key);
    const std::string number = std::to_string(i);
    key.Append(number.data(), static_cast<UInt8>(number.size()));
    list->SetBoolean(key, false, kSwitchMark);
  }
  list->SetBoolean(CreateLabel(kCustomKeyStrings, kMarkersKey, key), fMarkers.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kCustomKeyStrings, kImagesKey, key), fImages.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kCustomKeyStrings, kOutlinesKey, key), fOutlines.GetBoolean(), kSwitchMark);
  list->SetRGB(CreateLabel(kCustomKeyStrings, kMarkerColourKey, key), &fMarkerColour, kAppearanceMark);
}

// ---------------------------------------------------------------- stream

void TCustomOptions::ReadOptionsFromStream(LStream* stream, long version) {
  // The fields carry no tags, so their order and widths must match WriteSelf exactly; `version`
  // affects only the base part.
  TMagnitudeOptions::ReadOptionsFromStream(stream, version);
  fSymbolBrightness = stream->ReadInt32();
  fLabelCapacity = stream->ReadInt16();
  for (int i = 0; i < kTypes; ++i) fTypeSwitches[i].ReadFromStream(stream);
  fMarkers.ReadFromStream(stream);
  fImages.ReadFromStream(stream);
  fOutlines.ReadFromStream(stream);
  stream->ReadColour(fMarkerColour);
  // The id is not in the stream: the name is rebuilt from the one the set already holds.
  Name(GetOptionsID());
  BroadcastOptionsChanged();
}

// A field added, dropped or moved here shifts what follows it, so ReadOptionsFromStream has to
// change in step.
void TCustomOptions::WriteSelf(LStream* stream, long version) {
  TMagnitudeOptions::WriteSelf(stream, version);
  stream->WriteInt32(fSymbolBrightness);
  stream->WriteInt16(fLabelCapacity);
  for (int i = 0; i < kTypes; ++i) fTypeSwitches[i].WriteToStream(stream);
  fMarkers.WriteToStream(stream);
  fImages.WriteToStream(stream);
  fOutlines.WriteToStream(stream);
  stream->WriteColour(fMarkerColour);
}

// ---------------------------------------------------------------- defaults and copying

void TCustomOptions::UseFactoryDefaults() {
  TMagnitudeOptions::UseFactoryDefaults();
  UseMagnitudeDefaults();
  // With a folder the layer starts on, showing pictures and no symbols; without one it starts off,
  // with symbols ready for when it is switched on.
  const bool images = HandlerHasImagesFolder();
  SetLayerOnImmediate(images);
  SetLabelsOnImmediate(false);
  fFont->SetFontStyle(kLabelFontStyle);
  fFont->SetFontSize(kLabelFontSize);
  fLabelCapacity = kDefaultLabelCapacity;
  fLabelColour = kDefaultCustomLabelColour;
  // Copied before the inversion, which works in place, so fLabelColour itself stays unchanged.
  fSecondLabelColour = fLabelColour;
  InvertColourBrightness(fSecondLabelColour);
  fImages.SetBooleanImmediate(true);
  fOutlines.SetBooleanImmediate(true);
  fMarkers.SetBooleanImmediate(!images);
  fMarkerColour = kDefaultMarkerColour;
  fSymbolBrightness = kFullBrightness;
  for (int i = 0; i < kTypes; ++i) fTypeSwitches[i].SetBooleanImmediate(true);
}

void TCustomOptions::UseMagnitudeDefaults() {
  TMagnitudeOptions::UseMagnitudeDefaults();
  // Assigned after the base call, so this offset stands whatever the base chose: 6.00 magnitudes
  // with images, 5.00 without.
  fMagnitudeOffset = HandlerHasImagesFolder() ? kOffsetWithImages : kOffsetWithoutImages;
}

void TCustomOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TMagnitudeOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TCustomOptions*>(&otherOptions);
  // Another kind of option set passes on only the base part.
  if (other == nullptr || other == this) return;
  // A set read from a stream carries no catalogue (its form holds no id): taking its id would
  // cut this set off from its catalogue (its images folder, its keys), so only a set that names
  // one passes its name on.
  if (other->GetOptionsID() != 0) Name(other->GetOptionsID());
  fLabelColour = other->fLabelColour;
  fSecondLabelColour = other->fSecondLabelColour;
  fLabelCapacity = other->fLabelCapacity;
  fSymbolBrightness = other->fSymbolBrightness;
  fMarkerColour = other->fMarkerColour;
  // Returns whether the switch really changed; equal switches are left alone and start no fade.
  auto fade = [situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    if (mine.GetBoolean() == theirs.GetBoolean()) return false;
    mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, nullptr);
    return true;
  };
  fade(fImages, other->fImages);
  fade(fOutlines, other->fOutlines);
  // The message goes out only for a real change of the markers; the results for images and
  // outlines are dropped.
  if (fade(fMarkers, other->fMarkers)) BroadcastMessage(TMessage(kMarkersChangedMessage));
  for (int i = 0; i < kTypes; ++i) fTypeSwitches[i].SetBooleanFromAnotherFadingBoolean(other->fTypeSwitches[i], situation, nullptr);
}

// Looked up anew on each call by the current id, so the answer can change once a handler is
// registered or the set is renamed. No registry, no handler or one of another class all give
// false.
bool TCustomOptions::HandlerHasImagesFolder() const {
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler = registry != nullptr ? dynamic_cast<TCustomLH*>(registry->FindLayerHandler(GetOptionsID())) : nullptr;
  return handler != nullptr && handler->HasImagesFolder(false);
}
