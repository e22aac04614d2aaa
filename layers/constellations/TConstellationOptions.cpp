/*
 * Keeps the constellation layer's drawing settings and moves them between value lists, streams,
 * menu commands and other option sets. ObeyCommand does not set the switches itself: it passes a
 * key and a new value on by the value-list route, while FindCommandStatus reads the same fields
 * for the check marks. The shown group is held as a command number but saved by name, so GroupName
 * and SetGroupName translate through the shared TConstellationDI instance, which may be absent.
 * Streams carry no keys, so WriteSelf and ReadOptionsFromStream must go through the fields in one
 * order. Reading, copying and resetting each end with BroadcastOptionsChanged.
 */
#include "layers/constellations/TConstellationOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/constellations/TConstellationDI.h"
#include "render/TFontFace.h"

namespace {

constexpr SInt16 kConstellationOptionsNameItem = 2;
constexpr SInt16 kFileNames = 10046;  // item 4 default group, 5 unsearched, 6 alternative

// The caller receives a newly allocated set and has to take ownership of it.
TOptions* CreateFromStream(LStream* stream) { return new TConstellationOptions(stream); }

// A key the list does not hold leaves the switch as it was, so a list with only a few keys changes
// only those switches.
void ReadSwitch(TValueList* list, const LStr255& key, TFadingBoolean& value) {
  unsigned char on = false;
  if (list->GetBoolean(key, on)) value.SetBooleanImmediate(on != 0);
}

// True when the product's character is 'k'. With no product it is false, and UseFactoryDefaults
// then takes the second value of each of its choices.
bool IsTessary() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetProductChar() == 'k';
}

}  // namespace

TConstellationOptions::TConstellationOptions() : TLabelOptions(kConstellationOptionsGroup) {
  SetOptionsID(kConstellationOptionsID, LStr255(kOptionNameStrings, kConstellationOptionsNameItem));
  SetLayerOnImmediate(true);
  // A new set starts from the factory values (colours, label font size, shown group), as
  // the other layers' sets do.
  TConstellationOptions::UseFactoryDefaults();
}

// Reads none of this class's own fields: they hold their initial values from the header until
// ReadOptionsFromStream runs.
TConstellationOptions::TConstellationOptions(LStream* stream) : TLabelOptions(stream, kConstellationOptionsGroup) {
  SetLayerOnImmediate(true);
}

TConstellationOptions::~TConstellationOptions() = default;

// Ties the class ID to the function that builds a set from a stream. GetClassID returns the same
// constant, and the two must stay equal for a written set to be matched with its class.
void TConstellationOptions::RegisterClass() {
  TOptionsRegistrar::RegisterClass(kConstellationOptionsClassID, &CreateFromStream);
}

OSType TConstellationOptions::GetClassID() const { return kConstellationOptionsClassID; }

void TConstellationOptions::GroupName(LStr255& name) const {
  // Cleared first, so that without the data the caller gets an empty name and not its old text.
  // SetGroupName takes an empty name as the default group.
  name = LStr255();
  if (TConstellationDI* di = TConstellationDI::sOnlyInstance) di->GetGroupName(fShownGroup, name, nullptr);
}

void TConstellationOptions::SetGroupName(LStr255 const& name) {
  TConstellationDI* di = TConstellationDI::sOnlyInstance;
  // Without the data no name can be turned into a command, so the shown group stays as it is.
  if (di == nullptr) return;
  fShownGroup = name.Length() < 2 ? di->GetGroupCommand(LStr255(kFileNames, 4)) : di->GetGroupCommand(name);
}

void TConstellationOptions::GetOptionExtrasString(LStr255& out) const {
  TConstellationDI* di = TConstellationDI::sOnlyInstance;
  if (di == nullptr) return;
  LStr255 name;
  Str255 translated{};
  // The plain name is fetched only because the call wants somewhere to put it; the text is
  // replaced only if the data knows the shown group.
  if (di->GetGroupName(fShownGroup, name, translated) != nullptr) out = LStr255(ConstStringPtr(translated));
}

