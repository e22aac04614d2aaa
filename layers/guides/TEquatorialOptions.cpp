/*
 * Keeps the equatorial guide's settings and moves them between menus, value lists, binary streams
 * and other option sets. Each operation leaves the shared part to TGuideOptionsBase or
 * TLabelOptions and deals here with three switches and two colours of its own. The value list
 * finds entries by key, whereas the stream relies on position alone, so WriteSelf and
 * ReadOptionsFromStream have to keep one field order. Both constructors end in the factory
 * defaults, which stored or copied settings may later replace.
 */
#include "layers/guides/TEquatorialOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "layers/guides/TGuideServices.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kOptionNameItem = 5;
constexpr SInt32 kGuidePaneID = 20131;
constexpr SInt32 kGridChoiceValue = 3;
constexpr SInt32 kLabelViewID = 20155;

const RGBColor kGrid{0x5555,0x0000,0x0000};
const RGBColor kLine{0xBBBB,0x0000,0x0000};

// The parameter is a copy, so the inversion leaves constants such as kGrid unchanged.
[[maybe_unused]] RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

// The registrar takes a function pointer, and C++ gives no way to take a constructor's address,
// hence this wrapper.
TOptions* CreateFromStream(LStream* stream) { return new TEquatorialOptions(stream); }

}  // namespace

TEquatorialOptions::TEquatorialOptions() : TGuideOptionsBase(kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  SetOptionsID(kEquatorialOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  TEquatorialOptions::UseFactoryDefaults();
}

// Nothing in this body reads the stream: the switches and colours of this class hold factory
// values until ReadOptionsFromStream replaces them. Unlike the default constructor, it sets no
// options ID or name itself.
TEquatorialOptions::TEquatorialOptions(LStream* stream) : TGuideOptionsBase(stream, kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  TEquatorialOptions::UseFactoryDefaults();
}

TEquatorialOptions::~TEquatorialOptions() = default;

// Pairs the factory with the same ID that GetClassID returns; the two must change together.
void TEquatorialOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kEquatorialOptionsClassID, &CreateFromStream); }

OSType TEquatorialOptions::GetClassID() const { return kEquatorialOptionsClassID; }

SInt16 TEquatorialOptions::GetSettingsDialogID() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? product->GetEquatorialSettingsID() : kNoSettingsDialog;
}

void TEquatorialOptions::UseFactoryDefaults() {
  const RGBColor gridOnWhite = Inverted(kGrid);
  const RGBColor plane = kGrid;
  // The values are matched by position, so two swapped colours would still compile. The plane
  // shares the grid's colours, which is why kGrid and gridOnWhite each appear twice.
  ApplyGuideDefaults({kGrid, kLine, gridOnWhite, Inverted(kLine), plane, gridOnWhite, false, 0, 1, 2, 6, 5});
  // There is no situation at hand here, and the fading setter used in CopySettings takes one.
  for (TFadingBoolean* s : {&fCircumpolarBoundary, &fPrecessionCircle, &fEquinoxHourAngle}) s->SetBooleanImmediate(false);
  fCircumpolarColour = RGBColor{0xBBBB, 0, 0};
  fPrecessionColour = RGBColor{0xBBBB, 0, 0};
}

// Tries three owners in turn: this class's switches (5036 to 5038), the guide table kCommands
// (5030 to 5035), then TLabelOptions. For example, 5037 selects fPrecessionCircle and returns at
// once, while 5031 matches no switch and goes on to the table. ObeyCommand handles the same three
// commands, so a new one needs an entry in both.
void TEquatorialOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, unsigned char* outName) {
  const TFadingBoolean* own = command == kCircumpolarBoundaryCommand ? &fCircumpolarBoundary
                              : command == kPrecessionCircleCommand  ? &fPrecessionCircle
                              : command == kEquinoxHourAngleCommand  ? &fEquinoxHourAngle
                                                                     : nullptr;
  // These commands are enabled whatever the situation, and outName is left as the caller set it.
  if (own != nullptr) {
    outEnabled = true;
    outUsesMark = true;
    outMark = own->GetBoolean() ? kCheckMark : 0;
    return;
  }
  if (FindGuideCommandStatus(kCommands, command, outEnabled, outUsesMark, outMark)) return;
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

// For its own switches it passes Toggle a value-list key and the present state instead of writing
// the field here, and reports the command as handled.
bool TEquatorialOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  switch (command) {
    case kCircumpolarBoundaryCommand:
      Toggle(situation, kGuideCircumpolarBoundaryKey, fCircumpolarBoundary.GetBoolean());
      return true;
    case kPrecessionCircleCommand:
      Toggle(situation, kGuidePrecessionCircleKey, fPrecessionCircle.GetBoolean());
      return true;
    case kEquinoxHourAngleCommand:
      Toggle(situation, kGuideEquinoxHourAngleKey, fEquinoxHourAngle.GetBoolean());
      return true;
    default:
      break;
  }
  bool handled = false;
  // Two results are in play: the return value ends the search, while handled is the answer for the
  // caller. A guide command may thus yield false without being offered to TLabelOptions.
  if (ObeyGuideCommand(kCommands, situation, command, handled)) return handled;
  return TLabelOptions::ObeyCommand(situation, command);
}

