/*
 * Keeps the star layer's settings and moves them between the live object, keyed value lists, a
 * positional stream and other option objects. Each of these paths lets TMagnitudeOptions handle
 * its share first and then deals with the star fields; the ones that change this object end with a
 * broadcast, so listeners see a complete set. Menu commands for the marks do not write the fields
 * directly but send a one-entry value list change. The distance cut is stored as raw parallax,
 * which grows as distance shrinks, and the functions at the end convert to and from light years. A
 * new setting has to be added to the list, stream, copy and default code alike if it is to survive
 * them all.
 */
#include "layers/stars/TStarOptions.h"

#include <cmath>

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TOptionsToolkitServices.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"

namespace {

constexpr SInt16 kStarOptionsNameItem = 17;

constexpr long kPartialChangeVersion = 2;

// Light years in a parsec, and the raw parallax unit (0.05 mas) in arcseconds.
constexpr double kLightYearsPerParsec = 3.261633;
constexpr double kRawParallaxArcseconds = 5e-05;
// 20000 / (light years x this) is the raw parallax: 0.30659488667179907 = 1 / 3.261633.
constexpr double kParsecsPerLightYear = 0.30659488667179907;
// The raw parallax a thumb at 0 stands for.
constexpr double kLargestParallaxRaw = 6523265.999999999;

// The star labels' factory font and colours.
constexpr const char* kLabelFontName = "Verdana";
constexpr long kLabelFontSize = 12;
constexpr RGBColor kLabelColour{43433, 54227, 5654};
constexpr RGBColor kLabelColourOverWhiteSky{32767, 0, 0};

// The factory that RegisterClass ties to kStarOptionsClassID, the same id GetClassID reports. The
// caller receives a bare pointer to a new object and must see to its ownership.
TOptions* CreateFromStream(LStream* stream) { return new TStarOptions(stream); }

// A key the list does not supply leaves the mark as it was, so a list may carry just a few
// settings. A value that is found is applied at once, without a fade.
void ReadMark(TValueList* list, const LStr255& key, TFadingBoolean& mark) {
  unsigned char on = false;
  if (list->GetBoolean(key, on)) mark.SetBooleanImmediate(on != 0);
}

// The plain bool counterpart of ReadMark. The value passes through an unsigned char because that
// is what GetBoolean fills, and any nonzero value counts as on.
void ReadSwitch(TValueList* list, const LStr255& key, bool& value) {
  unsigned char on = false;
  if (list->GetBoolean(key, on)) value = on != 0;
}

}  // namespace

TStarOptions::TStarOptions() : TMagnitudeOptions(kStarOptionsGroup) {
  SetOptionsID(kStarOptionsID, LStr255(kOptionNameStrings, kStarOptionsNameItem));
}

// Only the base constructor receives the stream here. Virtual calls made during base construction
// do not reach this class, so the star fields depend on a later call of ReadOptionsFromStream.
TStarOptions::TStarOptions(LStream* stream) : TMagnitudeOptions(stream, kStarOptionsGroup) {
  SetOptionsID(kStarOptionsID, LStr255(kOptionNameStrings, kStarOptionsNameItem));
}

TStarOptions::~TStarOptions() = default;

void TStarOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kStarOptionsClassID, &CreateFromStream); }

// ---------------------------------------------------------------- value list