bool TConstellationOptions::GetShouldDrawLayer() const {
  // An element that has been switched off still counts while its fade level is above zero;
  // otherwise the layer would vanish at once and not fade out.
  auto active = [](const TFadingBoolean& b) { return b.GetBoolean() || b.GetFadeLevel() > 0.0; };
  return active(fStickFigures) || active(fBoundaries) || GetShouldDrawLabels() || active(fIllustrations);
}

// ---------------------------------------------------------------- value list

void TConstellationOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key, group;
  // Each call hands the same string, key, to CreateLabel, so a result is good only until the next
  // call; do not use k twice in one statement.
  const auto k = [&](SInt16 item) -> LStr255& { return CreateLabel(kConstellationKeyStrings, item, key); };
  list->SetBoolean(k(kBoundariesKey), fBoundaries.GetBoolean(), kSwitchMark);
  list->SetRGB(k(kBoundaryColourKey), &fBoundaryColour, kAppearanceMark);
  list->SetRGB(k(kSecondBoundaryColourKey), &fSecondBoundaryColour, kAppearanceMark);
  list->SetBoolean(k(kStickFiguresKey), fStickFigures.GetBoolean(), kSwitchMark);
  list->SetRGB(k(kStickColourKey), &fStickColour, kAppearanceMark);
  list->SetRGB(k(kSecondStickColourKey), &fSecondStickColour, kAppearanceMark);
  // These two keys are always written false, because the group now goes out by name under
  // kGroupKey, which ReadFromValueList looks at first.
  list->SetBoolean(k(kAlternativeGroupKey), false, kSwitchMark);
  list->SetBoolean(k(kUnsearchedGroupKey), false, kSwitchMark);
  list->SetBoolean(k(kIllustrationsKey), fIllustrations.GetBoolean(), kSwitchMark);
  list->SetInt32(k(kNumberSettingKey), fNumberSetting, kSwitchMark);
  list->SetInt32(k(kBrightnessKey), fIllustrationBrightness, kAppearanceMark);
  GroupName(group);
  list->Set(k(kGroupKey), group, kSwitchMark);
  list->SetInt16(k(kLabelStyleKey), fLabelStyle, kSwitchMark);
  list->SetDouble(k(kLineWidthKey), fFigureLineWidth, 1, 18, kAppearanceMark);
  list->SetInt16(k(kIllustrationSetKey), fIllustrationSet, kSwitchMark);
  list->SetBoolean(k(kAutoIdentifyKey), fAutoIdentify.GetBoolean(), kSwitchMark);
  list->SetBoolean(k(kAutoLabelsKey), fAutoLabels.GetBoolean(), kSwitchMark);
  list->SetBoolean(k(kAutoBoundariesKey), fAutoBoundaries.GetBoolean(), kSwitchMark);
  list->SetBoolean(k(kAutoStickFiguresKey), fAutoStickFigures.GetBoolean(), kSwitchMark);
  list->SetBoolean(k(kAutoIllustrationsKey), fAutoIllustrations.GetBoolean(), kSwitchMark);
}

void TConstellationOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  const auto k = [&](SInt16 item) -> LStr255& { return CreateLabel(kConstellationKeyStrings, item, key); };
  ReadSwitch(list, k(kBoundariesKey), fBoundaries);
  ReadSwitch(list, k(kStickFiguresKey), fStickFigures);
  ReadSwitch(list, k(kIllustrationsKey), fIllustrations);
  list->GetRGB(k(kBoundaryColourKey), &fBoundaryColour);
  list->GetRGB(k(kSecondBoundaryColourKey), &fSecondBoundaryColour);
  list->GetRGB(k(kStickColourKey), &fStickColour);
  list->GetRGB(k(kSecondStickColourKey), &fSecondStickColour);
  unsigned char alternative = 0, unsearched = 0;
  const bool hasAlternative = list->GetBoolean(k(kAlternativeGroupKey), alternative);
  const bool hasUnsearched = list->GetBoolean(k(kUnsearchedGroupKey), unsearched);
  // Remembered only when the key is present, so a list without it keeps the earlier value.
  if (hasAlternative) fOlderAlternative = alternative != 0;
  if (hasUnsearched) fOlderUnsearched = unsearched != 0;
  list->GetInt16(k(kLabelStyleKey), fLabelStyle);
  list->GetInt32(k(kNumberSettingKey), fNumberSetting);
  list->GetInt32(k(kBrightnessKey), fIllustrationBrightness);
  LStr255 group;
  // The group's name wins over the two older switches, which count only when both keys are
  // present. With both true, item 6 is chosen first and item 5 then replaces it; with both false
  // the shown group does not change.
  if (list->Get(k(kGroupKey), group)) {
    SetGroupName(group);
  } else if (hasAlternative && hasUnsearched) {
    if (alternative) SetGroupName(LStr255(kFileNames, 6));
    if (unsearched) SetGroupName(LStr255(kFileNames, 5));
  }
  list->GetDouble(k(kLineWidthKey), fFigureLineWidth);
  SInt16 set = 0;
  // Sets are numbered from 1, so a missing key, a zero or a negative number leaves both this field
  // and the data's current set alone.
  if (list->GetInt16(k(kIllustrationSetKey), set) && set >= 1) {
    fIllustrationSet = set;
    // The set is the data's, for every layer: one that exists becomes current.
    if (TConstellationDI* di = TConstellationDI::sOnlyInstance) di->SetCurrentIllustrations(set);
  }
  ReadSwitch(list, k(kAutoIdentifyKey), fAutoIdentify);
  ReadSwitch(list, k(kAutoLabelsKey), fAutoLabels);
  ReadSwitch(list, k(kAutoBoundariesKey), fAutoBoundaries);
  ReadSwitch(list, k(kAutoStickFiguresKey), fAutoStickFigures);
  ReadSwitch(list, k(kAutoIllustrationsKey), fAutoIllustrations);
  // Sent once and last, so that whoever reacts to it finds every field already read.
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- stream

void TConstellationOptions::WriteSelf(LStream* stream, long version) {
  // The base class's part comes first, then the fields below in exactly the order
  // ReadOptionsFromStream takes them. A field added, dropped or moved here must be changed there
  // too, or every value after it is misread.
  TLabelOptions::WriteSelf(stream, version);
  fBoundaries.WriteToStream(stream);
  fStickFigures.WriteToStream(stream);
  fIllustrations.WriteToStream(stream);
  // Stick colour before boundary colour, as three 16-bit parts each. The second pair of colours
  // does not follow here but comes after the group name and the automatic identification switch.
  for (const RGBColor* c : {&fStickColour, &fBoundaryColour}) {
    stream->WriteUInt16(c->red);
    stream->WriteUInt16(c->green);
    stream->WriteUInt16(c->blue);
  }
  stream->WriteInt32(fNumberSetting);
  stream->WriteInt32(fIllustrationBrightness);
  LStr255 group;
  GroupName(group);
  stream->WritePString(group);
  fAutoIdentify.WriteToStream(stream);
  stream->WriteColour(fSecondStickColour);
  stream->WriteColour(fSecondBoundaryColour);
  stream->WriteInt16(fLabelStyle);
  // Narrowed to single precision, so a width such as 1.1 comes back as about 1.10000002, while 1.0
  // and 1.5 return exactly.
  stream->WriteFloat(static_cast<float>(fFigureLineWidth));
  stream->WriteInt16(fIllustrationSet);
  fAutoLabels.WriteToStream(stream);
  fAutoBoundaries.WriteToStream(stream);
  fAutoStickFigures.WriteToStream(stream);
  fAutoIllustrations.WriteToStream(stream);
}

void TConstellationOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fBoundaries.ReadFromStream(stream);
  fStickFigures.ReadFromStream(stream);
  fIllustrations.ReadFromStream(stream);
  for (RGBColor* c : {&fStickColour, &fBoundaryColour}) {
    c->red = stream->ReadUInt16();
    c->green = stream->ReadUInt16();
    c->blue = stream->ReadUInt16();
  }
  fNumberSetting = stream->ReadInt32();
  fIllustrationBrightness = stream->ReadInt32();
  // A starting value until the stored name is read further down.
  if (TConstellationDI* di = TConstellationDI::sOnlyInstance) fShownGroup = di->GetDefaultGroup();
  // An older set that hid the layer shows a layer with nothing in it.
  if (!fLayerOn.GetBoolean()) {
    // These have to follow the reads above, which would otherwise put the stored values back. The
    // layer switch itself ends up on, so a hidden layer is expressed by its elements being off.
    fStickFigures.SetBooleanImmediate(false);
    fBoundaries.SetBooleanImmediate(false);
    fIllustrations.SetBooleanImmediate(false);
    SetLabelsOnImmediate(false);
    SetLayerOnImmediate(true);
  }
  LStr255 group;
  stream->ReadPString(group);
  SetGroupName(LStr255(kFileNames, 4));
  SetGroupName(group);
  fAutoIdentify.ReadFromStream(stream);
  stream->ReadColour(fSecondStickColour);
  stream->ReadColour(fSecondBoundaryColour);
  fLabelStyle = stream->ReadInt16();
  fFigureLineWidth = stream->ReadFloat();
  fIllustrationSet = stream->ReadInt16();
  fAutoLabels.ReadFromStream(stream);
  fAutoBoundaries.ReadFromStream(stream);
  fAutoStickFigures.ReadFromStream(stream);
  fAutoIllustrations.ReadFromStream(stream);
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- commands

void TConstellationOptions::Toggle(TSituation* situation, SInt16 key, bool on) const {
  // Assigns no field itself. The key is an item number of kConstellationKeyStrings, the same
  // numbering that ReadFromValueList uses.
  SwitchViaValueList(situation, {{kConstellationKeyStrings, key, on}}, kSwitchUndoItem);
}

void TConstellationOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                              Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  auto marked = [&](bool on) {
    outEnabled = true;
    outUsesMark = true;
    outMark = on ? kCheckMark : 0;
  };
  switch (command) {
    case kSettingsDialogCommand:
      outEnabled = true;
      outUsesMark = false;
      return;
    case kAutoIdentifyCommand: marked(fAutoIdentify.GetBoolean()); return;
    case kStickFiguresCommand:
    // The combined command shows the state of the figures alone, which is also the only switch
    // ObeyCommand looks at when it carries the command out.
    case kFiguresAndLabelsCommand: marked(fStickFigures.GetBoolean()); return;
    case kBoundariesCommand: marked(fBoundaries.GetBoolean()); return;
    case kIllustrationsCommand: marked(fIllustrations.GetBoolean()); return;
    case kLabelCommand: marked(GetLabelsAppearOnToUser()); return;
    default: break;
  }
  // Both ends belong to the range, which gives 31 possible groups, 6013 to 6043.
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
    // Only the groups the data holds can be shown; a number no group took stays disabled.
    LStr255 name;
    TConstellationDI* di = TConstellationDI::sOnlyInstance;
    // The mark needs both the shown group and visible figures, in step with ObeyCommand, where
    // choosing the marked group again turns the figures off.
    if (di != nullptr && di->GetGroupName(command, name, nullptr) != nullptr)
      marked(command == fShownGroup && fStickFigures.GetBoolean());
    return;
  }
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TConstellationOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  switch (command) {
    case kSettingsDialogCommand: ShowSettingsDialog(situation, GetSettingsDialogID()); return true;
    case kAutoIdentifyCommand: Toggle(situation, kAutoIdentifyKey, !fAutoIdentify.GetBoolean()); return true;
    case kStickFiguresCommand: Toggle(situation, kStickFiguresKey, !fStickFigures.GetBoolean()); return true;
    case kBoundariesCommand: Toggle(situation, kBoundariesKey, !fBoundaries.GetBoolean()); return true;
    case kIllustrationsCommand: Toggle(situation, kIllustrationsKey, !fIllustrations.GetBoolean()); return true;
    case kFiguresAndLabelsCommand: {
      // Both switches take the opposite of the figure switch and are not flipped one by one. With
      // figures off and labels on, the command leaves both on; a second use turns both off.
      const bool on = !fStickFigures.GetBoolean();
      SwitchViaValueList(situation, {{kConstellationKeyStrings, kStickFiguresKey, on}, {10097, 6, on}},
                         fLayerOn.GetBoolean() ? 29 : 28);
      return true;
    }
    // Answered here as not obeyed, so it does not reach the base class through the call at the
    // end.
    case 9007: return false;
    default: break;
  }
  if (command >= kFirstGroupCommand && command <= kLastGroupCommand) {
    // Choosing the group already shown flips the figures; choosing another one always shows them.
    // With 6013 shown and figures on, 6013 hides them, while 6020 changes the group and keeps them
    // on.
    if (command == fShownGroup) {
      Toggle(situation, kStickFiguresKey, !fStickFigures.GetBoolean());
    } else {
      fShownGroup = command;
      Toggle(situation, kStickFiguresKey, true);
    }
    return true;
  }
  return TLabelOptions::ObeyCommand(situation, command);
}

