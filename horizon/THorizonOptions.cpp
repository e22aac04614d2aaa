/*
 * Keeps the ground and horizon settings and carries them to and from value lists and streams, with
 * the base's label settings handled first. The two stream methods test the same version limits and
 * must change together. Commands switch the layer through a value list, while scenery saving goes
 * to the drawer found through the situation's location. Style, translucency and panorama name
 * depend on one another: the panorama style does not show an outline-only ground, and choosing the
 * grass from the panorama style sets the panorama name aside for the way back.
 */
#include "horizon/THorizonOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "horizon/T3DHorizonDrawer.h"
#include "horizon/TPanorama.h"
#include "horizon/TPanoramaList.h"
#include "location/TPlanetLocation.h"
#include "render/TFontFace.h"
#include "scene/TScene.h"

namespace {

constexpr SInt16 kHorizonNameItem = 14;
constexpr SInt16 kHorizonMenuNameStrings = 10261;
constexpr SInt16 kHorizonMenuNameItem = 1;
// Show and hide horizon (string list 10175).
constexpr SInt16 kMenuTextStrings = 10175;
constexpr SInt16 kShowHorizonItem = 13;
constexpr SInt16 kHideHorizonItem = 14;
// The panorama name's key, the dictionary of translated panorama names (10161 item 10).

TOptions* CreateFromStream(LStream* stream) { return new THorizonOptions(stream); }

// No situation counts as being on a body, so commands that need a real one test for null
// themselves. A situation without a location does not count.
bool OnABody(TSituation* situation) {
  if (situation == nullptr) return true;
  TLocation* location = situation->GetLocation();
  return location != nullptr && location->GetLocationKind() == kPlanetLocationKind;
}

TPlanetLocation* PlanetLocationOf(TSituation* situation) {
  return situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
}

// The horizon drawer of the situation's scenery (null off a body or without a 3D scenery).
T3DHorizonDrawer* DrawerOf(TSituation* situation) {
  // The call needs a variable for the default flag, but its answer is not used: the drawer is
  // returned whatever the flag says.
  TPlanetLocation* location = PlanetLocationOf(situation);
  bool isDefault = false;
  return location != nullptr ? location->GetHorizonDrawer(isDefault) : nullptr;
}

}  // namespace

THorizonOptions::THorizonOptions() : TLabelOptions(kHorizonLayerID) {
  SetOptionsID(kHorizonOptionsID, LStr255(kOptionNameStrings, kHorizonNameItem));
}

THorizonOptions::THorizonOptions(LStream* stream) : TLabelOptions(stream, kHorizonLayerID) {
  SetOptionsID(kHorizonOptionsID, LStr255(kOptionNameStrings, kHorizonNameItem));
}

THorizonOptions::~THorizonOptions() = default;

void THorizonOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kHorizonOptionsClassID, &CreateFromStream); }

// ---------------------------------------------------------------- forms

void THorizonOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  unsigned char flag = false;
  list->GetUInt8(CreateLabel(kHorizonKeyStrings, kHorizonTranslucencyKey, key), fTranslucency);
  // The flags pass through an unsigned char because the members are bool; a member keeps its value
  // when GetBoolean answers false.
  if (list->GetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonTreesKey, key), flag)) fTrees = flag != 0;
  if (list->GetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonShadowsKey, key), flag)) fShadows = flag != 0;
  if (list->GetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonCloudsAtNightKey, key), flag))
    fCloudsAtNight = flag != 0;
  list->GetUInt8(CreateLabel(kHorizonKeyStrings, kHorizonStyleKey, key), fHorizonStyle);
  list->Get(CreateLabel(kHorizonKeyStrings, kHorizonPanoramaKey, key), fPanoramaName);
  list->Get(CreateLabel(kHorizonKeyStrings, kHorizonCloudPanoramaKey, key), fCloudPanoramaName);
  // The levels run from 0 to 2. A larger number in the list, say 7, becomes 1, the opaque ground.
  if (fTranslucency > kSeeThroughGround) fTranslucency = kOpaqueGround;
}

void THorizonOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetUInt8(CreateLabel(kHorizonKeyStrings, kHorizonTranslucencyKey, key), fTranslucency, kAppearanceMark);
  list->SetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonTreesKey, key), fTrees, kAppearanceMark);
  list->SetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonShadowsKey, key), fShadows, kAppearanceMark);
  list->SetBoolean(CreateLabel(kHorizonKeyStrings, kHorizonCloudsAtNightKey, key), fCloudsAtNight, kAppearanceMark);
  list->SetUInt8(CreateLabel(kHorizonKeyStrings, kHorizonStyleKey, key), fHorizonStyle, kAppearanceMark);
  list->Set(CreateLabel(kHorizonKeyStrings, kHorizonPanoramaKey, key), fPanoramaName, kAppearanceMark);
  list->Set(CreateLabel(kHorizonKeyStrings, kHorizonCloudPanoramaKey, key), fCloudPanoramaName, kAppearanceMark);
}

OSType THorizonOptions::GetClassID() const { return kHorizonOptionsClassID; }

void THorizonOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  // The record has no field tags, so these reads must keep the order and sizes that WriteSelf uses
  // for versions above 20. Version 21 takes this branch, version 20 the older one below.
  if (version > kOldRecordVersion) {
    fTranslucency = stream->ReadUInt8();
    fTrees = stream->ReadBoolean();
    fShadows = stream->ReadBoolean();
    fCloudsAtNight = stream->ReadBoolean();
    fHorizonStyle = stream->ReadUInt8();
    stream->ReadPString(fPanoramaName);
    stream->ReadPString(fCloudPanoramaName);
    return;
  }
  // The older record began with fields that no longer mean anything here: read past them.
  if (version > 2) {
    LStr255 dropped;
    stream->ReadPString(dropped);
    (void)stream->ReadInt32();
    (void)stream->ReadInt16();
  }
  // The version tests add up. A version 7 record has the string, the two integers and the colour
  // to skip, but not the boolean; a version 2 record starts directly with the translucency.
  if (version > 5) {
    RGBColor dropped;
    stream->ReadColour(dropped);
  }
  if (version > 7) (void)stream->ReadBoolean();
  fTranslucency = stream->ReadUInt8();
  fTrees = stream->ReadBoolean();
  fShadows = stream->ReadBoolean();
  // The older record holds neither the style nor the clouds at night, so both are set to fixed
  // values here. The panorama names are not touched in this branch.
  fHorizonStyle = kPanoramaStyle;
  fCloudsAtNight = false;
}

void THorizonOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  if (version <= kOldRecordVersion) {
    // A stream of an older version holds the older record, which its reader expects: the
    // fields that no longer mean anything (empty, zero), then translucency, trees, shadows.
    if (version > 2) {
      stream->WritePString(LStr255());
      stream->WriteInt32(0);
      stream->WriteInt16(0);
    }
    if (version > 5) stream->WriteColour(RGBColor{0, 0, 0});
    if (version > 7) stream->WriteBoolean(false);
    stream->WriteUInt8(fTranslucency);
    stream->WriteBoolean(fTrees);
    stream->WriteBoolean(fShadows);
    // The older form drops clouds at night, the style and both panorama names. A grass style
    // written as version 20 is therefore read back as the panorama style.
    return;
  }
  stream->WriteUInt8(fTranslucency);
  stream->WriteBoolean(fTrees);
  stream->WriteBoolean(fShadows);
  stream->WriteBoolean(fCloudsAtNight);
  stream->WriteUInt8(fHorizonStyle);
  stream->WritePString(fPanoramaName);
  stream->WritePString(fCloudPanoramaName);
}

// ---------------------------------------------------------------- names and commands

void THorizonOptions::GetName(LStr255& outName) const { outName = LStr255(kHorizonMenuNameStrings, kHorizonMenuNameItem); }

void THorizonOptions::GetOptionExtrasString(LStr255& outText) const {
  // Set first so that the untranslated name is the answer when there is no translator.
  outText = fPanoramaName;
  if (gUniversalTranslator != nullptr)
    gUniversalTranslator->TranslateName(LStr255(kPanoramaDescriptionStrings, kPanoramaNameKey), fPanoramaName, outText);
}

