/*
 * Gives the supergalactic guide its identity, default colours and menu commands on top of
 * TGuideOptionsBase. The class adds no fields, so it needs no saving, loading or copying code of
 * its own. Both constructors set the dialog's pane IDs and then apply the factory defaults.
 */
#include "layers/guides/TExtragalacticOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/system/TProduct.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kOptionNameItem = 23;
constexpr SInt32 kGuidePaneID = 20134;
constexpr SInt32 kGridChoiceValue = 6;
constexpr SInt32 kLabelViewID = 20158;

const RGBColor kGrid{0x7878,0x5858,0x0F0F};
const RGBColor kLine{0xB8B8,0xA2A2,0x0000};

// Works on a copy, so the colour constants keep their values.
[[maybe_unused]] RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

TOptions* CreateFromStream(LStream* stream) { return new TExtragalacticOptions(stream); }

}  // namespace

TExtragalacticOptions::TExtragalacticOptions() : TGuideOptionsBase(kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  SetOptionsID(kExtragalacticOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  TExtragalacticOptions::UseFactoryDefaults();
}

// The options ID and name are not set in this body, unlike in the default constructor.
TExtragalacticOptions::TExtragalacticOptions(LStream* stream) : TGuideOptionsBase(stream, kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  TExtragalacticOptions::UseFactoryDefaults();
}

TExtragalacticOptions::~TExtragalacticOptions() = default;

void TExtragalacticOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kExtragalacticOptionsClassID, &CreateFromStream); }

OSType TExtragalacticOptions::GetClassID() const { return kExtragalacticOptionsClassID; }

SInt16 TExtragalacticOptions::GetSettingsDialogID() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? product->GetExtragalacticSettingsID() : kNoSettingsDialog;
}

void TExtragalacticOptions::UseFactoryDefaults() {
  const RGBColor gridOnWhite = Inverted(kGrid);
  // This plane has a colour of its own instead of the grid's, so its white-sky form is inverted
  // separately below.
  const RGBColor plane = RGBColor{0x1515,0xBEBE,0xC7C7};
  ApplyGuideDefaults({kGrid, kLine, gridOnWhite, Inverted(kLine), plane, Inverted(plane), true, 5, 4, 3, 14, 13});
}

void TExtragalacticOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, unsigned char* outName) {
  // The guide table (5080 to 5085) is asked first, and the label options see only what it
  // declines.
  if (FindGuideCommandStatus(kCommands, command, outEnabled, outUsesMark, outMark)) return;
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TExtragalacticOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  bool handled = false;
  // A true return means the search is over, and handled then holds the result, which may itself be
  // false.
  if (ObeyGuideCommand(kCommands, situation, command, handled)) return handled;
  return TLabelOptions::ObeyCommand(situation, command);
}
