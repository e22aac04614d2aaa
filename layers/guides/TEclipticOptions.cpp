/*
 * Keeps the ecliptic guide's settings, adding switches for the equinox and solstice points to
 * those of the guide base. Saving, loading and copying run the base part first and then handle the
 * two switches. Menu commands go the other way: the commands of this class are tried first, then
 * the shared guide commands, then the label options. Both constructors end at the factory
 * defaults, and the registrar creates sets from streams through a factory function.
 */
#include "layers/guides/TEclipticOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/files/LStream.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kOptionNameItem = 6;
constexpr SInt32 kGuidePaneID = 20132;
constexpr SInt32 kGridChoiceValue = 4;
constexpr SInt32 kLabelViewID = 20156;

const RGBColor kGrid{0x0000,0x4000,0x0000};
const RGBColor kLine{0x0000,0x9999,0x0000};

[[maybe_unused]] RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

// The caller receives a newly allocated object.
TOptions* CreateFromStream(LStream* stream) { return new TEclipticOptions(stream); }

}  // namespace

TEclipticOptions::TEclipticOptions() : TGuideOptionsBase(kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  SetOptionsID(kEclipticOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  // The qualified name shows what a constructor does anyway: an override in a further derived
  // class would not run here.
  TEclipticOptions::UseFactoryDefaults();
}

// Unlike the default constructor, this one sets no options id itself.
TEclipticOptions::TEclipticOptions(LStream* stream) : TGuideOptionsBase(stream, kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  TEclipticOptions::UseFactoryDefaults();
}

TEclipticOptions::~TEclipticOptions() = default;

void TEclipticOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kEclipticOptionsClassID, &CreateFromStream); }

OSType TEclipticOptions::GetClassID() const { return kEclipticOptionsClassID; }

// Without a current product the answer is kNoSettingsDialog.
SInt16 TEclipticOptions::GetSettingsDialogID() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? product->GetEclipticSettingsID() : kNoSettingsDialog;
}

void TEclipticOptions::UseFactoryDefaults() {
  const RGBColor gridOnWhite = RGBColor{0x0000,0x7A7A,0x0000};
  const RGBColor plane = kGrid;
  // The values are matched by position, so two colours in the wrong order would still compile. The
  // plane shares the grid's colour, and gridOnWhite is used twice.
  ApplyGuideDefaults({kGrid, kLine, gridOnWhite, RGBColor{0x0000,0x3333,0x0000}, plane, gridOnWhite, false, 0, 4, 3, 8, 7});
  // Each switch has its own broadcast, so the first goes out before fSolstices is reset.
  fEquinoxes = false;
  BroadcastOptionsChanged();
  fSolstices = false;
  BroadcastOptionsChanged();
}

void TEclipticOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, unsigned char* outName) {
  // The two switches are always enabled and show their state as a check mark; outName is left
  // untouched.
  if (command == kEquinoxesCommand || command == kSolsticesCommand) {
    outEnabled = true;
    outUsesMark = true;
    outMark = (command == kEquinoxesCommand ? fEquinoxes : fSolstices) ? kCheckMark : 0;
    return;
  }
  if (command == kEnabledCommand) {
    outEnabled = true;
    outUsesMark = false;
    outMark = 0;
    return;
  }
  if (FindGuideCommandStatus(kCommands, command, outEnabled, outUsesMark, outMark)) return;
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TEclipticOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command == kEquinoxesCommand) {
    Toggle(situation, kGuideEquinoxesKey, fEquinoxes);
    return true;
  }
  if (command == kSolsticesCommand) {
    Toggle(situation, kGuideSolsticesKey, fSolstices);
    return true;
  }
  bool handled = false;
  // The return value tells whether the command was one of the guide's, while handled carries the
  // outcome, so a recognised command can still report false.
  if (ObeyGuideCommand(kCommands, situation, command, handled)) return handled;
  return TLabelOptions::ObeyCommand(situation, command);
}

// ---------------------------------------------------------------- own fields

namespace {
constexpr long kPointSwitchesVersion = 21;  // streams from this version carry the two points
}  // namespace

void TEclipticOptions::WriteToValueList(TValueList* list) {
  TGuideOptionsBase::WriteToValueList(list);
  // Tested after the base call, so the base receives a null list as well.
  if (list == nullptr) return;
  LStr255 key;
  list->SetBoolean(CreateLabel(kGuideKeyStrings, kGuideEquinoxesKey, key), fEquinoxes, kSwitchMark);
  list->SetBoolean(CreateLabel(kGuideKeyStrings, kGuideSolsticesKey, key), fSolstices, kSwitchMark);
}

void TEclipticOptions::ReadFromValueList(TValueList* list) {
  TGuideOptionsBase::ReadFromValueList(list);
  if (list == nullptr) return;
  LStr255 key;
  unsigned char on = false;
  // A key that is missing from the list leaves the switch at its present value.
  if (list->GetBoolean(CreateLabel(kGuideKeyStrings, kGuideEquinoxesKey, key), on)) fEquinoxes = on != 0;
  if (list->GetBoolean(CreateLabel(kGuideKeyStrings, kGuideSolsticesKey, key), on)) fSolstices = on != 0;
}

void TEclipticOptions::WriteSelf(LStream* stream, long version) {
  TGuideOptionsBase::WriteSelf(stream, version);
  // Must agree with the test in ReadOptionsFromStream. The booleans carry no keys, so both methods
  // must also keep the same order, or the reader would take one switch for the other.
  if (version < kPointSwitchesVersion) return;
  stream->WriteBoolean(fEquinoxes);
  stream->WriteBoolean(fSolstices);
}

void TEclipticOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TGuideOptionsBase::ReadOptionsFromStream(stream, version);
  // Cleared before the version test, so that an older stream gives false and not what the object
  // held before.
  fEquinoxes = false;
  fSolstices = false;
  if (version < kPointSwitchesVersion) return;
  fEquinoxes = stream->ReadBoolean();
  fSolstices = stream->ReadBoolean();
}

void TEclipticOptions::CopySettings(TSituation* situation, const TLayerOptions& otherOptions) {
  TGuideOptionsBase::CopySettings(situation, otherOptions);
  const auto* other = dynamic_cast<const TEclipticOptions*>(&otherOptions);
  // Options of another class still pass on their shared settings through the base call, but have
  // no point switches to copy.
  if (other == nullptr || other == this) return;
  fEquinoxes = other->fEquinoxes;
  fSolstices = other->fSolstices;
  BroadcastOptionsChanged();
}

// TEclipticLayer::DrawPoles also draws the equinox and solstice crosses, so either switch calls
// for it even when the poles are hidden.
bool TEclipticOptions::WillDrawPoles() { return Shown(fPoles) || fEquinoxes || fSolstices; }