SInt16 THorizonOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetHorizonSettingsID(); }

void THorizonOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                        Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  switch (command) {
    case kShowHorizonCommand: {
      const bool on = GetLayerOn();
      // In edition 'y' this command only offers to show the horizon: while the layer is on, the
      // command is disabled and its text stays the show text. In other editions the text changes
      // to the hide text.
      const bool edition = TProduct::GetProduct(true)->GetProductChar() == 'y';
      outUsesMark = false;
      outMark = on ? kCheckMark : 0;
      outEnabled = OnABody(situation) && (!edition || !on);
      if (outName != nullptr) {
        LStr255 text(kMenuTextStrings, on && !edition ? kHideHorizonItem : kShowHorizonItem);
        text.StripWin32SpecialCharacters();
        LString::CopyPStr(text, outName, 256);
      }
      return;
    }
    case kHorizonSettingsCommand:
      outEnabled = situation != nullptr && OnABody(situation);
      outUsesMark = false;
      return;
    case kSaveSceneryCommand: {
      T3DHorizonDrawer* drawer = DrawerOf(situation);
      outEnabled = drawer != nullptr && drawer->IsEdited();
      outUsesMark = false;
      return;
    }
    case kSaveSceneryAsCommand:
      outEnabled = PlanetLocationOf(situation) != nullptr;
      outUsesMark = false;
      return;
    case kEditHorizonCommand:
      outUsesMark = true;
      outMark = T3DHorizonDrawer::sIsEditing ? kCheckMark : 0;
      // DrawerOf does not look at the style, so a drawer alone does not tell that the scenery is
      // the horizon in use; the style is tested as well.
      outEnabled = fHorizonStyle == kSceneryStyle && DrawerOf(situation) != nullptr && situation != nullptr &&
                   OnABody(situation);
      return;
    default:
      TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
  }
}

bool THorizonOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  switch (command) {
    case kShowHorizonCommand: {
      // Editing ends first; then the guard key (10091 item 3) and the layer switch (item 1)
      // in one undoable change.
      T3DHorizonDrawer::SetEditMode(situation, false);
      // Read before the switch, since both the new layer value and the choice between the hide and
      // show names depend on the old state.
      const bool on = GetLayerOn();
      SwitchViaValueList(situation, {{kOptionKeyStrings, kValuesPresentKey, true}, {kOptionKeyStrings, kLayerOnKey, !on}},
                         on ? kHideLayerItem : kShowLayerItem);
      return true;
    }
    case kSaveSceneryCommand:
      // Repeats the test of FindCommandStatus, so a command sent without asking for its status
      // first does not save an unedited scenery. The command counts as handled either way.
      if (T3DHorizonDrawer* drawer = DrawerOf(situation); drawer != nullptr && drawer->IsEdited()) drawer->SaveSelf();
      return true;
    case kSaveSceneryAsCommand:
      if (T3DHorizonDrawer* drawer = DrawerOf(situation)) drawer->SaveSelfAs();
      return true;
    case kEditHorizonCommand:
      T3DHorizonDrawer::SetEditMode(situation, !T3DHorizonDrawer::sIsEditing);
      return true;
    default:
      return TOptions::ObeyCommand(situation, command);
  }
}

// ---------------------------------------------------------------- copies and defaults

void THorizonOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // The cast gives null for an option set of another class; then only the base's copy has been
  // made.
  const auto* other = dynamic_cast<const THorizonOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fTranslucency = other->fTranslucency;
  fTrees = other->fTrees;
  fShadows = other->fShadows;
  fCloudsAtNight = other->fCloudsAtNight;
  fHorizonStyle = other->fHorizonStyle;
  fPanoramaName = other->fPanoramaName;
  fCloudPanoramaName = other->fCloudPanoramaName;
}

void THorizonOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  TProduct* product = TProduct::GetProduct(true);
  if (product->GetProductChar() == 'k') {
    fFont->SetFontName(LStr255("Arial"));
    fFont->SetFontSize(14);
    fFont->SetFontStyle(1);  // bold
  } else {
    fFont->SetFontName(LStr255("Verdana"));
    fFont->SetFontSize(12);
    fFont->SetFontStyle(2);  // italic
  }
  product->Colour_LCDUIText(fLabelColour);
  SetLayerOnImmediate(true);
  SetLabelsOnImmediate(true);
  fHorizonStyle = kPanoramaStyle;
  fCloudsAtNight = false;
  fTranslucency = kOpaqueGround;
  fTrees = true;
  fShadows = true;
  // Reference 1 asks for the first horizon panorama. Without the list the name keeps the value it
  // had.
  if (TPanoramaList* list = TPanoramaList::GetPanoramaListFromIndex(TPanoramaList::kHorizonPanoramas))
    list->GetPanoramaNameFromReference(1, fPanoramaName);
}

// ---------------------------------------------------------------- the ground

UInt8 THorizonOptions::GetTranslucency() const {
  // SetStyle and the readers can leave an outline-only level stored under the panorama style.
  // Stored level 0 then answers 2 here, while the stored value stays 0 and counts again as soon as
  // SetStyle picks another style.
  if (fTranslucency == kOutlineOnly && fHorizonStyle == kPanoramaStyle) return kSeeThroughGround;
  return fTranslucency;
}

bool THorizonOptions::SetTranslucency(UInt8 level) {
  // The test uses the present style, so a caller going from the panorama to an outline-only
  // scenery must set the style first, or the level is refused.
  if (fHorizonStyle == kPanoramaStyle && level == kOutlineOnly) return false;
  fTranslucency = level;
  return true;
}

void THorizonOptions::ChooseStyle(UInt8 style, const LStr255& firstPanorama) {
  const UInt8 previous = fHorizonStyle;
  switch (style) {
    case kPanoramaStyle:
      fHorizonStyle = kPanoramaStyle;
      // The stored level itself changes here, unlike in GetTranslucency, so an outline-only choice
      // does not come back when the style is changed again.
      if (fTranslucency == kOutlineOnly) fTranslucency = kSeeThroughGround;
      // The saved name replaces the present one, and an empty saved name is first filled with the
      // list's first panorama. It stays saved after use. Going from panorama A to the grass and
      // back gives A again.
      if (fSavedPanoramaName.Length() == 0) fSavedPanoramaName = firstPanorama;
      fPanoramaName = fSavedPanoramaName;
      break;
    case kGrassStyle:
      // Saved only when coming from the panorama style. Choosing the grass twice would otherwise
      // save the grass panorama's own name over the user's panorama, and the way back would lead
      // to the grass image.
      if (previous == kPanoramaStyle) fSavedPanoramaName = fPanoramaName;
      fHorizonStyle = kGrassStyle;
      fTranslucency = kOpaqueGround;
      fPanoramaName = LStr255(kHorizonKeyStrings, kGrassPanoramaItem);
      break;
    default:
      // The panorama name and translucency stay as they are. After the grass, the grass panorama's
      // name therefore remains in fPanoramaName until the panorama style is chosen.
      fHorizonStyle = style;
      break;
  }
}

bool THorizonOptions::FallBackFromGrass(const LStr255& firstPanorama) {
  // After a fallback the style is no longer the grass, so a second call answers false and changes
  // nothing. The translucency is left alone, as GetTranslucency already turns an outline-only
  // level into see-through for the panorama style.
  if (fHorizonStyle != kGrassStyle) return false;
  fHorizonStyle = kPanoramaStyle;
  if (fSavedPanoramaName.Length() == 0) fSavedPanoramaName = firstPanorama;
  fPanoramaName = fSavedPanoramaName;
  return true;
}

void THorizonOptions::SetScene(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  // Stored even when null, so that detaching the scene does not leave the previous scene's
  // situation behind.
  fSceneSituation = situation;
  if (situation == nullptr) {
    fLocation = TPlanetLocation::GetHomeLocation();
    return;
  }
  // The location is looked up at this call and kept as a plain pointer, so a situation that gets
  // another location needs a new call.
  fLocation = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
}