void TStarOptions::ReadFromValueList(TValueList* list) {
  TMagnitudeOptions::ReadFromValueList(list);
  // The base has already run by now, so it is handed a null list too; a null list ends here
  // without touching the star fields and without a broadcast.
  if (list == nullptr) return;
  LStr255 key;
  // One key buffer serves all the labels, so each label must be used before the next one is built.
  list->GetInt16(CreateLabel(kStarKeyStrings, kLabelModeKey, key), fLabelMode);
  list->GetInt16(CreateLabel(kStarKeyStrings, kMaxStarLabelsKey, key), fMaxStarLabels);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kUseMinVectorLengthKey, key), fUseMinVectorLength);
  list->GetInt32(CreateLabel(kStarKeyStrings, kMinVectorLengthKey, key), fMinVectorLength);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kShowCatalogueStarsIn3DKey, key), fShowCatalogueStarsIn3D);
  list->GetInt32(CreateLabel(kStarKeyStrings, k3DMagnitudeLimitKey, key), f3DMagnitudeLimit);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kDistanceCutKey, key), fDistanceCut);
  list->GetDouble(CreateLabel(kStarKeyStrings, kDistanceCutMaxParRawKey, key), fDistanceCutMaxParRaw);
  list->GetDouble(CreateLabel(kStarKeyStrings, kDistanceCutMinParRawKey, key), fDistanceCutMinParRaw);
  // The class labels count from 1 and the array from 0: fShowObjectClass[0] is read under label 1.
  // WriteToValueList uses the same shift.
  for (int i = 0; i < kObjectClasses; ++i)
    ReadSwitch(list, CreateLabel(kStarClassKeyStrings, static_cast<SInt16>(i + 1), key), fShowObjectClass[i]);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kPlainColourKey, key), fPlainColour);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kSpareSwitchKey, key), fSpareSwitch);
  list->GetDouble(CreateLabel(kStarKeyStrings, kVectorLengthFactorKey, key), fVectorLengthFactor);
  list->GetRGB(CreateLabel(kStarKeyStrings, kVectorColourKey, key), &fVectorColour);
  list->GetRGB(CreateLabel(kStarKeyStrings, kVectorColour2Key, key), &fVectorColour2);
  list->GetRGB(CreateLabel(kStarKeyStrings, kDoubleStarColourKey, key), &fDoubleStarColour);
  list->GetRGB(CreateLabel(kStarKeyStrings, kDoubleStarChartColourKey, key), &fDoubleStarChartColour);
  list->GetRGB(CreateLabel(kStarKeyStrings, kExtraSolarColourKey, key), &fExtraSolarColour);
  // This label comes from the kOptionKeyStrings table, not from the star table. The setting
  // travels in value lists; the stream methods and CopySettings do not carry it.
  ReadSwitch(list, CreateLabel(kOptionKeyStrings, kLegacySwitchKey, key), fLegacySwitch);
  ReadSwitch(list, CreateLabel(kStarKeyStrings, kMoveByProperMotionKey, key), fMoveByProperMotion);
  ReadMark(list, CreateLabel(kStarKeyStrings, kShowVectorsKey, key), fShowVectors);
  ReadMark(list, CreateLabel(kStarKeyStrings, kMarkExtraSolarKey, key), fMarkExtraSolar);
  ReadMark(list, CreateLabel(kStarKeyStrings, kMarkVariablesKey, key), fMarkVariables);
  ReadMark(list, CreateLabel(kStarKeyStrings, kMarkDoublesKey, key), fMarkDoubles);
  // Sent once, after the last field, so that listeners do not act on a half-read set.
  BroadcastOptionsChanged();
}