// ---------------------------------------------------------------- copies and defaults

void TConstellationOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  // A set of another class gives only what the base class copied above, and copying a set onto
  // itself stops here, without a broadcast.
  const auto* other = dynamic_cast<const TConstellationOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fLabelStyle = other->fLabelStyle;
  auto fade = [situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    // Switches that already agree are left alone, so a fade under way in this set is not
    // disturbed.
    if (mine.GetBoolean() != theirs.GetBoolean()) mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, nullptr);
  };
  fade(fStickFigures, other->fStickFigures);
  fade(fBoundaries, other->fBoundaries);
  fade(fIllustrations, other->fIllustrations);
  fade(fAutoIdentify, other->fAutoIdentify);
  fade(fAutoLabels, other->fAutoLabels);
  fade(fAutoBoundaries, other->fAutoBoundaries);
  fade(fAutoStickFigures, other->fAutoStickFigures);
  fade(fAutoIllustrations, other->fAutoIllustrations);
  fStickColour = other->fStickColour;
  fBoundaryColour = other->fBoundaryColour;
  fSecondStickColour = other->fSecondStickColour;
  fSecondBoundaryColour = other->fSecondBoundaryColour;
  fNumberSetting = other->fNumberSetting;
  fIllustrationBrightness = other->fIllustrationBrightness;
  fShownGroup = other->fShownGroup;
  fIllustrationSet = other->fIllustrationSet;
  fFigureLineWidth = other->fFigureLineWidth;
  BroadcastOptionsChanged();
}

void TConstellationOptions::UseFactoryDefaults() {
  // Must come first: the label colours, label switch and font set below belong to the base class,
  // whose own defaults would otherwise replace them.
  TLabelOptions::UseFactoryDefaults();
  const bool tessary = IsTessary();
  fStickColour = RGBColor{0x2DF6, 0x9415, 0xFFFF};
  fBoundaryColour = tessary ? RGBColor{0x09CF, 0x6ED3, 0xFFFF} : RGBColor{0x4147, 0x4207, 0x4207};
  fSecondStickColour = RGBColor{0x7777, 0x7777, 0x7777};
  fSecondBoundaryColour = RGBColor{0xBBBB, 0xBBBB, 0xBBBB};
  fFigureLineWidth = 1.0;
  // The first value is about three tenths of the second.
  fIllustrationBrightness = tessary ? 9830 : 32768;
  fLabelColour = tessary ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF} : RGBColor{0x0F8F, 0x3694, 0x6276};
  fSecondLabelColour = RGBColor{0xAAAA, 0xAAAA, 0xAAAA};
  fStickFigures.SetBooleanImmediate(false);
  fBoundaries.SetBooleanImmediate(false);
  fLabelStyle = kNameLabel;
  SetLabelsOnImmediate(false);
  fNumberSetting = 3;
  fIllustrations.SetBooleanImmediate(false);
  // A set may have no font, in which case the size is skipped.
  if (fFont) fFont->SetFontSize(24);
  fAutoIdentify.SetBooleanImmediate(false);
  // The parts have their own defaults while automatic identification itself is off, so switching
  // it on first brings labels and illustrations, without boundaries or figures.
  fAutoLabels.SetBooleanImmediate(true);
  fAutoBoundaries.SetBooleanImmediate(false);
  fAutoStickFigures.SetBooleanImmediate(false);
  fAutoIllustrations.SetBooleanImmediate(true);
  fIllustrationSet = 1;
  TConstellationDI* di = TConstellationDI::sOnlyInstance;
  // Without the data the group is 0, which lies outside 6013 to 6043 and so matches no group
  // command; SetGroupName below then returns without changing it.
  fShownGroup = di ? di->GetDefaultGroup() : 0;
  SetGroupName(LStr255(kFileNames, 4));
  BroadcastOptionsChanged();
}
