/*
 * Holds the settings of the three hour-angle line parts and their common width on top of the label
 * settings, and carries them between sets, value lists and streams. Each override runs its
 * TLabelOptions counterpart first and then loops over parts 1 to 3 through the part accessors.
 * Methods that replace the values as a whole end by broadcasting the change. Two shared sets,
 * scrap and default, are made on demand by InitStatics.
 */
#include "document/TSelectionHourAngleOptions.h"

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TFontFace.h"

TSelectionHourAngleOptions* TSelectionHourAngleOptions::sHourAngleScrapSettings = nullptr;
TSelectionHourAngleOptions* TSelectionHourAngleOptions::sHourAngleDefaultSettings = nullptr;

namespace {

// The set's name (string list 10092 item 36) and its display name (10012 item 35).
constexpr SInt16 kOptionNameItem = 36;
constexpr SInt16 kDisplayNameStrings = 10012;
constexpr SInt16 kDisplayNameItem = 35;

// The keys of a kind are consecutive by part, because the value list code computes them as first
// key + part - 1.
enum : SInt16 {
  kFirstPartKey = 1,
  kSecondPartKey = 2,
  kThirdPartKey = 3,
  kFirstColourKey = 4,
  kSecondColourKey = 5,
  kThirdColourKey = 6,
  kLineWidthKey = 7,
};

// The channels are 16 bits wide, so 48059 of 65535 is a red at about 73 percent.
constexpr RGBColor kFactoryColour{48059, 0, 0};
constexpr long kFactoryFontSize = 14;
constexpr long kFactoryFontStyle = 3;  // bold italic
constexpr char kDoubleFixed = 1;
constexpr short kDoubleDigits = 18;

}  // namespace

TSelectionHourAngleOptions::TSelectionHourAngleOptions() : TLabelOptions(0) { Construct(); }

// The stream goes to the base only. The parts start at factory values and take the stream's when
// ReadOptionsFromStream runs.
TSelectionHourAngleOptions::TSelectionHourAngleOptions(LStream* stream) : TLabelOptions(stream, 0) { Construct(); }

TSelectionHourAngleOptions::~TSelectionHourAngleOptions() = default;