// Writes the keys that ReadFromValueList reads, so the two must change together. The last argument
// sorts the entries: the vector length factor and the colours carry kAppearanceMark, the others
// kSwitchMark.
void TStarOptions::WriteToValueList(TValueList* list) {
  TMagnitudeOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  list->SetInt16(CreateLabel(kStarKeyStrings, kLabelModeKey, key), fLabelMode, kSwitchMark);
  list->SetInt16(CreateLabel(kStarKeyStrings, kMaxStarLabelsKey, key), fMaxStarLabels, kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kUseMinVectorLengthKey, key), fUseMinVectorLength, kSwitchMark);
  list->SetInt32(CreateLabel(kStarKeyStrings, kMinVectorLengthKey, key), fMinVectorLength, kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kShowCatalogueStarsIn3DKey, key), fShowCatalogueStarsIn3D,
                   kSwitchMark);
  list->SetInt32(CreateLabel(kStarKeyStrings, k3DMagnitudeLimitKey, key), f3DMagnitudeLimit, kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kDistanceCutKey, key), fDistanceCut, kSwitchMark);
  // The limits are written as raw parallax, just as they are held, so no conversion to light years
  // and back can shift them.
  list->SetDouble(CreateLabel(kStarKeyStrings, kDistanceCutMaxParRawKey, key), fDistanceCutMaxParRaw, 1, 18,
                  kSwitchMark);
  list->SetDouble(CreateLabel(kStarKeyStrings, kDistanceCutMinParRawKey, key), fDistanceCutMinParRaw, 1, 18,
                  kSwitchMark);
  for (int i = 0; i < kObjectClasses; ++i)
    list->SetBoolean(CreateLabel(kStarClassKeyStrings, static_cast<SInt16>(i + 1), key), fShowObjectClass[i],
                     kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kPlainColourKey, key), fPlainColour, kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kSpareSwitchKey, key), fSpareSwitch, kSwitchMark);
  list->SetDouble(CreateLabel(kStarKeyStrings, kVectorLengthFactorKey, key), fVectorLengthFactor, 1, 18,
                  kAppearanceMark);
  list->SetRGB(CreateLabel(kStarKeyStrings, kVectorColourKey, key), &fVectorColour, kAppearanceMark);
  list->SetRGB(CreateLabel(kStarKeyStrings, kVectorColour2Key, key), &fVectorColour2, kAppearanceMark);
  list->SetRGB(CreateLabel(kStarKeyStrings, kDoubleStarColourKey, key), &fDoubleStarColour, kAppearanceMark);
  list->SetRGB(CreateLabel(kStarKeyStrings, kDoubleStarChartColourKey, key), &fDoubleStarChartColour,
               kAppearanceMark);
  list->SetRGB(CreateLabel(kStarKeyStrings, kExtraSolarColourKey, key), &fExtraSolarColour, kAppearanceMark);
  list->SetBoolean(CreateLabel(kOptionKeyStrings, kLegacySwitchKey, key), fLegacySwitch, kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kMoveByProperMotionKey, key), fMoveByProperMotion, kSwitchMark);
  // The fading marks are written as plain on or off; the fade level is not stored in the list.
  list->SetBoolean(CreateLabel(kStarKeyStrings, kShowVectorsKey, key), fShowVectors.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kMarkExtraSolarKey, key), fMarkExtraSolar.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kMarkVariablesKey, key), fMarkVariables.GetBoolean(), kSwitchMark);
  list->SetBoolean(CreateLabel(kStarKeyStrings, kMarkDoublesKey, key), fMarkDoubles.GetBoolean(), kSwitchMark);
}

OSType TStarOptions::GetClassID() const { return kStarOptionsClassID; }

// ---------------------------------------------------------------- stream

void TStarOptions::ReadOptionsFromStream(LStream* stream, long version) {
  // The stream has no keys, so the fields are known by position alone and must be read in the
  // order in which WriteSelf writes them. The version goes to the base but does not alter what is
  // read here; inserting a field would shift all those after it in streams already written.
  TMagnitudeOptions::ReadOptionsFromStream(stream, version);
  fLabelMode = stream->ReadInt16();
  fMaxStarLabels = stream->ReadInt16();
  fMoveByProperMotion = stream->ReadBoolean();
  fUseMinVectorLength = stream->ReadBoolean();
  fMinVectorLength = stream->ReadInt32();
  fShowCatalogueStarsIn3D = stream->ReadBoolean();
  f3DMagnitudeLimit = stream->ReadInt32();
  fDistanceCut = stream->ReadBoolean();
  fDistanceCutMaxParRaw = stream->ReadDouble();
  fDistanceCutMinParRaw = stream->ReadDouble();
  // No count is stored, so the array's size is part of the stream's layout and must match on both
  // sides.
  for (bool& shown : fShowObjectClass) shown = stream->ReadBoolean();
  fPlainColour = stream->ReadBoolean();
  fSpareSwitch = stream->ReadBoolean();
  // The order of the marks differs from the value list: variables, doubles and vectors come here,
  // and the extra-solar mark follows after the vector and double-star colours.
  fMarkVariables.ReadFromStream(stream);
  fMarkDoubles.ReadFromStream(stream);
  fShowVectors.ReadFromStream(stream);
  fVectorLengthFactor = stream->ReadDouble();
  stream->ReadColour(fVectorColour);
  stream->ReadColour(fVectorColour2);
  stream->ReadColour(fDoubleStarColour);
  stream->ReadColour(fDoubleStarChartColour);
  fMarkExtraSolar.ReadFromStream(stream);
  stream->ReadColour(fExtraSolarColour);
  BroadcastOptionsChanged();
}

