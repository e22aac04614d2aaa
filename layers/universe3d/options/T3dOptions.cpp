/*
 * Keeps the 3D galaxy layer's settings and moves them between defaults, value lists, streams and
 * other sets of the same class. Each of these paths runs the label set's part first, then this
 * class's own fields, and hands the object filter its share. A set from a stream is made by the
 * registered factory and gets its id, name and values only in ReadOptionsFromStream. Resets,
 * completed reads and copies end with a broadcast, so that listeners find the new values in place.
 */
#include "layers/universe3d/options/T3dOptions.h"

#include <string>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"

namespace {

constexpr SInt16 k3dOptionsNameItem = 22;

constexpr long kLabelFontSize = 14;
constexpr long kLabelFontStyle = 2;  // italic
constexpr char kLabelFontName[] = "Verdana";

// The same number form as the filter's, so the doubles of both parts are written alike.
constexpr char kFixedPoint = 1;
constexpr short kDecimals = 18;

TOptions* CreateFromStream(LStream* stream) { return new T3dOptions(stream); }

}  // namespace

T3dOptions::T3dOptions(SInt32 layerID) : TLabelOptions(k3dOptionsGroup) { Name(layerID); }

// Takes no own field from the stream: until ReadOptionsFromStream runs, the set has its initial
// values and no name from Name.
T3dOptions::T3dOptions(LStream* stream) : TLabelOptions(stream, k3dOptionsGroup) {}

T3dOptions::~T3dOptions() = default;

// The id must be the one GetClassID returns, as it ties a stored set to the factory that makes it
// again.
void T3dOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(k3dOptionsClassID, &CreateFromStream); }

// Layer 7 gets the name string with "7" after it. A 32-bit id has at most 11 characters, sign
// included, so the cast of the length to a byte loses nothing.
void T3dOptions::Name(SInt32 layerID) {
  LStr255 name(kOptionNameStrings, k3dOptionsNameItem);
  const std::string number = std::to_string(layerID);
  name.Append(number.data(), static_cast<UInt8>(number.size()));
  SetOptionsID(layerID, name);
}

OSType T3dOptions::GetClassID() const { return k3dOptionsClassID; }

SInt16 T3dOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->Get3dSettingsID(); }

// ---------------------------------------------------------------- defaults

void T3dOptions::UseOwnFactoryDefaults() {
  // The plain values here repeat the initial values in the class declaration; change both
  // together, or a new set and a reset one will differ.
  fMaxLabels = 12;
  fBoxAroundDataset.SetBooleanImmediate(false);
  fFilter.UseFactoryDefaults();
  fSizeScale = 1.0;
  fRenderBrightness = 1.0;
  fParticleFactor = 1.0;
  // The offset is subtracted, so -1.5 makes an apparent magnitude of 10 count as 11.5, which is
  // fainter.
  fMagnitudeOffset = -1.5;
  fDrawSetBoxes = false;
  fScaleLabelsWithDistance = true;
  fColourSaturation = 1.0;
  fOutlineChunks = false;
  fNameFormat = kCommonName;
  fDrawSetNames = true;
  fGalaxyBrightness = 5.0;
}

void T3dOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  // The layer's own label choices must come after the label set's reset, so that they have the
  // last word.
  SetLabelsOnImmediate(false);
  fFont->SetFontSize(kLabelFontSize);
  fFont->SetFontName(LStr255(kLabelFontName));
  fFont->SetFontStyle(kLabelFontStyle);
  fLabelColour = kDefaultLabelColour;
  UseOwnFactoryDefaults();
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- value list

