/*
 * Gives the galactic guide its identity, default colours and menu commands on top of
 * TGuideOptionsBase. With no fields of its own, the class leaves storing and copying to the base.
 * Commands go through the guide table before the label options.
 */
#include "layers/guides/TGalacticOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "foundation/system/TProduct.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kOptionNameItem = 7;
constexpr SInt32 kGuidePaneID = 20133;
constexpr SInt32 kGridChoiceValue = 5;
constexpr SInt32 kLabelViewID = 20157;

const RGBColor kGrid{0x4444,0x2222,0x9999};
const RGBColor kLine{0x5555,0x5858,0xC5C5};

// Takes the colour by value, so kGrid and kLine are not altered.
[[maybe_unused]] RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

TOptions* CreateFromStream(LStream* stream) { return new TGalacticOptions(stream); }

}  // namespace

TGalacticOptions::TGalacticOptions() : TGuideOptionsBase(kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  SetOptionsID(kGalacticOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  TGalacticOptions::UseFactoryDefaults();
}

// Sets the pane IDs and defaults as the default constructor does, but neither the options ID nor
// the name.
TGalacticOptions::TGalacticOptions(LStream* stream) : TGuideOptionsBase(stream, kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  TGalacticOptions::UseFactoryDefaults();
}

TGalacticOptions::~TGalacticOptions() = default;

void TGalacticOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kGalacticOptionsClassID, &CreateFromStream); }

OSType TGalacticOptions::GetClassID() const { return kGalacticOptionsClassID; }

SInt16 TGalacticOptions::GetSettingsDialogID() {
  const TProduct* product = TProduct::GetProduct(true);
  // Without a product there is no dialog ID to ask for, so callers must expect kNoSettingsDialog.
  return product != nullptr ? product->GetGalacticSettingsID() : kNoSettingsDialog;
}

void TGalacticOptions::UseFactoryDefaults() {
  const RGBColor gridOnWhite = Inverted(kGrid);
  const RGBColor plane = kGrid;
  // The plane follows the grid here, so changing kGrid recolours both, on dark and white skies
  // alike. The list is positional and must keep its order.
  ApplyGuideDefaults({kGrid, kLine, gridOnWhite, Inverted(kLine), plane, gridOnWhite, false, 0, 4, 3, 10, 9});
}

void TGalacticOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, unsigned char* outName) {
  // The output values are already filled in when this succeeds, so the label options must not run
  // after it.
  if (FindGuideCommandStatus(kCommands, command, outEnabled, outUsesMark, outMark)) return;
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TGalacticOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  bool handled = false;
  // Returns handled, not true: a command the guide table claims can still be reported as not
  // carried out, and it isn't passed on.
  if (ObeyGuideCommand(kCommands, situation, command, handled)) return handled;
  return TLabelOptions::ObeyCommand(situation, command);
}