// The mirror of ReadOptionsFromStream, field for field. Any change of order, type or number here
// must be made there as well.
void TStarOptions::WriteSelf(LStream* stream, long version) {
  TMagnitudeOptions::WriteSelf(stream, version);
  stream->WriteInt16(fLabelMode);
  stream->WriteInt16(fMaxStarLabels);
  stream->WriteBoolean(fMoveByProperMotion);
  stream->WriteBoolean(fUseMinVectorLength);
  stream->WriteInt32(fMinVectorLength);
  stream->WriteBoolean(fShowCatalogueStarsIn3D);
  stream->WriteInt32(f3DMagnitudeLimit);
  stream->WriteBoolean(fDistanceCut);
  stream->WriteDouble(fDistanceCutMaxParRaw);
  stream->WriteDouble(fDistanceCutMinParRaw);
  for (bool shown : fShowObjectClass) stream->WriteBoolean(shown);
  stream->WriteBoolean(fPlainColour);
  stream->WriteBoolean(fSpareSwitch);
  fMarkVariables.WriteToStream(stream);
  fMarkDoubles.WriteToStream(stream);
  fShowVectors.WriteToStream(stream);
  stream->WriteDouble(fVectorLengthFactor);
  stream->WriteColour(fVectorColour);
  stream->WriteColour(fVectorColour2);
  stream->WriteColour(fDoubleStarColour);
  stream->WriteColour(fDoubleStarChartColour);
  fMarkExtraSolar.WriteToStream(stream);
  stream->WriteColour(fExtraSolarColour);
}

// ---------------------------------------------------------------- commands

bool TStarOptions::AddMenuItem(SInt32 category) {
  // The base gets its turn for any category, and its answer is returned unless the extra command
  // is added below. That needs this layer's own category, the product feature and an existing
  // stars menu.
  const bool added = TOptions::AddMenuItem(category);
  if (category != GetCategory() || !TProduct::GetProduct(true)->HasCobaltFeatures()) return added;
  TOptionsToolkitServices& menus = TOptionsToolkitServices::Get();
  using EMenu = TOptionsToolkitServices::EMenu;
  if (!menus.HasMenu(EMenu::kSettingsStars)) return added;
  // Passing the current item count as the position places the command after the items already in
  // the menu.
  menus.InsertMenuCommand(EMenu::kSettingsStars, LStr255(SInt16(10175), SInt16(27)), kDistanceCutSettingsCommand,
                          menus.CountMenuItems(EMenu::kSettingsStars));
  menus.InvalMenuBar();
  // True even if the base added nothing, because the command above was inserted.
  return true;
}

SInt16 TStarOptions::GetSettingsDialogID() { return TProduct::GetProduct(true)->GetStarSettingsID(); }

void TStarOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                     Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  if (command == kDistanceCutSettingsCommand) {
    // The distance cut belongs to the advanced feature set, as its menu item and its row do:
    // elsewhere nothing offers it.
    outEnabled = TProduct::GetProduct(true)->HasCobaltFeatures() && HasSettingsDialog(kDistanceCutSettingsID);
    outUsesMark = false;
    return;
  }
  // Both marks can be switched only while the star layer is on. The tick shows the on or off
  // state, not how far a fade has come, so it is right as soon as the setting changes.
  if (command == kMarkVariablesCommand || command == kMarkDoublesCommand) {
    const TFadingBoolean& mark = command == kMarkVariablesCommand ? fMarkVariables : fMarkDoubles;
    outEnabled = fLayerOn.GetBoolean();
    outUsesMark = true;
    outMark = mark.GetBoolean() ? kCheckMark : 0;
    return;
  }
  TMagnitudeOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

