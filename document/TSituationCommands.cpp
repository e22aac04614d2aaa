// The situation's commands: its undo history, its layers' option sets, the frames'
// orientation, the observer's way down to the ground, clearing the selection, the orbits
// and paths or the shadow cones (each undone from a snapshot of the document), and the
// option commands that move option files and the defaults into the window as one
// undoable step.

#include <cstring>
#include <initializer_list>
#include <memory>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TOptions.h"
#include "document/TOptionsAction.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "document/TLabelOptions.h"
#include "document/TMultiUndoer.h"
#include "document/TOptionsList.h"
#include "document/TOptionsToolkitServices.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocation.h"
#include "projection/ProjectionMessages.h"
#include "projection/TLocalizer.h"
#include "layers/TLayer.h"
#include "render/LCommander.h"

namespace {

constexpr SInt32 kSnapshotBytes = 1000;

// The situation's own commands.
constexpr SInt32 cmd_GoToGround = 4024;
constexpr SInt32 cmd_ClearOrbitsAndPaths = 5090;
constexpr SInt32 cmd_ClearSelection = 5091;
constexpr SInt32 cmd_ClearShadowCones = 5092;
constexpr SInt16 kClearPathsItem = 73;
constexpr SInt16 kSelectionChangeItem = 26;
constexpr UInt8 kOnABodyKind = 1;

// The go-to dialog, offered unless the observer flies a space ship.
constexpr SInt32 cmd_GoToDialog = 4015;
constexpr SInt32 cmd_LocationDialog = 4002;
constexpr SInt32 cmd_MakeOptionsDefault = 4507;
constexpr SInt32 cmd_KillAllSlides = 5075;
bool IsInSpaceShip(const TLocation* location) {
  return location != nullptr && location->GetLocationKind() == kSpaceShipLocationKind;
}

bool IsOrientationCommand(SInt32 command) { return command >= cmd_OrientLocal && command <= cmd_OrientSuperGalactic; }

TValueList* ChangeListWith(std::initializer_list<SInt16> switchesOn) {
  auto* list = new TValueList(static_cast<unsigned char>(1), 2L);
  for (SInt16 item : switchesOn) list->SetBoolean(kChangeKeys, item, true, 0);
  return list;
}

bool IsOptionFileCommand(SInt32 command) {
  return command > cmd_OptionFileBase && command <= cmd_LastOptionFile;
}

// All labels at once: every label option set's labels follow the star labels' switch,
// turned over. Its menu text is "hide" (item 15) while the star labels show, else "show".
constexpr SInt32 cmd_AllLabels = 5110;
constexpr SInt32 cmd_StarLabels = 5121;
constexpr SInt16 kMenuTextStrings = 10175;
constexpr SInt16 kHideAllLabelsItem = 15;
constexpr SInt16 kShowAllLabelsItem = 16;
constexpr SInt16 kLabelsChangeItem = 55;
constexpr long kLabelsChangeVersion = 2;  // a value list that changes some options only

}  // namespace

bool TSituation::StarLabelsShown() {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  FindCommandStatus(cmd_StarLabels, enabled, usesMark, mark, name);
  return enabled && usesMark && mark == kCheckMark;
}

