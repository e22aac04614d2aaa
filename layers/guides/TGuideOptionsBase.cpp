/*
 * Holds the state of one coordinate guide and moves it between the object, value lists, streams
 * and other guide sets. A menu command does not write a switch itself: it becomes a one-key value
 * list for SwitchViaValueList, while reads, copies and defaults write the fields and then
 * broadcast. Callers ask a fading switch either for its value or, through Shown, whether something
 * is still visible. The two stream methods are a pair whose field order must agree.
 */
#include "layers/guides/TGuideOptionsBase.h"

#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"
#include "render/UDrawingUtils.h"

namespace {

// Part names (string list 10167) and the separator of the extras string (10014 item 20).
constexpr SInt16 kPartNameStrings = 10167;
constexpr SInt16 kPolesNameItem = 17;
constexpr SInt16 kMeridianNameItem = 18;
constexpr SInt16 kEquatorNameItem = 19;
constexpr SInt16 kGridNameItem = 20;
constexpr SInt16 k3DGuidesNameItem = 21;
constexpr SInt16 kSeparatorStrings = 10014;
constexpr SInt16 kSeparatorItem = 20;
// The translation context of option names (string list 10093 item 27).
constexpr SInt16 kNameContextStrings = 10093;
constexpr SInt16 kNameContextItem = 27;

constexpr long kPartialChangeVersion = 2;

}  // namespace

// Only the label part gets its factory values here; the guide's own fields keep their in-class
// initialisers until defaults, a copy or a read replaces them. fLayerOn is set on as well, yet
// GetShouldDrawLayer judges by the part switches and does not consult it.
TGuideOptionsBase::TGuideOptionsBase(SInt32 group) : TLabelOptions(group) {
  fLayerOn.SetBooleanImmediate(true);
  TLabelOptions::UseFactoryDefaults();
}

TGuideOptionsBase::TGuideOptionsBase(LStream* stream, SInt32 group) : TLabelOptions(stream, group) {
  fLayerOn.SetBooleanImmediate(true);
  TLabelOptions::UseFactoryDefaults();
}

TGuideOptionsBase::~TGuideOptionsBase() = default;

// ---------------------------------------------------------------- value lists

void TGuideOptionsBase::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  auto label = [&](SInt16 item) -> LStr255& { return CreateLabel(kGuideKeyStrings, item, key); };
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
  // Switches are written by value alone, so a part that is still fading out is stored as off.
  list->SetBoolean(label(kGuideGridKey), fGrid.GetBoolean(), kSwitchMark);
  list->SetBoolean(label(kGuideEquatorKey), fEquator.GetBoolean(), kSwitchMark);
  list->SetBoolean(label(kGuideMeridianKey), fMeridian.GetBoolean(), kSwitchMark);
  list->SetBoolean(label(kGuidePolesKey), fPoles.GetBoolean(), kSwitchMark);
  list->SetBoolean(label(kGuide3DGuidesKey), f3DGuides.GetBoolean(), kSwitchMark);
  list->SetInt32(label(kGuideGridResolutionKey), fGridResolution, kAppearanceMark);
  list->SetInt32(label(kGuide3DGuideCentreKey), f3DGuideCentre, kAppearanceMark);
  list->SetInt32(label(kGuideLongitudeLabelTypeKey), fLongitudeLabelType, kAppearanceMark);
  list->SetInt32(label(kGuideLatitudeLabelTypeKey), fLatitudeLabelType, kAppearanceMark);
  list->SetInt32(label(kGuideMeridianLabelTypeKey), fMeridianLabelType, kAppearanceMark);
  list->SetInt32(label(kGuideEquatorLabelTypeKey), fEquatorLabelType, kAppearanceMark);
  // Pairs each colour with its key. ReadFromValueList holds the same pairs; a change in just one
  // of the two would load a colour into the wrong field.
  const struct {
    SInt16 item;
    const RGBColor* colour;
  } colours[] = {{kGuideGridColourKey, &fGridColour},           {kGuideLineColourKey, &fLineColour},
                 {kGuideGridColourOnWhiteKey, &fGridColourOnWhite}, {kGuideLineColourOnWhiteKey, &fLineColourOnWhite},
                 {kGuidePlaneColourKey, &fPlaneColour},         {kGuidePlaneColourOnWhiteKey, &fPlaneColourOnWhite},
                 {kGuideXAxisColourKey, &fXAxisColour},         {kGuideYAxisColourKey, &fYAxisColour},
                 {kGuideZAxisColourKey, &fZAxisColour},         {kGuideXAxisChartColourKey, &fXAxisChartColour},
                 {kGuideYAxisChartColourKey, &fYAxisChartColour}, {kGuideZAxisChartColourKey, &fZAxisChartColour}};
  for (const auto& c : colours) list->SetRGB(label(c.item), c.colour, kAppearanceMark);
  list->SetBoolean(label(kGuideIconic3DGuidesKey), fIconic3DGuides, kAppearanceMark);
  list->SetBoolean(label(kGuide3DLabelsInNameListsKey), f3DLabelsInNameLists, kAppearanceMark);
  list->SetBoolean(label(kGuideDraw3DSelectionsKey), fDraw3DSelections, kAppearanceMark);
  list->SetBoolean(label(kGuideDraw3DCoordSystemKey), fDraw3DCoordSystem, kAppearanceMark);
  list->SetBoolean(label(kGuideDrawPlaneKey), fDrawPlaneOfGuide, kAppearanceMark);
  list->SetBoolean(label(kGuideLabelEquatorAndMeridianKey), fLabelEquatorAndMeridian, kAppearanceMark);
  list->SetDouble(label(kGuideLineWidthKey), fLineWidth, 1, 18, kAppearanceMark);
}