// Returns true for the commands dealt with here; the others fall through to the base, whose answer
// is passed on.
bool TStarOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command == kDistanceCutSettingsCommand) {
    ShowSettingsDialog(situation, kDistanceCutSettingsID);
    return true;
  }
  if (command == kMarkVariablesCommand) {
    ToggleMark(situation, fMarkVariables, kMarkVariablesKey);
    return true;
  }
  if (command == kMarkDoublesCommand) {
    ToggleMark(situation, fMarkDoubles, kMarkDoublesKey);
    return true;
  }
  return TMagnitudeOptions::ObeyCommand(situation, command);
}

// The mark is const because this method just reads it: the opposite value is sent under the label
// that ReadFromValueList knows. Mark and key arrive separately and must belong together, or one
// mark's state would switch the other.
void TStarOptions::ToggleMark(TSituation* situation, const TFadingBoolean& mark, SInt16 key) {
  SwitchViaValueList(situation, {{kStarKeyStrings, key, !mark.GetBoolean()}}, kMarkSwitchItem);
}

// ---------------------------------------------------------------- copies and defaults

void TStarOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TMagnitudeOptions::CopySettings(situation, otherOptions);
  // Options of another class give a null pointer: the base settings have been copied by then, and
  // the star fields stay as they are. Copying from itself stops here as well.
  const auto* other = dynamic_cast<const TStarOptions*>(&otherOptions);
  if (other == nullptr || other == this) return;
  fLabelMode = other->fLabelMode;
  fMaxStarLabels = other->fMaxStarLabels;
  fMoveByProperMotion = other->fMoveByProperMotion;
  fUseMinVectorLength = other->fUseMinVectorLength;
  fMinVectorLength = other->fMinVectorLength;
  f3DMagnitudeLimit = other->f3DMagnitudeLimit;
  fShowCatalogueStarsIn3D = other->fShowCatalogueStarsIn3D;
  fDistanceCut = other->fDistanceCut;
  fDistanceCutMaxParRaw = other->fDistanceCutMaxParRaw;
  fDistanceCutMinParRaw = other->fDistanceCutMinParRaw;
  // Marks that differ take on the other's state through the fading call, with the situation passed
  // along. Marks that already agree are skipped, so that a fade under way is not disturbed.
  auto fade = [situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    if (mine.GetBoolean() != theirs.GetBoolean()) mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, nullptr);
  };
  fade(fMarkExtraSolar, other->fMarkExtraSolar);
  fade(fMarkVariables, other->fMarkVariables);
  fade(fMarkDoubles, other->fMarkDoubles);
  fade(fShowVectors, other->fShowVectors);
  fShowObjectClass = other->fShowObjectClass;
  fPlainColour = other->fPlainColour;
  fSpareSwitch = other->fSpareSwitch;
  fVectorLengthFactor = other->fVectorLengthFactor;
  fVectorColour = other->fVectorColour;
  fVectorColour2 = other->fVectorColour2;
  fDoubleStarColour = other->fDoubleStarColour;
  fDoubleStarChartColour = other->fDoubleStarChartColour;
  fExtraSolarColour = other->fExtraSolarColour;
  BroadcastOptionsChanged();
}