void TSituation::SwitchAllLabels() {
  if (gOptions == nullptr || gOptions->GetScrapList() == nullptr) return;
  const bool on = !StarLabelsShown();
  auto* list = new TValueList(static_cast<unsigned char>(1), kLabelsChangeVersion);
  LStr255 key;
  for (TOptions* options : *gOptions->GetScrapList()) {
    if (dynamic_cast<TLabelOptions*>(options) == nullptr) continue;
    list->SetBoolean(options->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
    list->SetBoolean(options->CreateLabel(kLabelKeyStrings, kLabelsOnKey, key), on, kSwitchMark);
  }
  ExecuteValueListWithUndo(list, kRedoStrings, kLabelsChangeItem, false, true, nullptr);
  delete list;  // the situation takes the list and clears the pointer; should it not, it is ours
}

LStream* TSituation::SnapshotOptions() {
  auto snapshot = std::make_unique<TFastHandleStream>(kSnapshotBytes);
  gOptions->Situation2Scrap(this);
  gOptions->Scrap2Stream(*snapshot, kOptionsUndoStreamVersion);
  snapshot->SetMarker(0, streamFrom_Start);
  return snapshot.release();
}

void TSituation::ApplyScrapWithUndo(LStream* snapshot) {
  gOptions->Scrap2Situation(this, true);
  PostCVAction(new TOptionsAction(snapshot, this, kRedoStrings, kOptionsChangeItem, true));
}

bool TSituation::ObeyCommand(SInt32 command, void* ioParam) {
  // The undo history sees every command first, as an attachment of a commander does.
  if (fUndoer != nullptr && !fUndoer->Execute(command, ioParam)) return true;
  // Every label set answers the Star Labels item's command (5113) besides its own, and the
  // layers are asked in order, so the first label set would take it: it is the stars' labels.
  if (command == kAllLabelsCommand) command = cmd_StarLabels;
  for (TLayer* layer : fLayers) {
    if (layer->ObeyCommand(command)) return true;
  }
  if (command == kOverlayCommand) return fSettings.ObeyCommand(this, command);
  if (fHourAngleOptions && fHourAngleOptions->ObeyCommand(this, command)) return true;
  if (IsOrientationCommand(command)) {
    // The localizer switches its orientation (as an undoable change) when it hears it.
    BroadcastMessage(TMessage(command));
    return true;
  }
  if (command == cmd_GoToDialog) {
    if (sGoToDialogHook != nullptr && !IsInSpaceShip(fLocation)) sGoToDialogHook(this);
    return true;
  }
  if (command == cmd_LocationDialog) {
    if (sLocationDialogHook != nullptr) sLocationDialogHook(this);
    return true;
  }
  if (command == cmd_MakeOptionsDefault) {
    if (sDefaultViewQuestionHook != nullptr) sDefaultViewQuestionHook(this);
    return true;
  }
  if (command == cmd_KillAllSlides) {
    TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
    if (TScene* scene = scenes.GetSceneOfSituation(this); scene != nullptr) scenes.KillAllSlides(scene);
    return true;
  }
  if (command == cmd_GoToGround) {
    // The ground, not the location's sentinel for "as low as it goes" (-1e25), which it takes
    // as one metre from the body's centre: an elevation of zero is raised to the lowest
    // standing height. A hovering observer lands on the first step, still at the lowest
    // hovering height, and stands on the ground on the second.
    if (fLocation != nullptr) {
      fLocation->SetElevation(0.0, true);
      if (fLocation->GetElevation() > fLocation->GetMinElevation()) fLocation->SetElevation(0.0, true);
    }
    return true;
  }
  if (command == cmd_ClearOrbitsAndPaths || command == cmd_ClearShadowCones) {
    TValueList* list = command == cmd_ClearOrbitsAndPaths ? ChangeListWith({kReadBodyPartKey, kClearOrbitsAndPathsKey})
                                                          : ChangeListWith({kClearShadowConesKey});
    ExecuteValueListWithUndo(list, kRedoStrings, kClearPathsItem, false, true, nullptr);
    return true;
  }
  if (command == cmd_ClearSelection) {
    TValueList* list = ChangeListWith({kClearSelectionsKey});
    ExecuteValueListWithUndo(list, kRedoStrings, kSelectionChangeItem, false, true, nullptr);
    return true;
  }
  if (gOptions == nullptr) return false;

  if (command == cmd_AllLabels) {
    SwitchAllLabels();
    return true;
  }
  if (command == cmd_UseDefaultOptions) {
    std::unique_ptr<LStream> snapshot(SnapshotOptions());
    if (fPlanets != nullptr) {
      fPlanets->SetOrbitImmediate(false, true, kAnyPlanetType);
      fPlanets->SetLocalPathImmediate(false, true, kAnyPlanetType);
      fPlanets->SetCelestialPathImmediate(false, true, kAnyPlanetType);
    }
    gOptions->DefaultFile2Scrap(UOptions::kBothGroups);
    ApplyScrapWithUndo(snapshot.release());
    return true;
  }
  if (command == cmd_SaveOptions) {
    gOptions->Situation2Scrap(this);
    gOptions->Scrap2Other();
    return true;
  }
  if (command == cmd_UseOptionsMenu) return true;
  if (command == cmd_OpenOptions || IsOptionFileCommand(command)) {
    // Nothing changes, and nothing is recorded, unless a file was chosen and read.
    std::unique_ptr<LStream> snapshot(SnapshotOptions());
    const bool read = command == cmd_OpenOptions ? gOptions->Other2Scrap() : gOptions->MenuItem2Scrap(command);
    if (read) ApplyScrapWithUndo(snapshot.release());
    return true;
  }
  return false;
}

void TSituation::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   unsigned char* outName) {
  outEnabled = false;
  if (fUndoer != nullptr) {
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, outName};
    if (!fUndoer->Execute(msg_CommandStatus, &status)) return;
  }
  // Every label set answers the Star Labels item's command (5113) besides its own, and the
  // layers are asked in order, so the first label set would take it: it is the stars' labels.
  const SInt32 asked = command;
  if (command == kAllLabelsCommand) command = cmd_StarLabels;
  for (TLayer* layer : fLayers) {
    layer->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) {
      // A command of the option sets that the edition gives no way in is not offered.
      if (!TOptionsToolkitServices::Get().GivesAWayIn(asked)) {
        outEnabled = false;
        outUsesMark = false;
        outMark = 0;
      }
      return;
    }
  }
  if (command == kOverlayCommand) {
    fSettings.FindCommandStatus(this, command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  if (fHourAngleOptions) {
    fHourAngleOptions->FindCommandStatus(this, command, outEnabled, outUsesMark, outMark, outName);
    if (outEnabled) return;
  }
  if (IsOrientationCommand(command)) {
    outEnabled = true;
    outUsesMark = true;
    outMark = fLocalizer != nullptr && fLocalizer->GetOrientation() == command ? kCheckMark : 0;
    return;
  }
  if (command == cmd_LocationDialog) {
    outEnabled = sLocationDialogHook != nullptr;
    return;
  }
  if (command == cmd_MakeOptionsDefault) {
    outEnabled = sDefaultViewQuestionHook != nullptr;
    return;
  }
  if (command == cmd_KillAllSlides) {
    outEnabled = true;
    return;
  }
  if (command == cmd_GoToDialog) {
    outEnabled = sGoToDialogHook != nullptr && !IsInSpaceShip(fLocation);
    return;
  }
  if (command == cmd_GoToGround) {
    outEnabled = fLocation != nullptr && fLocation->GetLocationKind() == kOnABodyKind && !fLocation->InsidePlanet();
    return;
  }
  if (command == cmd_ClearOrbitsAndPaths) {
    outEnabled = fPlanets != nullptr &&
                 (fPlanets->GetAreAnyOrbitsOn() || fPlanets->GetLocalPath(true) || fPlanets->GetCelestialPath(true));
    return;
  }
  if (command == cmd_ClearSelection) {
    outEnabled = AreSelections();
    return;
  }
  if (command == cmd_AllLabels) {
    const bool shown = StarLabelsShown();
    outEnabled = true;
    outUsesMark = true;
    outMark = shown ? kCheckMark : 0;
    if (outName != nullptr) {
      LStr255 text(kMenuTextStrings, shown ? kHideAllLabelsItem : kShowAllLabelsItem);
      text.StripWin32SpecialCharacters();
      std::memcpy(outName, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
    }
    return;
  }
  if (command == cmd_UseDefaultOptions || command == cmd_SaveOptions || command == cmd_OpenOptions ||
      IsOptionFileCommand(command)) {
    outEnabled = true;
  } else if (command == cmd_UseOptionsMenu) {
    outEnabled = TOptionsToolkitServices::Get().CountMenuItems(TOptionsToolkitServices::EMenu::kUseOptions) > 1;
  }
}