void T3dOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // Written as true whatever the settings are, under a key from the general option strings and not
  // the 3D ones.
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  // Only the on or off state goes into the list, so a fade under way is not kept.
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dShowImagesKey, key), fShowImages.GetBoolean(), kSwitchMark);
  list->SetInt32(CreateLabel(k3dKeyStrings, k3dMaxLabelsKey, key), fMaxLabels, kAppearanceMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dSizeScaleKey, key), fSizeScale, kFixedPoint, kDecimals, kAppearanceMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dMagnitudeOffsetKey, key), fMagnitudeOffset, kFixedPoint, kDecimals,
                  kAppearanceMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dRenderBrightnessKey, key), fRenderBrightness, kFixedPoint, kDecimals,
                  kAppearanceMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dParticleFactorKey, key), fParticleFactor, kFixedPoint, kDecimals,
                  kAppearanceMark);
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dBoxAroundDatasetKey, key), fBoxAroundDataset.GetBoolean(),
                   kSwitchMark);
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dOutlineChunksKey, key), fOutlineChunks, kSwitchMark);
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dDrawSetBoxesKey, key), fDrawSetBoxes, kSwitchMark);
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dDrawSetNamesKey, key), fDrawSetNames, kSwitchMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dGalaxyBrightnessKey, key), fGalaxyBrightness, kFixedPoint, kDecimals,
                  kAppearanceMark);
  list->SetBoolean(CreateLabel(k3dKeyStrings, k3dScaleLabelsKey, key), fScaleLabelsWithDistance, kSwitchMark);
  list->SetDouble(CreateLabel(k3dKeyStrings, k3dColourSaturationKey, key), fColourSaturation, kFixedPoint, kDecimals,
                  kAppearanceMark);
  // The filter has no keys of its own: it builds them through this set's CreateLabel.
  fFilter.WriteToValueList(list, *this);
}

void T3dOptions::ReadFromValueList(TValueList* list) {
  // A list that is null or belongs to another set changes nothing and causes no broadcast.
  if (list == nullptr || !IsValueListForThisSet(list)) return;
  TLabelOptions::ReadFromValueList(list);
  LStr255 key;
  // Shared by the switches below; it is used only after a getter has reported a value, so one
  // entry's state cannot slip into the next.
  unsigned char on = 0;
  list->GetInt32(CreateLabel(k3dKeyStrings, k3dMaxLabelsKey, key), fMaxLabels);
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dSizeScaleKey, key), fSizeScale);
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dMagnitudeOffsetKey, key), fMagnitudeOffset);
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dRenderBrightnessKey, key), fRenderBrightness);
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dParticleFactorKey, key), fParticleFactor);
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dOutlineChunksKey, key), on)) fOutlineChunks = on != 0;
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dDrawSetBoxesKey, key), on)) fDrawSetBoxes = on != 0;
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dDrawSetNamesKey, key), on)) fDrawSetNames = on != 0;
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dGalaxyBrightnessKey, key), fGalaxyBrightness);
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dScaleLabelsKey, key), on)) fScaleLabelsWithDistance = on != 0;
  list->GetDouble(CreateLabel(k3dKeyStrings, k3dColourSaturationKey, key), fColourSaturation);
  // Loaded switches take their state at once; only CopySettings fades them.
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dShowImagesKey, key), on)) fShowImages.SetBooleanImmediate(on != 0);
  if (list->GetBoolean(CreateLabel(k3dKeyStrings, k3dBoxAroundDatasetKey, key), on))
    fBoxAroundDataset.SetBooleanImmediate(on != 0);
  fFilter.ReadFromValueList(list, *this);
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- stream

void T3dOptions::WriteSelf(LStream* stream, long version) {
  // The version reaches the label set's part only. The fields below have one fixed form, so
  // adding, dropping or moving one shifts all that follows, and streams already stored would no
  // longer fit the reader.
  TLabelOptions::WriteSelf(stream, version);
  // Only the id is stored; the reader builds the name from it again.
  stream->WriteInt32(GetOptionsID());
  fShowImages.WriteToStream(stream);
  fBoxAroundDataset.WriteToStream(stream);
  stream->WriteInt32(fMaxLabels);
  stream->WriteDouble(fSizeScale);
  stream->WriteDouble(fMagnitudeOffset);
  stream->WriteDouble(fRenderBrightness);
  stream->WriteDouble(fParticleFactor);
  stream->WriteBoolean(fOutlineChunks);
  stream->WriteBoolean(fDrawSetBoxes);
  stream->WriteBoolean(fDrawSetNames);
  stream->WriteDouble(fGalaxyBrightness);
  stream->WriteBoolean(fScaleLabelsWithDistance);
  stream->WriteDouble(fColourSaturation);
  fFilter.WriteToStream(stream);
}