void TGuideOptionsBase::ReadFromValueList(TValueList* list) {
  // A null or foreign list is turned away before the label part reads it, so it changes no option
  // and causes no broadcast.
  if (list == nullptr || !IsValueListForThisSet(list)) return;
  TLabelOptions::ReadFromValueList(list);
  LStr255 key;
  auto label = [&](SInt16 item) -> LStr255& { return CreateLabel(kGuideKeyStrings, item, key); };
  unsigned char on = false;
  // A switch or flag changes just when its key is found, so a list holding a single switch leaves
  // the others as they were. Loaded switches jump to their value instead of fading.
  auto readSwitch = [&](SInt16 item, TFadingBoolean& s) {
    if (list->GetBoolean(label(item), on)) s.SetBooleanImmediate(on != 0);
  };
  auto readBool = [&](SInt16 item, bool& b) {
    if (list->GetBoolean(label(item), on)) b = on != 0;
  };
  readSwitch(kGuideGridKey, fGrid);
  readSwitch(kGuideEquatorKey, fEquator);
  readSwitch(kGuideMeridianKey, fMeridian);
  readSwitch(kGuidePolesKey, fPoles);
  readSwitch(kGuide3DGuidesKey, f3DGuides);
  SInt32 value = 0;
  // Only the low byte fits the field, so 260 would be stored as 4.
  if (list->GetInt32(label(kGuideGridResolutionKey), value)) fGridResolution = static_cast<UInt8>(value & 0xFF);
  if (list->GetInt32(label(kGuide3DGuideCentreKey), value)) f3DGuideCentre = static_cast<UInt8>(value & 0xFF);
  list->GetInt32(label(kGuideLongitudeLabelTypeKey), fLongitudeLabelType);
  list->GetInt32(label(kGuideLatitudeLabelTypeKey), fLatitudeLabelType);
  list->GetInt32(label(kGuideMeridianLabelTypeKey), fMeridianLabelType);
  list->GetInt32(label(kGuideEquatorLabelTypeKey), fEquatorLabelType);
  const struct {
    SInt16 item;
    RGBColor* colour;
  } colours[] = {{kGuideGridColourKey, &fGridColour},           {kGuideLineColourKey, &fLineColour},
                 {kGuideGridColourOnWhiteKey, &fGridColourOnWhite}, {kGuideLineColourOnWhiteKey, &fLineColourOnWhite},
                 {kGuidePlaneColourKey, &fPlaneColour},         {kGuidePlaneColourOnWhiteKey, &fPlaneColourOnWhite},
                 {kGuideXAxisColourKey, &fXAxisColour},         {kGuideYAxisColourKey, &fYAxisColour},
                 {kGuideZAxisColourKey, &fZAxisColour},         {kGuideXAxisChartColourKey, &fXAxisChartColour},
                 {kGuideYAxisChartColourKey, &fYAxisChartColour}, {kGuideZAxisChartColourKey, &fZAxisChartColour}};
  for (const auto& c : colours) list->GetRGB(label(c.item), c.colour);
  readBool(kGuideIconic3DGuidesKey, fIconic3DGuides);
  readBool(kGuide3DLabelsInNameListsKey, f3DLabelsInNameLists);
  readBool(kGuideDraw3DSelectionsKey, fDraw3DSelections);
  readBool(kGuideDraw3DCoordSystemKey, fDraw3DCoordSystem);
  readBool(kGuideDrawPlaneKey, fDrawPlaneOfGuide);
  readBool(kGuideLabelEquatorAndMeridianKey, fLabelEquatorAndMeridian);
  list->GetDouble(label(kGuideLineWidthKey), fLineWidth);
  // Runs after both flags have been read, because a list may clear just one: if the plane was
  // already off and the list turns the axes off, the plane comes back on.
  EnforcePlaneOrAxes();
  BroadcastOptionsChanged();
}

