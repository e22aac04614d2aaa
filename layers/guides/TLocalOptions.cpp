/*
 * Holds the local guide's settings and answers its menu commands. Both constructors set the same
 * pane identifiers and end with the factory defaults, while RegisterClass lets the registrar build
 * a set from a stream. A command is tried first as the enabling command, then against the guide's
 * own command table, and last by TLabelOptions. Status queries also depend on where the
 * situation's observer is.
 */
#include "layers/guides/TLocalOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"
#include "document/TSituation.h"
#include "layers/guides/TGuideServices.h"
#include "foundation/system/TProduct.h"
#include "location/TLocation.h"
#include "render/UDrawingUtils.h"

namespace {

constexpr SInt16 kOptionNameItem = 4;
constexpr SInt32 kGuidePaneID = 20130;
constexpr SInt32 kGridChoiceValue = 2;
constexpr SInt32 kLabelViewID = 20154;

const RGBColor kGrid{0x4444,0x4444,0x4444};
const RGBColor kLine{0x8888,0x8888,0x8888};

// Works on a copy, so the constant colours passed in stay unchanged.
[[maybe_unused]] RGBColor Inverted(RGBColor colour) {
  InvertColourBrightness(colour);
  return colour;
}

TOptions* CreateFromStream(LStream* stream) { return new TLocalOptions(stream); }

}  // namespace

TLocalOptions::TLocalOptions() : TGuideOptionsBase(kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  SetOptionsID(kLocalOptionsID, LStr255(kOptionNameStrings, kOptionNameItem));
  TLocalOptions::UseFactoryDefaults();
}

TLocalOptions::TLocalOptions(LStream* stream) : TGuideOptionsBase(stream, kGuideOptionsGroup) {
  fGuidePaneID = kGuidePaneID;
  fGridChoiceValue = kGridChoiceValue;
  SetLabelControlPaneID(kLabelViewID);
  TLocalOptions::UseFactoryDefaults();
}

TLocalOptions::~TLocalOptions() = default;

// The registrar key is the value GetClassID returns, so the two have to change together.
void TLocalOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kLocalOptionsClassID, &CreateFromStream); }

OSType TLocalOptions::GetClassID() const { return kLocalOptionsClassID; }

SInt16 TLocalOptions::GetSettingsDialogID() {
  const TProduct* product = TProduct::GetProduct(true);
  // Without a product there is no dialog to name, and the caller gets kNoSettingsDialog.
  return product != nullptr ? product->GetLocalSettingsID() : kNoSettingsDialog;
}

void TLocalOptions::UseFactoryDefaults() {
  const RGBColor gridOnWhite = Inverted(kGrid);
  const RGBColor plane = kGrid;
  // The values are matched by position, so their order matters. The plane shares the grid's
  // colour, both as it is and inverted.
  ApplyGuideDefaults({kGrid, kLine, gridOnWhite, Inverted(kLine), plane, gridOnWhite, false, 0, 4, 3, 12, 11});
}

void TLocalOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, unsigned char* outName) {
  // The enabling command is available without a mark, and outName is left untouched for it.
  if (command == kEnabledCommand) {
    outEnabled = true;
    outUsesMark = false;
    outMark = 0;
  } else if (!FindGuideCommandStatus(kCommands, command, outEnabled, outUsesMark, outMark)) {
    TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
  }
  // The horizon guide means nothing away from a body's surface (a fixed point in space, a
  // spaceship): every command it answers is disabled there.
  if (situation != nullptr && situation->GetLocation() != nullptr &&
      situation->GetLocation()->GetLocationKind() != kPlanetLocationKind)
    outEnabled = false;
}

bool TLocalOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  if (command == kEnabledCommand) return true;
  bool handled = false;
  // The return value tells whether the table knows the command, and handled is the answer passed
  // back. An unknown command goes on to the label options.
  if (ObeyGuideCommand(kCommands, situation, command, handled)) return handled;
  return TLabelOptions::ObeyCommand(situation, command);
}

bool TLocalOptions::GetDrawTelescopeSlewLimits() const {
  const TTelescopeSlewLimits limits = TGuideServices::Get().GetTelescopeSlewLimits();
  // Both switches must be on; the declination limits play no part here.
  return limits.draw && limits.altitudeOn;
}
