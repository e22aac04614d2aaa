#include "app/BuildPlanetDataCommand.h"

#include <cstdio>

#include "bodies/CreatePlanetDI.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "platform/LException.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

// Texts of the command: the panels' instructions, the proposed name, the failure alert.
constexpr SInt16 kPlanetDataStrings = 10326;
constexpr SInt16 kIndexTableItem = 1;
constexpr SInt16 kTermDataItem = 2;
constexpr SInt16 kSaveItem = 3;
constexpr SInt16 kFileNameItem = 4;
constexpr SInt16 kFailedTitleItem = 5;
constexpr SInt16 kFailedExplanationItem = 6;
using UAskUser::kStopAlert;

bool AskForInput(SInt16 instructionsItem, LFile& file) {
  TFileDialog dialog;
  dialog.SetTypeToFilter(kVSOP87InputFileType);
  dialog.SetDialogInstructions(LStr255(kPlanetDataStrings, instructionsItem));
  LStr255 name;
  return dialog.GetFileToOpen(file, name);
}

}  // namespace

void BuildPlanetDataFile() {
  // Without both inputs there is nothing to build from, so a cancelled panel ends it here.
  LFile indexFile, termFile;
  if (!AskForInput(kIndexTableItem, indexFile)) return;
  if (!AskForInput(kTermDataItem, termFile)) return;

  TFileDialog dialog;
  dialog.SetTypeToFilter(kPlanetDataFileType);
  dialog.SetDialogInstructions(LStr255(kPlanetDataStrings, kSaveItem));
  LFile output;
  LStr255 name;
  if (!dialog.GetFileToSave(output, name, LStr255(kPlanetDataStrings, kFileNameItem), nullptr)) return;

  try {
    CreatePlanetDI(indexFile, termFile, output);
  } catch (const LException& error) {
    // The menu's dispatch takes no exception: the failure is told here, with its code.
    std::fprintf(stderr, "The planet data file could not be built: %s\n", error.what());
    LStr255 explanation(kPlanetDataStrings, kFailedExplanationItem);
    explanation.ReplaceArg(1, std::to_string(long(error.GetErrorCode())).c_str());
    UModalDialogs::AskUser(kStopAlert, kPlanetDataStrings, LStr255(kPlanetDataStrings, kFailedTitleItem), explanation,
                           UModalDialogs::kDefaultText, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  }
}