void TGuideOptionsBase::EnforcePlaneOrAxes() {
  // With both flags off, none of the axes-only, plane-only and both panes would be set in the
  // dialog. Just that pair is changed, to plane only.
  if (!fDraw3DCoordSystem && !fDrawPlaneOfGuide) fDrawPlaneOfGuide = true;
}

// ---------------------------------------------------------------- streams

void TGuideOptionsBase::WriteSelf(LStream* stream, long version) {
  // The guide fields carry no tags, so this order is the format: a field moved, added or resized
  // here needs the same change in ReadOptionsFromStream, or what follows it is misread. The
  // version goes to the label part alone and selects nothing among the guide fields.
  TLabelOptions::WriteSelf(stream, version);
  fGrid.WriteToStream(stream);
  fEquator.WriteToStream(stream);
  fMeridian.WriteToStream(stream);
  fPoles.WriteToStream(stream);
  f3DGuides.WriteToStream(stream);
  stream->WriteInt8(static_cast<SInt8>(fGridResolution));
  stream->WriteColour(fGridColour);
  stream->WriteColour(fLineColour);
  stream->WriteBoolean(fDraw3DCoordSystem);
  stream->WriteBoolean(fDrawPlaneOfGuide);
  stream->WriteBoolean(fLabelEquatorAndMeridian);
  stream->WriteColour(fPlaneColour);
  stream->WriteColour(fPlaneColourOnWhite);
  for (const RGBColor* c : {&fXAxisColour, &fYAxisColour, &fZAxisColour, &fXAxisChartColour, &fYAxisChartColour,
                            &fZAxisChartColour})
    stream->WriteColour(*c);
  stream->WriteBoolean(fDraw3DSelections);
  stream->WriteBoolean(f3DLabelsInNameLists);
  for (SInt32 type : {fLongitudeLabelType, fLatitudeLabelType, fMeridianLabelType, fEquatorLabelType})
    stream->WriteInt32(type);
  stream->WriteColour(fGridColourOnWhite);
  stream->WriteColour(fLineColourOnWhite);
  stream->WriteInt32(f3DGuideCentre);
  stream->WriteBoolean(fIconic3DGuides);
  stream->WriteDouble(fLineWidth);
}