// ---------------------------------------------------------------- own fields

void TEquatorialOptions::WriteToValueList(TValueList* list) {
  TGuideOptionsBase::WriteToValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  // Switches carry kSwitchMark and colours kAppearanceMark, so a new entry must take the mark of
  // its kind. ReadFromValueList has to use the same key.
  list->SetBoolean(CreateLabel(kGuideKeyStrings, kGuideCircumpolarBoundaryKey, key), fCircumpolarBoundary.GetBoolean(),
                   kSwitchMark);
  list->SetRGB(CreateLabel(kGuideKeyStrings, kGuideCircumpolarColourKey, key), &fCircumpolarColour, kAppearanceMark);
  list->SetBoolean(CreateLabel(kGuideKeyStrings, kGuidePrecessionCircleKey, key), fPrecessionCircle.GetBoolean(),
                   kSwitchMark);
  list->SetRGB(CreateLabel(kGuideKeyStrings, kGuidePrecessionColourKey, key), &fPrecessionColour, kAppearanceMark);
  list->SetBoolean(CreateLabel(kGuideKeyStrings, kGuideEquinoxHourAngleKey, key), fEquinoxHourAngle.GetBoolean(),
                   kSwitchMark);
}

void TEquatorialOptions::ReadFromValueList(TValueList* list) {
  TGuideOptionsBase::ReadFromValueList(list);
  if (list == nullptr) return;
  // These keys carry this set's name, so they are read even without the guard.
  LStr255 key;
  unsigned char on = false;
  // The field changes only when the list reports a value, so a missing key keeps the current
  // setting. The test also matters because the variable is reused and may still hold the previous
  // switch's state.
  if (list->GetBoolean(CreateLabel(kGuideKeyStrings, kGuideCircumpolarBoundaryKey, key), on))
    fCircumpolarBoundary.SetBooleanImmediate(on != 0);
  list->GetRGB(CreateLabel(kGuideKeyStrings, kGuideCircumpolarColourKey, key), &fCircumpolarColour);
  if (list->GetBoolean(CreateLabel(kGuideKeyStrings, kGuidePrecessionCircleKey, key), on))
    fPrecessionCircle.SetBooleanImmediate(on != 0);
  list->GetRGB(CreateLabel(kGuideKeyStrings, kGuidePrecessionColourKey, key), &fPrecessionColour);
  if (list->GetBoolean(CreateLabel(kGuideKeyStrings, kGuideEquinoxHourAngleKey, key), on))
    fEquinoxHourAngle.SetBooleanImmediate(on != 0);
}

// The order of these writes is the stored format: base part, then each switch followed by its
// colour, with the hour angle switch last. The version goes to the base class only; the fields
// here are written for every version.
void TEquatorialOptions::WriteSelf(LStream* stream, long version) {
  TGuideOptionsBase::WriteSelf(stream, version);
  fCircumpolarBoundary.WriteToStream(stream);
  stream->WriteColour(fCircumpolarColour);
  fPrecessionCircle.WriteToStream(stream);
  stream->WriteColour(fPrecessionColour);
  fEquinoxHourAngle.WriteToStream(stream);
}

// Mirrors WriteSelf step by step. A field added, dropped or moved in one of them alone would shift
// every later read.
void TEquatorialOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TGuideOptionsBase::ReadOptionsFromStream(stream, version);
  fCircumpolarBoundary.ReadFromStream(stream);
  stream->ReadColour(fCircumpolarColour);
  fPrecessionCircle.ReadFromStream(stream);
  stream->ReadColour(fPrecessionColour);
  fEquinoxHourAngle.ReadFromStream(stream);
}

void TEquatorialOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TGuideOptionsBase::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TEquatorialOptions*>(&otherOptions);
  // The cast gives null for another guide's options, such as the galactic set, and then only the
  // base class's copying applies. A set copied onto itself stops here as well, before the
  // broadcast below.
  if (other == nullptr || other == this) return;
  auto fade = [this, situation](TFadingBoolean& mine, const TFadingBoolean& theirs) {
    // A switch that already agrees is left alone, so its fade state isn't taken over from the
    // other set.
    if (mine.GetBoolean() != theirs.GetBoolean()) mine.SetBooleanFromAnotherFadingBoolean(theirs, situation, this);
  };
  fade(fCircumpolarBoundary, other->fCircumpolarBoundary);
  fCircumpolarColour = other->fCircumpolarColour;
  fade(fPrecessionCircle, other->fPrecessionCircle);
  fPrecessionColour = other->fPrecessionColour;
  fade(fEquinoxHourAngle, other->fEquinoxHourAngle);
  // Sent after all five fields have been dealt with, so a listener reading this set finds the new
  // colours in place.
  BroadcastOptionsChanged();
}

bool TEquatorialOptions::WillDrawPoles() {
  return Shown(fPoles) || Shown(fPrecessionCircle) || Shown(fEquinoxHourAngle);
}

bool TEquatorialOptions::GetDrawTelescopeSlewLimits() const {
  const TTelescopeSlewLimits limits = TGuideServices::Get().GetTelescopeSlewLimits();
  return limits.draw && limits.declinationOn;
}