// Called from the body of each constructor of this class, because during the base constructor a
// virtual call would not yet reach the UseFactoryDefaults below.
void TSelectionHourAngleOptions::Construct() {
  SetOptionsID(kOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  UseFactoryDefaults();
}

// Each pointer is tested on its own, so repeated calls keep the existing sets. The methods here
// that use the shared sets call this first.
void TSelectionHourAngleOptions::InitStatics() {
  if (sHourAngleScrapSettings == nullptr) sHourAngleScrapSettings = new TSelectionHourAngleOptions();
  if (sHourAngleDefaultSettings == nullptr) sHourAngleDefaultSettings = new TSelectionHourAngleOptions();
}

// Either out pointer may be null when the caller wants one set only.
void TSelectionHourAngleOptions::GetSettings(TSelectionHourAngleOptions** outScrap,
                                             TSelectionHourAngleOptions** outDefault) {
  InitStatics();
  if (outScrap != nullptr) *outScrap = sHourAngleScrapSettings;
  if (outDefault != nullptr) *outDefault = sHourAngleDefaultSettings;
}

void TSelectionHourAngleOptions::Scrap2Settings(TSituation* situation, unsigned char) {
  InitStatics();
  CopySettings(situation, *sHourAngleScrapSettings);
}

void TSelectionHourAngleOptions::Settings2Scrap(TSituation* situation) {
  InitStatics();
  sHourAngleScrapSettings->CopySettings(situation, *this);
}

// ---------------------------------------------------------------- the parts

TFadingBoolean* TSelectionHourAngleOptions::GetPartSetting(int part) {
  // The loops over the parts dereference this result unchecked, so the numbers 1 to 3 must each
  // keep a switch here.
  return part == 1 ? &fFirstPartOn : part == 2 ? &fSecondPartOn : part == 3 ? &fThirdPartOn : nullptr;
}

const TFadingBoolean* TSelectionHourAngleOptions::GetPartSetting(int part) const {
  // Casting const away is harmless here, since the other overload only takes a member's address
  // and the result is const again.
  return const_cast<TSelectionHourAngleOptions*>(this)->GetPartSetting(part);
}

RGBColor TSelectionHourAngleOptions::GetPartColour(int part) const {
  return part == 1 ? fFirstPartColour : part == 2 ? fSecondPartColour : part == 3 ? fThirdPartColour : RGBColor{0, 0, 0};
}

void TSelectionHourAngleOptions::SetPartColour(int part, const RGBColor& colour) {
  // A number outside 1 to 3 matches no test and changes nothing.
  if (part == 1) fFirstPartColour = colour;
  if (part == 2) fSecondPartColour = colour;
  if (part == 3) fThirdPartColour = colour;
}

bool TSelectionHourAngleOptions::GetShouldDrawPart(int part) const {
  const TFadingBoolean* on = GetPartSetting(part);
  // A part just switched off is drawn until its fade ends: off at level 0.4 gives true, off at
  // level 0 gives false.
  return on != nullptr && (on->GetBoolean() || on->GetFadeLevel() > 0.0);
}

// ---------------------------------------------------------------- factory values and copies

void TSelectionHourAngleOptions::UseFactoryDefaults() {
  // The base goes first so that the label switch and font set below replace its values.
  TLabelOptions::UseFactoryDefaults();
  SetLabelsOnImmediate(true);
  if (fFont) {
    fFont->SetFontName(LStr255("Verdana"));
    fFont->SetFontSize(kFactoryFontSize);
    fFont->SetFontStyle(kFactoryFontStyle);
  }
  for (int part = 1; part <= 3; ++part) {
    SetPartColour(part, kFactoryColour);
    // Set at once, as there is no situation here on which a fade could run.
    GetPartSetting(part)->SetBooleanImmediate(true);
  }
  fLineWidth = 1.0;
  BroadcastOptionsChanged();
}

void TSelectionHourAngleOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  TLabelOptions::CopySettings(situation, other);
  // The label copy above has already run by now. A source of another class leaves the parts and
  // the width as they were, and no message is sent from here.
  const auto* source = dynamic_cast<const TSelectionHourAngleOptions*>(&other);
  if (source == nullptr) return;
  for (int part = 1; part <= 3; ++part) {
    TFadingBoolean* mine = GetPartSetting(part);
    const TFadingBoolean* theirs = source->GetPartSetting(part);
    // Only a switch that differs is touched, so an equal one keeps its own fade state. Colours and
    // width change at once.
    if (mine->GetBoolean() != theirs->GetBoolean()) mine->SetBooleanFromAnotherFadingBoolean(*theirs, situation, nullptr);
    SetPartColour(part, source->GetPartColour(part));
  }
  // Copied before the broadcast, so that a listener reading the set finds the new width as well.
  fLineWidth = source->fLineWidth;
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- value lists

void TSelectionHourAngleOptions::WriteToValueList(TValueList* list) {
  TLabelOptions::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  for (int part = 1; part <= 3; ++part) {
    // For part 2 the switch key is 1 + 2 - 1 = 2 and the colour key below is 4 + 2 - 1 = 5. The
    // one key buffer is refilled for each entry.
    list->SetBoolean(CreateLabel(kKeyStrings, SInt16(kFirstPartKey + part - 1), key), GetPartSetting(part)->GetBoolean(),
                     kSwitchMark);
    const RGBColor colour = GetPartColour(part);
    list->SetRGB(CreateLabel(kKeyStrings, SInt16(kFirstColourKey + part - 1), key), &colour, kAppearanceMark);
  }
  list->SetDouble(CreateLabel(kKeyStrings, kLineWidthKey, key), fLineWidth, kDoubleFixed, kDoubleDigits,
                  kAppearanceMark);
}

void TSelectionHourAngleOptions::ReadFromValueList(TValueList* list) {
  TLabelOptions::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  for (int part = 1; part <= 3; ++part) {
    unsigned char on = 0;
    // A key missing from the list leaves the part's switch as it is; colours and width below
    // behave the same, so a partial list changes just what it names.
    if (list->GetBoolean(CreateLabel(kKeyStrings, SInt16(kFirstPartKey + part - 1), key), on))
      GetPartSetting(part)->SetBooleanImmediate(on != 0);
    RGBColor colour = GetPartColour(part);
    if (list->GetRGB(CreateLabel(kKeyStrings, SInt16(kFirstColourKey + part - 1), key), &colour))
      SetPartColour(part, colour);
  }
  // Read into a local, so the member changes only when the list delivers a width.
  double width = fLineWidth;
  if (list->GetDouble(CreateLabel(kKeyStrings, kLineWidthKey, key), width)) fLineWidth = width;
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- streams

void TSelectionHourAngleOptions::WriteSelf(LStream* stream, long version) {
  TLabelOptions::WriteSelf(stream, version);
  if (stream == nullptr) return;
  // The stream has no keys, so position alone tells the values apart: three switches, three
  // colours, then the width. ReadOptionsFromStream has to follow any change of this order; merging
  // the two loops would make it read colour bytes as switches.
  for (int part = 1; part <= 3; ++part) GetPartSetting(part)->WriteToStream(stream);
  for (int part = 1; part <= 3; ++part) stream->WriteColour(GetPartColour(part));
  stream->WriteDouble(fLineWidth);
}

void TSelectionHourAngleOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  if (stream == nullptr) return;
  // The same order whatever the stream's version.
  for (int part = 1; part <= 3; ++part) GetPartSetting(part)->ReadFromStream(stream);
  // Colours come in a second loop because the three switches are stored together ahead of them.
  for (int part = 1; part <= 3; ++part) {
    RGBColor colour{};
    stream->ReadColour(colour);
    SetPartColour(part, colour);
  }
  fLineWidth = stream->ReadDouble();
  BroadcastOptionsChanged();
}

// ---------------------------------------------------------------- names and commands

void TSelectionHourAngleOptions::GetName(LStr255& outName) const { outName = LStr255(kDisplayNameStrings, kDisplayNameItem); }

void TSelectionHourAngleOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                                   Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  // The settings command is enabled whatever the situation, and the mark and name outputs are left
  // as the caller set them.
  if (command == kSettingsCommand) {
    outEnabled = true;
    return;
  }
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}