void TGuideOptionsBase::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  fGrid.ReadFromStream(stream);
  fEquator.ReadFromStream(stream);
  fMeridian.ReadFromStream(stream);
  fPoles.ReadFromStream(stream);
  f3DGuides.ReadFromStream(stream);
  fGridResolution = static_cast<UInt8>(stream->ReadInt8());
  stream->ReadColour(fGridColour);
  stream->ReadColour(fLineColour);
  // Older streams end before the white-sky colours: until they are read, the inverted ones.
  fGridColourOnWhite = fGridColour;
  InvertColourBrightness(fGridColourOnWhite);
  fLineColourOnWhite = fLineColour;
  InvertColourBrightness(fLineColourOnWhite);
  fDraw3DCoordSystem = stream->ReadBoolean();
  fDrawPlaneOfGuide = stream->ReadBoolean();
  fLabelEquatorAndMeridian = stream->ReadBoolean();
  EnforcePlaneOrAxes();
  stream->ReadColour(fPlaneColour);
  stream->ReadColour(fPlaneColourOnWhite);
  for (RGBColor* c : {&fXAxisColour, &fYAxisColour, &fZAxisColour, &fXAxisChartColour, &fYAxisChartColour,
                      &fZAxisChartColour})
    stream->ReadColour(*c);
  fDraw3DSelections = stream->ReadBoolean();
  f3DLabelsInNameLists = stream->ReadBoolean();
  for (SInt32* type : {&fLongitudeLabelType, &fLatitudeLabelType, &fMeridianLabelType, &fEquatorLabelType})
    *type = stream->ReadInt32();
  stream->ReadColour(fGridColourOnWhite);
  stream->ReadColour(fLineColourOnWhite);
  f3DGuideCentre = static_cast<UInt8>(stream->ReadInt32() & 0xFF);
  fIconic3DGuides = stream->ReadBoolean();
  fLineWidth = stream->ReadDouble();
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- copies

void TGuideOptionsBase::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TLabelOptions::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TGuideOptionsBase*>(&otherOptions);
  // The label part has been handled by now even when the other set is not a guide; in that case,
  // or when it is this very set, no guide field changes and no broadcast follows from here.
  if (other == nullptr || other == this) return;
  auto fade = [this, situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    // Equal values are skipped, so a switch already heading for the right state keeps whatever
    // fade it is in.
    if (mine.GetBoolean() != theirs.GetBoolean()) mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, this);
  };
  fade(fGrid, other->fGrid);
  fade(fEquator, other->fEquator);
  fade(fMeridian, other->fMeridian);
  fade(fPoles, other->fPoles);
  fade(f3DGuides, other->f3DGuides);
  // Copied field by field because fGuidePaneID and fGridChoiceValue must stay: with another
  // guide's pane ID this set would hook up and refresh that guide's section of the dialog. A new
  // field has to be added here by hand.
  fGridResolution = other->fGridResolution;
  fGridColour = other->fGridColour;
  fLineColour = other->fLineColour;
  fGridColourOnWhite = other->fGridColourOnWhite;
  fLineColourOnWhite = other->fLineColourOnWhite;
  fIconic3DGuides = other->fIconic3DGuides;
  fPlaneColour = other->fPlaneColour;
  fPlaneColourOnWhite = other->fPlaneColourOnWhite;
  fXAxisColour = other->fXAxisColour;
  fYAxisColour = other->fYAxisColour;
  fZAxisColour = other->fZAxisColour;
  fXAxisChartColour = other->fXAxisChartColour;
  fYAxisChartColour = other->fYAxisChartColour;
  fZAxisChartColour = other->fZAxisChartColour;
  f3DLabelsInNameLists = other->f3DLabelsInNameLists;
  fDraw3DSelections = other->fDraw3DSelections;
  f3DGuideCentre = other->f3DGuideCentre;
  fDraw3DCoordSystem = other->fDraw3DCoordSystem;
  fDrawPlaneOfGuide = other->fDrawPlaneOfGuide;
  fLabelEquatorAndMeridian = other->fLabelEquatorAndMeridian;
  fLongitudeLabelType = other->fLongitudeLabelType;
  fLatitudeLabelType = other->fLatitudeLabelType;
  fMeridianLabelType = other->fMeridianLabelType;
  fEquatorLabelType = other->fEquatorLabelType;
  fLineWidth = other->fLineWidth;
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- switches and names