void T3dOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  // Reads the id, which must be the first value after the label set's part, and sets both id and
  // name from it.
  Name(stream->ReadInt32());
  fShowImages.ReadFromStream(stream);
  fBoxAroundDataset.ReadFromStream(stream);
  fMaxLabels = stream->ReadInt32();
  fSizeScale = stream->ReadDouble();
  fMagnitudeOffset = stream->ReadDouble();
  fRenderBrightness = stream->ReadDouble();
  fParticleFactor = stream->ReadDouble();
  fOutlineChunks = stream->ReadBoolean();
  fDrawSetBoxes = stream->ReadBoolean();
  fDrawSetNames = stream->ReadBoolean();
  fGalaxyBrightness = stream->ReadDouble();
  fScaleLabelsWithDistance = stream->ReadBoolean();
  fColourSaturation = stream->ReadDouble();
  fFilter.ReadFromStream(stream);
  // Comes after the filter is read, as its values are the last in the stream.
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- copying

void T3dOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // A set of another class gives its label settings only. Copying from itself also stops here, and
  // neither case reaches the broadcast below.
  const auto* other = dynamic_cast<const T3dOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  // A fade is started only when the two states differ; a switch that already agrees is left alone.
  if (fShowImages.GetBoolean() != other->fShowImages.GetBoolean())
    fShowImages.SetBooleanFromAnotherFadingBoolean(other->fShowImages, situation, nullptr);
  if (fBoxAroundDataset.GetBoolean() != other->fBoxAroundDataset.GetBoolean())
    fBoxAroundDataset.SetBooleanFromAnotherFadingBoolean(other->fBoxAroundDataset, situation, nullptr);
  // From here on the values jump to the other set's at once, without a fade.
  fMaxLabels = other->fMaxLabels;
  fSizeScale = other->fSizeScale;
  fMagnitudeOffset = other->fMagnitudeOffset;
  fRenderBrightness = other->fRenderBrightness;
  fParticleFactor = other->fParticleFactor;
  fOutlineChunks = other->fOutlineChunks;
  fDrawSetBoxes = other->fDrawSetBoxes;
  fDrawSetNames = other->fDrawSetNames;
  fGalaxyBrightness = other->fGalaxyBrightness;
  fScaleLabelsWithDistance = other->fScaleLabelsWithDistance;
  fColourSaturation = other->fColourSaturation;
  // The filter is copied field by field because its highlight colour stays this set's own;
  // assigning the whole filter would replace the colour in both its forms.
  fFilter.fDistanceLimit = other->fFilter.fDistanceLimit;
  fFilter.fMagnitudeRangeOn = other->fFilter.fMagnitudeRangeOn;
  fFilter.fMagnitudeRangeLow = other->fFilter.fMagnitudeRangeLow;
  fFilter.fMagnitudeRangeHigh = other->fFilter.fMagnitudeRangeHigh;
  fFilter.fHighlightOn = other->fFilter.fHighlightOn;
  fFilter.fHighlightMode = other->fFilter.fHighlightMode;
  // The lists are copied whatever the highlight mode, so those of the modes not in use come along
  // too.
  fFilter.fFilamentList.CopySettings(other->fFilter.fFilamentList);
  fFilter.fTypeList.CopySettings(other->fFilter.fTypeList);
  fFilter.fGroupList.CopySettings(other->fFilter.fGroupList);
  BroadcastOptionsChanged();
}