void TStarOptions::UseFactoryDefaults() {
  TMagnitudeOptions::UseFactoryDefaults();
  // These calls come after the base's defaults so that the star layer's own choices win: layer on,
  // labels off, both set at once without a fade.
  SetLayerOnImmediate(true);
  SetLabelsOnImmediate(false);
  fFont->SetFontName(LStr255(kLabelFontName));
  fFont->SetFontSize(kLabelFontSize);
  fFont->SetFontStyle(0);
  fLabelColour = kLabelColour;
  fSecondLabelColour = kLabelColourOverWhiteSky;
  UseMagnitudeDefaults();

  fLabelMode = kBestName;
  fMaxStarLabels = 14;
  fMoveByProperMotion = true;
  // Together with the factor of 0.03 below, a minimum of 5 hides arrows for motions under about
  // 167 mas a year, since 167 x 0.03 is about 5 pixels.
  fUseMinVectorLength = true;
  fMinVectorLength = 5;
  fShowCatalogueStarsIn3D = false;
  f3DMagnitudeLimit = 500;
  fDistanceCut = false;
  // In raw parallax the far limit is the smaller number: 3.261633 / (217.4422 x 0.00005) is 300
  // light years, and 326163.3 comes to 0.2 light years in the same way.
  fDistanceCutMaxParRaw = 217.4422;
  fDistanceCutMinParRaw = 326163.3;
  // The order is that of the class labels: the first three classes are shown, the last three
  // hidden.
  fShowObjectClass = {true, true, true, false, false, false};
  fPlainColour = false;
  fSpareSwitch = true;
  fVectorLengthFactor = 0.03;
  fVectorColour = RGBColor{26214, 21845, 17476};
  fVectorColour2 = RGBColor{26214, 21845, 17476};
  fDoubleStarColour = RGBColor{48059, 39321, 32768};
  fDoubleStarChartColour = RGBColor{0, 0, 0};
  fExtraSolarColour = RGBColor{65535, 17476, 8738};
  fLegacySwitch = true;
  // The marks are switched off at once, so a return to the defaults does not leave them fading
  // out.
  fShowVectors.SetBooleanImmediate(false);
  fMarkExtraSolar.SetBooleanImmediate(false);
  fMarkVariables.SetBooleanImmediate(false);
  fMarkDoubles.SetBooleanImmediate(false);
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- the distance cut

void TStarOptions::SetDistanceCut(bool on) {
  // Listeners are told even when the value is the same as before.
  fDistanceCut = on;
  BroadcastOptionsChanged();
}

SInt32 TStarOptions::MagnitudeLimitFromSlider(double value, double sliderMaximum) {
  // The top of the slider means "no limit" and is matched exactly, so a value just below it is an
  // ordinary limit in hundredths.
  if (value == sliderMaximum) return kNoMagnitudeLimit;
  // Digits past the second decimal are cut off, not rounded: 6.509 becomes 650.
  return static_cast<SInt32>(std::trunc(value * 100.0));
}

double TStarOptions::ParallaxRawFromLightYears(double lightYears) {
  // Zero, a negative number or a value that is not a number all land here, since the test is a
  // negated "greater than"; this also avoids a division by zero. The constant is the raw parallax
  // of 0.01 light years, about 65232.66 / 0.01.
  if (!(lightYears > 0.0)) return kLargestParallaxRaw;
  // Ten light years give 20000 / 3.0659 = 6523.27; twice the distance gives half the raw value.
  return 20000.0 / (lightYears * kParsecsPerLightYear);
}

// The inverse of ParallaxRawFromLightYears for distances above zero: 6523.266 x 0.00005 is
// 0.3261633 arcseconds, which gives 10 light years. The raw value must be above zero, as no finite
// distance belongs to a parallax of 0.
double TStarOptions::LightYearsFromParallaxRaw(double raw) { return kLightYearsPerParsec / (raw * kRawParallaxArcseconds); }

void TStarOptions::TakeDistanceSliderValues(double nearLightYears, double farLightYears) {
  // Near goes to the Min field and far to the Max field: the names follow the distance, so Min
  // holds the larger raw number. Thumbs at 0.2 and 300 give about 326163.3 and 217.4422, the
  // factory values.
  fDistanceCutMinParRaw = ParallaxRawFromLightYears(nearLightYears);
  fDistanceCutMaxParRaw = ParallaxRawFromLightYears(farLightYears);
  // One broadcast after both limits, so that no listener sees a new near limit paired with an old
  // far one.
  BroadcastOptionsChanged();
}