bool TGuideOptionsBase::GetShouldDrawLayer() const {
  // Shown also counts a fade level above zero, so the layer goes on drawing while a part that was
  // switched off fades away. With just the poles on the answer is false, even though WillDrawPoles
  // is true.
  return Shown(fGrid) || Shown(fEquator) || Shown(fMeridian) || Shown(f3DGuides);
}

// The other parts keep their state, so the layer may still draw after switching off: with the
// equator on, GetShouldDrawLayer stays true.
void TGuideOptionsBase::SetLayerOnImmediate(bool on) { fGrid.SetBooleanImmediate(on); }

bool TGuideOptionsBase::WillDrawPoles() { return Shown(fPoles); }

void TGuideOptionsBase::GetOptionExtrasString(LStr255& outText) const {
  outText = LStr255();
  const LStr255 separator(kSeparatorStrings, kSeparatorItem);
  const LStr255 context(kNameContextStrings, kNameContextItem);
  // The order of this table is the order of the names: with poles and grid on, the text is grid,
  // separator, poles.
  const struct {
    const TFadingBoolean* part;
    SInt16 item;
  } parts[] = {{&fGrid, kGridNameItem},
               {&f3DGuides, k3DGuidesNameItem},
               {&fEquator, kEquatorNameItem},
               {&fMeridian, kMeridianNameItem},
               {&fPoles, kPolesNameItem}};
  for (const auto& p : parts) {
    // Asks for the switch value and not Shown, so a name goes away at once when its part is
    // switched off, while the part may still be fading.
    if (!p.part->GetBoolean()) continue;
    if (outText.Length() > 0) outText.Append(separator);
    const LStr255 name(kPartNameStrings, p.item);
    LStr255 translated;
    if (gUniversalTranslator != nullptr && gUniversalTranslator->TranslateName(context, name, translated))
      outText.Append(translated);
    else
      outText.Append(name);
  }
}

// ---------------------------------------------------------------- defaults

