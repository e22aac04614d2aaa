/*
 * Holds the label settings of the indicator layer and keeps that layer switched on. The base class
 * does the reading, copying and resetting, and these overrides then set the layer on again, so the
 * order of the two calls matters.
 */
#include "layers/background/TTelradOptions.h"

#include "document/TOptions.h"
#include "document/TOptionsRegistrar.h"

namespace {

// The options-browser category of the indicator options, and their name (string list
// 10092 item 18).
constexpr SInt32 kTelradContainer = 1600;
constexpr SInt16 kTelradNameItem = 18;
// The dark red of night vision.
constexpr RGBColor kNightRed = {30583, 0, 0};

TOptions* CreateFromStream(LStream* stream) { return new TTelradOptions(stream); }

}  // namespace

TTelradOptions::TTelradOptions() : TLabelOptions(kTelradContainer) {
  SetOptionsID(kTelradOptionsID, LStr255(kOptionNameStrings, kTelradNameItem));
}

TTelradOptions::TTelradOptions(LStream* stream) : TLabelOptions(stream, kTelradContainer) {
  SetOptionsID(kTelradOptionsID, LStr255(kOptionNameStrings, kTelradNameItem));
}

void TTelradOptions::RegisterClass() { TOptionsRegistrar::RegisterClass(kTelradOptionsClassID, &CreateFromStream); }

void TTelradOptions::ReadOptionsFromStream(LStream* stream, long version) {
  TLabelOptions::ReadOptionsFromStream(stream, version);
  // Comes after the base reading, so that a stored off state cannot win.
  SetLayerOnImmediate(true);
}

void TTelradOptions::FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled,
                                       Boolean& outUsesMark, UInt16& outMark, unsigned char* outName) {
  if (command == kTelradCommand) {
    // Mark and name are left as the caller set them.
    outEnabled = true;
    return;
  }
  TLabelOptions::FindCommandStatus(situation, command, outEnabled, outUsesMark, outMark, outName);
}

bool TTelradOptions::ObeyCommand(TSituation* situation, SInt32 command) {
  // Answering true claims the command, so it does not reach the base class.
  if (command == kTelradCommand) return true;
  return TLabelOptions::ObeyCommand(situation, command);
}

void TTelradOptions::CopySettings(TSituation* situation, const TLayerOptions& other) {
  TLabelOptions::CopySettings(situation, other);
  SetLayerOnImmediate(true);
}

void TTelradOptions::UseFactoryDefaults() {
  TLabelOptions::UseFactoryDefaults();
  SetLayerOnImmediate(true);
  // Set after the base defaults, so that they cannot replace the colour.
  SetLabelColour(kNightRed);
}