void TGuideOptionsBase::ApplyGuideDefaults(const Defaults& d) {
  // Label defaults go first, since the label switch, font size and label colours set further down
  // must win over them.
  TLabelOptions::UseFactoryDefaults();
  // Four of the five switches go off here, and f3DGuides only after the 3D look is set. Each step
  // broadcasts, so listeners can see half-done states: at the first broadcast the guide colours
  // are still the old ones.
  for (TFadingBoolean* s : {&fGrid, &fEquator, &fMeridian, &fPoles}) {
    s->SetBooleanImmediate(false);
    BroadcastOptionsChanged();
  }
  fGridResolution = 4;
  fGridColour = d.grid;
  fLineColour = d.line;
  fGridColourOnWhite = d.gridOnWhite;
  fLineColourOnWhite = d.lineOnWhite;
  fPlaneColour = d.plane;
  fPlaneColourOnWhite = d.planeOnWhite;
  fXAxisColour = fXAxisChartColour = RGBColor{0xFFFF, 0x2222, 0x2222};
  fYAxisColour = fYAxisChartColour = RGBColor{0x0000, 0xFFFF, 0x0000};
  fZAxisColour = fZAxisChartColour = RGBColor{0x2222, 0x2222, 0xFFFF};
  fIconic3DGuides = d.iconic;
  f3DLabelsInNameLists = true;
  fDraw3DSelections = true;
  f3DGuideCentre = d.centre;
  fDraw3DCoordSystem = true;
  fDrawPlaneOfGuide = true;
  fLabelEquatorAndMeridian = true;
  fLineWidth = 1.0;
  f3DGuides.SetBooleanImmediate(false);
  BroadcastOptionsChanged();
  SetLabelsOnImmediate(true);
  fFont->SetFontSize(13);
  fLongitudeLabelType = d.longitudeType;
  fLatitudeLabelType = d.latitudeType;
  fMeridianLabelType = d.meridianType;
  fEquatorLabelType = d.equatorType;
  fLabelColour = RGBColor{0x6666, 0x6666, 0x6666};
  fSecondLabelColour = RGBColor{0x3333, 0x3333, 0x3333};
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- commands

void TGuideOptionsBase::Toggle(TSituation* situation, SInt16 key, bool currentValue) {
  // Takes the value before the change and asks for its opposite. The switch is not written here; a
  // list with this one key goes to SwitchViaValueList together with the undo text.
  SwitchViaValueList(situation, {{kGuideKeyStrings, key, !currentValue}}, kGuideSwitchUndoItem);
}

bool TGuideOptionsBase::FindGuideCommandStatus(const TGuideCommands& commands, SInt32 command, Boolean& outEnabled,
                                               Boolean& outUsesMark, UInt16& outMark) {
  const TFadingBoolean* part = nullptr;
  // A guide without a 3D guides command holds 0 in that place; the extra test there keeps command
  // 0 from being taken for it.
  if (command == commands.fEquator) part = &fEquator;
  else if (command == commands.fMeridian) part = &fMeridian;
  else if (command == commands.fGrid) part = &fGrid;
  else if (command == commands.fPoles) part = &fPoles;
  else if (command == commands.f3DGuides && commands.f3DGuides != 0) part = &f3DGuides;
  if (part != nullptr) {
    outEnabled = true;
    outUsesMark = true;
    outMark = part->GetBoolean() ? kCheckMark : 0;
    return true;
  }
  if (command == commands.fSettings) {
    outEnabled = true;
    outUsesMark = false;
    outMark = 0;
    return true;
  }
  // The outputs are untouched here, so the caller's own values stand.
  return false;
}

// Two answers come back: the return value says whether the command was recognised, outHandled what
// ObeyCommand is to report. They differ for the shared off commands, and outHandled is not written
// when the result is false, so the caller must look at the result first.
bool TGuideOptionsBase::ObeyGuideCommand(const TGuideCommands& commands, TSituation* situation, SInt32 command,
                                         bool& outHandled) {
  const struct {
    SInt32 command;
    TFadingBoolean* part;
    SInt16 key;
  } toggles[] = {{commands.fEquator, &fEquator, kGuideEquatorKey},
                 {commands.fMeridian, &fMeridian, kGuideMeridianKey},
                 {commands.fGrid, &fGrid, kGuideGridKey},
                 {commands.fPoles, &fPoles, kGuidePolesKey},
                 {commands.f3DGuides, &f3DGuides, kGuide3DGuidesKey}};
  for (const auto& t : toggles) {
    // With TGalacticOptions::kCommands, 5052 matches the fGrid row and flips the grid. A row
    // holding 0 means the guide has no such command.
    if (t.command == 0 || t.command != command) continue;
    Toggle(situation, t.key, t.part->GetBoolean());
    outHandled = true;
    return true;
  }
  if (command == commands.fSettings) {
    ShowSettingsDialog(situation, GetSettingsDialogID());
    outHandled = true;
    return true;
  }
  // These numbers are shared by the guides. 5070 sets the grid to off rather than flipping it,
  // since a flip would switch on the grid of a guide where it was off.
  const struct {
    SInt32 command;
    SInt16 key;
  } offs[] = {{kGuidesGridOffCommand, kGuideGridKey},
              {kGuides3DOffCommand, kGuide3DGuidesKey},
              {kGuidesEquatorOffCommand, kGuideEquatorKey},
              {kGuidesMeridianOffCommand, kGuideMeridianKey},
              {kGuidesPolesOffCommand, kGuidePolesKey}};
  for (const auto& o : offs) {
    if (o.command != command) continue;
    // Every guide turns its part off: the command goes on to the next option set.
    SwitchViaValueList(situation, {{kGuideKeyStrings, o.key, false}}, kGuideSwitchUndoItem);
    outHandled = false;
    return true;
  }
  return false;
}
