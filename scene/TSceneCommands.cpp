// The sky view's command table: which commands the scene answers, when they are enabled,
// what check mark and text they show, and what obeying them does. Commands it does not know
// pass on to the chain of command (the window, the document, the application). What belongs
// to subsystems not built yet (side panels, plug-ins, movies, slides, exports) goes through
// the stand-ins.

#include <algorithm>
#include <cstring>
#include <memory>

#include "document_dialogs/TEditNotesDialog.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/FileExtensions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "platform/EventLoop.h"
#include "projection/TProjector.h"
#include "projection/SceneValueListKeys.h"
#include "scene/TScene.h"
#include "scene/TSceneGraph.h"
#include "scene/TSceneMovieRecorder.h"
#include "scene/TSceneOnlineImages.h"
#include "scene/TSceneElevationSteps.h"
#include "scene/TScenePreferences.h"
#include "scene/TSceneDataExport.h"
#include "scene/TSceneLogExport.h"
#include "scene/TSceneMediaPlayer.h"
#include "scene/TSceneDomeServices.h"
#include "scene/TSceneSlideShow.h"
#include "scene/TSceneViewServices.h"
#include "scene/TSceneToolServices.h"
#include "selection/TSpotSelection.h"

namespace {

using namespace scenekeys;

// Menu texts (string list 10175) and the side panel's tab titles (string list 10132).
constexpr SInt16 kMenuTexts = 10175;
constexpr SInt16 kTabTitles = 10132;

// The commands of the table.
enum : CommandT {
  cmd_InfoTab = 4003,
  cmd_FindTab = 4004,
  cmd_CentreSelected = 4008,
  cmd_LockSelected = 4009,
  cmd_DeselectAll = 4014,
  cmd_TabFive = 4046,
  cmd_SpaceShip = 4047,
  cmd_Notes = 4050,
  cmd_TabOne = 4500,
  // The numbers 4801 to 4803 are also the projection values themselves: the status compares them
  // with GetProjection(), and obeying hands them straight to SetProjection.
  cmd_ProjectionFirst = 4801,
  cmd_ProjectionLast = 4803,
  // These four consecutive numbers double as the values of fFlip, and both command functions test
  // them as a range. The toggles 5814 and 5815 are not modes: they are turned into one of these
  // four before fFlip is set.
  cmd_FlipLeftRight = 5809,
  cmd_FlipTopBottom = 5810,
  cmd_FlipBoth = 5811,
  cmd_FlipNone = 5812,
  cmd_ToggleLeftRight = 5814,
  cmd_ToggleTopBottom = 5815,
  cmd_ZoomIn = 6100,
  cmd_ZoomOut = 6101,
  cmd_ResetField = 6102,
  cmd_ElevationDown = 6103,
  cmd_ElevationUp = 6104,
  // Only the ends of the ranges are named. 6107 to 6110 pan and 6111 to 6114 turn to a cardinal
  // point, so 6108, 6109, 6112 and 6113 are answered as well and must not be given to other
  // commands.
  cmd_PanUp = 6107,
  cmd_PanRight = 6110,
  cmd_North = 6111,
  cmd_West = 6114,
  cmd_Zenith = 6124,
  cmd_GoHome = 6130,
  cmd_TotalReset = 6131,
  cmd_TabTwelve = 7913,
  cmd_TabFourteen = 7915,
  cmd_ExportQTVR = 7919,
  cmd_SkySurvey = 8002,
  cmd_SavePicture = 8009,
  cmd_RecordMovie = 8010,
  cmd_ExportSceneData = 8015,
  cmd_RemoteTelescope = 8019,
  cmd_ExportLogs = 8021,
  cmd_DrawWithDownloads = 8040,
  cmd_ToggleDownloads = 8041,
  cmd_KillSlides = 8060,
  cmd_RefreshMovies = 8061,
};

// A key pan turns the view by this percentage of the field (a fifteenth).
constexpr double kKeyPanPercent = 6.666666666666667;
// Above this elevation (metres) the observer cannot step up any further.
constexpr double kHighestSteppedElevation = 1.3244741554361888e+26;
// Undo texts of the total reset (string lists 11000 and 11001).
constexpr SInt16 kResetUndoStrings = 11000;
constexpr SInt16 kResetUndoItem = 46;
// The shortest cross-fade worth asking for, seconds.
constexpr double kShortestCrossFade = 0.01;
// Quick files: the folder (string list 5001 item 26) of the data folder; they are named as
// sky documents are saved, the number and the documents' extension.
constexpr SInt16 kFolderNames = 5001;
constexpr SInt16 kQuickFileFolderItem = 26;
// Movie limits: the smallest side and what the scene keeps around a movie (pixels).
constexpr SInt16 kSmallestMovieSide = 32;
constexpr SInt16 kMovieWidthMargin = 17;
constexpr SInt16 kMovieHeightMargin = 36;

// A menu text, its markers for other platforms stripped and "@1" replaced when given.
void SetMenuText(StringPtr outName, SInt16 item, const LStr255* argument = nullptr) {
  // A caller that wants only the enabled state and the mark may pass null for the name.
  if (outName == nullptr) return;
  LStr255 text(kMenuTexts, item);
  text.StripWin32SpecialCharacters();
  if (argument != nullptr) text.ReplaceArg(1, *argument);
  // The length byte comes first in a Pascal string, so Length() + 1 bytes copy it together with
  // the text. The caller's buffer must hold up to 256 bytes.
  std::memcpy(outName, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
}

// Recognises the side tabs that are handled alike, and gives the tab's title item with the menu
// text items for its shown and hidden states: cmd_InfoTab gives 11, 17 and 18. For other commands
// it returns false and leaves the outputs untouched. The find tab and tab five are not here
// because both switches have cases of their own for them.
bool IsTabCommand(CommandT command, SInt16& titleItem, SInt16& shownText, SInt16& hiddenText) {
  switch (command) {
    case cmd_InfoTab: titleItem = 11; shownText = 17; hiddenText = 18; return true;
    case cmd_TabOne: titleItem = 1; shownText = 7; hiddenText = 8; return true;
    case cmd_TabTwelve: titleItem = 12; shownText = 21; hiddenText = 22; return true;
    case cmd_TabFourteen: titleItem = 14; shownText = 28; hiddenText = 29; return true;
    default: return false;
  }
}

// The flip a toggle of one mirror axis leads to from each flip mode.
SInt32 ToggledFlip(CommandT toggle, SInt32 flip) {
  // A mode that already mirrors left to right loses that axis and keeps the other, so cmd_FlipBoth
  // becomes cmd_FlipTopBottom. The default takes cmd_FlipNone, and any unknown value as if it were
  // unmirrored.
  if (toggle == cmd_ToggleLeftRight) {
    switch (flip) {
      case cmd_FlipLeftRight: return cmd_FlipNone;
      case cmd_FlipTopBottom: return cmd_FlipBoth;
      case cmd_FlipBoth: return cmd_FlipTopBottom;
      default: return cmd_FlipLeftRight;
    }
  }
  // The same for the other axis. Toggling twice leads back to the start: cmd_FlipLeftRight goes to
  // cmd_FlipBoth and then to cmd_FlipLeftRight again.
  switch (flip) {
    case cmd_FlipLeftRight: return cmd_FlipBoth;
    case cmd_FlipTopBottom: return cmd_FlipNone;
    case cmd_FlipBoth: return cmd_FlipLeftRight;
    default: return cmd_FlipTopBottom;
  }
}

// The observer stands at the home location: the same body and the same surface position.
bool IsAtHome(TSituation* situation) {
  TPlanetLocation* home = TPlanetLocation::GetHomeLocation();
  // The cast gives null both for a missing location and for one that is not a planet location, so
  // either counts as being away from home.
  auto* here = dynamic_cast<TPlanetLocation*>(situation != nullptr ? situation->GetLocation() : nullptr);
  if (home == nullptr || here == nullptr) return false;
  if (here->GetPlanetID() != home->GetPlanetID()) return false;
  const TPolar a = here->GetSurfacePosition();
  const TPolar b = home->GetSurfacePosition();
  // The two angles are compared exactly, with no tolerance, so the smallest move counts as having
  // left home. Elevation takes no part in the test.
  return a.phi == b.phi && a.theta == b.theta;
}

// Fills "@1" in the texts of cmd_GoHome and cmd_TotalReset. Without a home location the name stays
// as it was constructed.
LStr255 HomeName() {
  LStr255 name;
  if (TPlanetLocation* home = TPlanetLocation::GetHomeLocation()) home->GetLocationName(name, 0);
  return name;
}

}  // namespace

// Tries the graph, the side tabs, the number ranges and then the switch, whose default asks the
// situation and last the base commander. ObeyCommand goes through the same stages, so a new
// command needs a place in both. outMark is not set at the start: it means something only when
// outUsesMark comes back true.
void TScene::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                               StringPtr outName) {
  outEnabled = false;
  outUsesMark = false;
  if (!IsVisible()) return;
  // A graph command is answered entirely by the graph's commander. It gets past this point only
  // when the scene has no graph, which is why the switch still has a case for the graph's options.
  if (TSceneGraph* graph = TSceneGraph::GraphOf(this); graph != nullptr && TSceneGraph::IsGraphCommand(command)) {
    graph->GetGraphCommander()->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    return;
  }
  TSceneViewServices& viewServices = TSceneViewServices::Get();
  // The zoom commands are judged by the active scene's projector, and that scene need not be this
  // one. Either pointer may be null, so they are tested where they are used.
  TScene* active = GetActiveScene();
  TProjector* activeProjector = active != nullptr ? active->GetProjector() : nullptr;

  SInt16 titleItem = 0, shownText = 0, hiddenText = 0;
  if (IsTabCommand(command, titleItem, shownText, hiddenText)) {
    bool shows = false;
    // The result tells whether the window has the tab at all, and shows tells whether it is
    // showing now; the mark and the choice of text follow from the second.
    outEnabled = viewServices.FindSideTab(this, titleItem, shows);
    outUsesMark = true;
    outMark = shows ? checkMark : noMark;
    if (command == cmd_InfoTab) {
      LStr255 name;
      viewServices.GetInfoPanelObjectName(this, name);
      SetMenuText(outName, shows ? shownText : hiddenText, &name);
    } else {
      SetMenuText(outName, shows ? shownText : hiddenText);
    }
    return;
  }
  if (command >= cmd_ProjectionFirst && command <= cmd_ProjectionLast) {
    outEnabled = true;
    outUsesMark = true;
    // The conditional applies to the whole && expression, so a scene without a projector gets
    // noMark for all three projections.
    outMark = fProjector && fProjector->GetProjection() == command ? checkMark : noMark;
    return;
  }
  if (command >= cmd_FlipLeftRight && command <= cmd_FlipNone) {
    outEnabled = true;
    outUsesMark = true;
    // The four modes exclude each other, so at most one of them carries the mark.
    outMark = fFlip == command ? checkMark : noMark;
    return;
  }
  // Pans and cardinal points are enabled alike, so one range from 6107 to 6114 covers both here.
  // ObeyCommand splits it at cmd_North.
  if ((command >= cmd_PanUp && command <= cmd_West) || command == cmd_Zenith) {
    outEnabled = true;
    return;
  }

  switch (command) {
    case cmd_Copy:
    case cmd_Notes:
    case cmd_ResetField:
    case cmd_ExportQTVR:
    case cmd_SavePicture:
    case cmd_RecordMovie:
      outEnabled = true;
      return;
    case cmd_ExportLogs:
      // Only an edition that keeps observing logs has any to export.
      outEnabled = TSceneLogExport::sExportLogs != nullptr && TProduct::GetProduct(true)->AllowLogEntries();
      return;
    // The graph's options come from the graph (above); a window without a graph offers none.
    case TSceneGraph::kGraphOptionsCommand:
      outEnabled = false;
      return;
    case 4800:
    case 5813:
      outEnabled = true;
      return;
    case cmd_FindTab: {
      bool shows = false;
      // Depends on the window having a side panel, not on tab 3 being found, and is off in
      // spaceship mode.
      outEnabled = viewServices.HasSidePanel(this) && fSituation != nullptr && !fSituation->IsSpaceShipMode();
      outUsesMark = true;
      // FindSideTab fills shows, so the call has to stand to the left of the && that reads it.
      outMark = viewServices.FindSideTab(this, 3, shows) && shows ? checkMark : noMark;
      return;
    }
    case cmd_CentreSelected:
    case cmd_LockSelected: {
      TSelection* selected = fSituation != nullptr ? fSituation->GetSelected() : nullptr;
      // A spot selection counts as nothing selected for these two commands. ObeyCommand makes the
      // same test again before it clones the selection.
      outEnabled = selected != nullptr && selected->GetClassID() != kSpotSelectionClassID;
      return;
    }
    case cmd_DeselectAll:
      outEnabled = fSituation != nullptr && fSituation->AreSelections();
      return;
    case cmd_TabFive: {
      bool shows = false;
      // Only where the window has the tab: elsewhere the item would do nothing.
      outEnabled = viewServices.FindSideTab(this, 5, shows);
      outUsesMark = true;
      const bool found = outEnabled && shows;
      outMark = found ? checkMark : noMark;
      SetMenuText(outName, found ? 30 : 31);
      return;
    }
    case cmd_SpaceShip:
      outEnabled = true;
      outUsesMark = true;
      outMark = fSituation != nullptr && fSituation->IsSpaceShipMode() ? checkMark : noMark;
      return;
    case cmd_ToggleLeftRight:
      outEnabled = true;
      outUsesMark = true;
      // cmd_FlipBoth satisfies this test and the one for top and bottom, so both toggles are
      // marked in that mode.
      outMark = fFlip == cmd_FlipLeftRight || fFlip == cmd_FlipBoth ? checkMark : noMark;
      return;
    case cmd_ToggleTopBottom:
      outEnabled = true;
      outUsesMark = true;
      outMark = fFlip == cmd_FlipTopBottom || fFlip == cmd_FlipBoth ? checkMark : noMark;
      return;
    case cmd_ZoomIn:
      // Zooming in ends at the projector's minimum and zooming out at its maximum. Without an
      // active projector neither is offered.
      outEnabled = activeProjector != nullptr && !activeProjector->IsMinimum();
      return;
    case cmd_ZoomOut:
      outEnabled = activeProjector != nullptr && !activeProjector->IsMaximum();
      return;
    case cmd_ElevationDown: {
      TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
      TSituation* activeSituation = active != nullptr ? active->GetSituation() : nullptr;
      TLocation* activeLocation = activeSituation != nullptr ? activeSituation->GetLocation() : nullptr;
      // The elevation is this scene's but the lower limit comes from the active scene's location,
      // so both must exist. The comparison is strict: exactly at the limit the command is off.
      outEnabled = location != nullptr && activeLocation != nullptr &&
                   location->GetElevation() > activeLocation->GetMinElevation();
      return;
    }
    case cmd_ElevationUp: {
      TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
      outEnabled = location != nullptr && location->GetElevation() < kHighestSteppedElevation;
      return;
    }
    // Stays enabled at home, where the mark shows the state and obeying does nothing.
    case cmd_GoHome: {
      outEnabled = true;
      outUsesMark = true;
      outMark = IsAtHome(fSituation) ? checkMark : noMark;
      const LStr255 name = HomeName();
      SetMenuText(outName, 25, &name);
      return;
    }
    case cmd_TotalReset: {
      outEnabled = true;
      const LStr255 name = HomeName();
      SetMenuText(outName, 26, &name);
      return;
    }
    case cmd_SkySurvey:
      // The service is reached through a function pointer that may be null. Testing it first makes
      // a missing service disable the command instead of being called.
      outEnabled = TSceneOnlineImages::sSurveyAvailable != nullptr && TSceneOnlineImages::sSurveyAvailable(this);
      return;
    case cmd_ExportSceneData:
      outEnabled = TSceneDataExport::sExporter != nullptr;
      return;
    case cmd_RemoteTelescope:
      outEnabled = TSceneOnlineImages::sRemoteTelescopeAvailable != nullptr &&
                   TSceneOnlineImages::sRemoteTelescopeAvailable(this);
      return;
    case cmd_DrawWithDownloads:
      // Obeying this turns the preference on for a single draw, which would make no difference
      // while it is on already.
      outEnabled = !gScenePreferences.fDownloadMissingChunks;
      return;
    case cmd_ToggleDownloads:
      outEnabled = true;
      outUsesMark = true;
      outMark = gScenePreferences.fDownloadMissingChunks ? checkMark : noMark;
      return;
    case cmd_KillSlides:
    case cmd_RefreshMovies:
      outEnabled = true;
      outUsesMark = false;
      outMark = noMark;
      return;
    default:
      // The situation stands between the sky and its window in the commander chain: the
      // commands of its layers, labels and option sets are answered there.
      if (fSituation != nullptr) {
        fSituation->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        if (outEnabled) return;
        // The situation may have written a mark without enabling the command, so the mark is
        // cleared before the base commander is asked.
        outUsesMark = false;
        outMark = noMark;
      }
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

// Returns true once a command is dealt with, even if a missing projector, situation or panel left
// nothing to do, so that it is not passed on. Only the graph's commander and the default branch
// can give another answer. FindCommandStatus is not consulted, so conditions checked there are
// tested again here.
bool TScene::ObeyCommand(CommandT command, void* ioParam) {
  if (TSceneGraph* graph = TSceneGraph::GraphOf(this); graph != nullptr && TSceneGraph::IsGraphCommand(command))
    return graph->GetGraphCommander()->ObeyCommand(command, ioParam);
  TSceneViewServices& viewServices = TSceneViewServices::Get();
  const bool animate = gScenePreferences.fAnimatePanels;

  SInt16 titleItem = 0, shownText = 0, hiddenText = 0;
  if (IsTabCommand(command, titleItem, shownText, hiddenText)) {
    viewServices.ToggleSideTab(this, titleItem, animate);
    return true;
  }
  if (command >= cmd_ProjectionFirst && command <= cmd_ProjectionLast) {
    if (fProjector) {
      double width = 0.0;
      double height = 0.0;
      // The present gaze and field of view are read back and passed on with the new projection, so
      // that the view keeps its direction and size across the change.
      fProjector->GetFieldOfView(width, height, false);
      SetProjection(command, fProjector->GetGazeThetaRaw(), fProjector->GetGazePhiRaw(), width, height);
    }
    RefreshInvalidate();
    return true;
  }
  if (command >= cmd_FlipLeftRight && command <= cmd_FlipNone) {
    // Mirroring may clash with the all-sky image, which the user may keep; no mirror at all
    // never does.
    if (command != cmd_FlipNone && !AllSkyFlipCheck(0, 1)) return true;
    // Reached only if the all-sky check agreed or the mirror is being removed. Both projectors get
    // the same mode as fFlip, since the menu marks are taken from fFlip and must match what is
    // drawn.
    fFlip = command;
    if (fProjector) fProjector->SetFlip(fFlip);
    if (fSecondaryProjector) fSecondaryProjector->SetFlip(fFlip);
    RefreshInvalidate();
    return true;
  }
  // The toggle is turned into a flip mode and obeyed as such, so the all-sky check and the
  // projector updates exist in one place. From cmd_FlipTopBottom, cmd_ToggleLeftRight becomes
  // cmd_FlipBoth. The recursion goes one level deep, because ToggledFlip returns only the four
  // modes and not a toggle.
  if (command == cmd_ToggleLeftRight || command == cmd_ToggleTopBottom)
    return ObeyCommand(ToggledFlip(command, fFlip), ioParam);
  if (command >= cmd_PanUp && command <= cmd_PanRight) {
    // Shift selects ShiftLocation with one whole step in place of turning the gaze. Without it, a
    // field 60 degrees wide turns by 60 × 6.667 / 100, about 4 degrees, for each press.
    if ((GetCurrentKeyModifiers() & shiftKey) != 0) ShiftLocation(command, 1.0);
    else ShiftGazeUpdate(command, kKeyPanPercent);
    return true;
  }
  if ((command >= cmd_North && command <= cmd_West) || command == cmd_Zenith) {
    PanToCardinalPoint(command);
    return true;
  }

  switch (command) {
    case cmd_Copy:
      CopyToClipboard();
      return true;
    case cmd_FindTab:
    case cmd_TabFive:
      // The find tab is number 3 and the other is number 5; the third argument is true for the
      // find tab alone. Without a side panel the command is used up with no effect.
      if (viewServices.HasSidePanel(this))
        viewServices.ToggleTextFieldTab(this, command == cmd_FindTab ? 3 : 5, command == cmd_FindTab, animate);
      return true;
    case cmd_CentreSelected:
    case cmd_LockSelected: {
      TSelection* selected = fSituation != nullptr ? fSituation->GetSelected() : nullptr;
      if (selected != nullptr && selected->GetClassID() != kSpotSelectionClassID) {
        // The lock is given a clone, not the situation's own selection object. The clone belongs
        // to this block and is freed at its end, after the call has returned.
        std::unique_ptr<TSelection> copy(selected->Clone());
        LockSelectionUndoable(copy.get(), 8, kZoomStateKeep, 1, 0, 1, 1);
      }
      return true;
    }
    case cmd_DeselectAll:
      if (fSituation != nullptr) fSituation->SetSelectedViaValueList(nullptr, false, true);
      RefreshInvalidate();
      return true;
    case cmd_SpaceShip:
      if (fSituation != nullptr) {
        const bool on = !fSituation->IsSpaceShipMode();
        fSituation->SetSpaceShipMode(on, true);
      }
      return true;
    case cmd_Notes:
      TEditNotesDialog::Open(fSituation, GetRecordedWindow());
      return true;
    case cmd_ZoomIn:
    case cmd_ZoomOut:
      // A zoom command ends a zoom toward a locked object, and any widening of a turn under
      // way. It is always one whole step: the parameter that comes with it (the menu item
      // chosen, from the menu bar) is no step.
      fGazeZoomGoal.HoldField();
      // CleanUpForZoomEtc belongs to a set-up that succeeded, so it is called only inside this
      // branch. If the set-up fails the field is not stepped, although the zoom goal has already
      // been held.
      if (SetUpScreenForZoomEtc()) {
        ShiftZoom(command, 1.0);
        CleanUpForZoomEtc();
      }
      return true;
    case cmd_ResetField:
      if (fProjector) {
        double width = 0.0;
        double height = 0.0;
        fProjector->GetFieldOfView(width, height, false);
        // The field read just before goes along with the pair of -1.0 values. 11000 is the string
        // list that also holds the total reset's undo text, here with item 6.
        SetFieldOfViewViaValueList(-1.0, -1.0, width, height, 11000, 6);
      }
      return true;
    case cmd_ElevationDown:
    case cmd_ElevationUp:
      // The limit passed on is the product's own maximum elevation, whereas the menu goes by
      // kHighestSteppedElevation, so being enabled there does not by itself decide how far a step
      // goes.
      TSceneElevationSteps::StepViaValueList(this, command == cmd_ElevationUp, 0.0,
                                             TProduct::GetProduct(true)->GetMaxElevation());
      return true;
    case cmd_GoHome:
      // The test that marks the menu item also keeps GoHome from running when the observer already
      // stands there.
      if (!IsAtHome(fSituation)) GoHome();
      return true;
    case cmd_TotalReset: {
      if (fSituation == nullptr) return true;
      // The list carries at most the cross-fade time; no other setting is written into it here. It
      // still belongs to this branch after ExecuteValueListWithUndo and is deleted below.
      TValueList* list = new TValueList(1, 2);
      list->fAllowNewEntries = true;
      // A duration of 0.01 seconds or less is left out, and the list is then executed without a
      // cross-fade key.
      if (gXApplication->fCrossFadeDuration > kShortestCrossFade)
        list->SetDouble(kSceneKeys, kCrossFadeKey, gXApplication->fCrossFadeDuration, kDoubleStyle, kDoubleDigits, 0);
      fSituation->ExecuteValueListWithUndo(list, kResetUndoStrings, kResetUndoItem, true, true, nullptr);
      delete list;
      // The option sets' rows follow their sets by themselves; the tool becomes the default.
      TSceneToolServices::Get().SetCurrentToolToDefault();
      return true;
    }
    case cmd_ExportQTVR:
      ExportQuickTimeVRPanorama();
      return true;
    case cmd_SkySurvey:
      if (TSceneOnlineImages::sOpenSurvey != nullptr) TSceneOnlineImages::sOpenSurvey(this);
      return true;
    case cmd_SavePicture:
      SaveScenePicture();
      return true;
    case cmd_RecordMovie:
      // The command restarts and does not toggle: a recording under way is stopped first, because
      // the same recorder is then started on a newly computed rectangle.
      if (IsMakingMovie()) GetMovieRecorder().Stop(true);
      GetMovieRecorder().Start(MovieRectangle(), std::string(), false);
      return true;
    case cmd_ExportSceneData:
      if (TSceneDataExport::sExporter != nullptr) TSceneDataExport::sExporter->ExportDataToTextFile(nullptr, this);
      return true;
    case cmd_RemoteTelescope:
      if (TSceneOnlineImages::sRequestRemoteTelescopeImage != nullptr)
        TSceneOnlineImages::sRequestRemoteTelescopeImage(this);
      return true;
    case cmd_ExportLogs:
      if (TSceneLogExport::sExportLogs != nullptr) TSceneLogExport::sExportLogs();
      return true;
    case cmd_DrawWithDownloads: {
      // The preference is shared by all scenes, so it is switched on just around this draw. It
      // goes back to its earlier value and not to false, which leaves downloads on if they were on
      // before.
      const bool was = gScenePreferences.fDownloadMissingChunks;
      gScenePreferences.fDownloadMissingChunks = true;
      Draw(nullptr);
      gScenePreferences.fDownloadMissingChunks = was;
      return true;
    }
    case cmd_ToggleDownloads:
      gScenePreferences.fDownloadMissingChunks = !gScenePreferences.fDownloadMissingChunks;
      return true;
    case cmd_KillSlides:
      KillAllSlides();
      return true;
    case cmd_RefreshMovies:
      TSceneMediaPlayer::RefreshMoviesCache();
      return true;
    default:
      // Same order as the default of FindCommandStatus, so a command that the situation enabled is
      // offered to the situation before the commander chain.
      if (fSituation != nullptr && fSituation->ObeyCommand(command, ioParam)) return true;
      return LCommander::ObeyCommand(command, ioParam);
  }
}

// Centres a frame of the preferred movie size in the scene, held within the limits above. For a
// scene of 800 by 600 at the origin and a preference of 640 by 480, the limits are 783 and 564, so
// the size stands and the frame runs from 80, 60 to 720, 540.
QDRect TScene::MovieRectangle() {
  QDRect extent;
  GetQDExtent(extent);
  const SInt16 sceneWidth = SInt16(extent.right - extent.left);
  const SInt16 sceneHeight = SInt16(extent.bottom - extent.top);
  // The low bound first, then the high one: a scene too small for 32 pixels gives its own
  // size less the margin.
  SInt16 width = std::max(gScenePreferences.fMovieWidth, kSmallestMovieSide);
  // In a scene 40 pixels wide the limit is 40 - 17 = 23, which overrides the minimum of 32. With
  // the two steps swapped the result would be 32, eating into the margin.
  width = std::min<SInt16>(width, SInt16(sceneWidth - kMovieWidthMargin));
  SInt16 height = std::max(gScenePreferences.fMovieHeight, kSmallestMovieSide);
  height = std::min<SInt16>(height, SInt16(sceneHeight - kMovieHeightMargin));
  QDRect movie;
  // The division drops a remainder, so an odd pixel ends up on the right or at the bottom: 801
  // less 640 leaves 161, which gives 80 on the left and 81 on the right. The far edges are
  // computed from these, so the size stays exact.
  movie.left = SInt16(extent.left + (sceneWidth - width) / 2);
  movie.top = SInt16(extent.top + (sceneHeight - height) / 2);
  movie.right = SInt16(movie.left + width);
  movie.bottom = SInt16(movie.top + height);
  return movie;
}

// Builds the file name from the number and the extension and executes the value list read from
// that file. False means there was no situation, no usable file or no readable list; true means
// the list was handed to the situation.
bool TScene::OpenQuickFile(long number) {
  if (fSituation == nullptr) return false;
  LStr255 name(number);
  name += DocumentExtension();
  LFile file;
  if (UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kFolderNames, kQuickFileFolderItem), name, file, 0) != 0)
    return false;
  TValueList* list = nullptr;
  // Reading may throw. The exception ends here and becomes the same false result as a null list,
  // so callers need only check the return value.
  try {
    list = TValueList::File2ValueList(file, 1);
  } catch (...) {
    list = nullptr;
  }
  if (list == nullptr) return false;
  list->fAllowNewEntries = true;
  // Set whatever the duration is, unlike in the total reset, so the key is present with the
  // application's value no matter what the file held.
  list->SetDouble(kSceneKeys, kCrossFadeKey, gXApplication->fCrossFadeDuration, kDoubleStyle, kDoubleDigits, 0);
  fSituation->ExecuteValueList(list, true, true, true);
  return true;
}

// The player is made on first demand and then kept; the scene owns it, so callers must not delete
// the pointer. Null comes back if none exists and create is false, or if no maker is registered,
// in which case a later call with create tries again.
TSceneSlideShow* TScene::GetSlidePlayer(bool create) {
  if (!fSlidePlayer && create) {
    if (TSceneSlideShow::Maker maker = TSceneSlideShow::GetMaker()) fSlidePlayer.reset(maker(this));
  }
  return fSlidePlayer.get();
}

// The list remains the caller's and may live on its stack, as in KillAllSlides, so the player must
// neither delete it nor keep the pointer.
void TScene::HandleSlideCommand(TValueList* list) {
  if (list == nullptr) return;
  if (TSceneSlideShow* player = GetSlidePlayer(true)) player->HandleSlideCommands(list, this);
}

// Puts the removal into a value list like any other slide command, so the same list can serve both
// the dome services and this scene's own player.
void TScene::KillAllSlides() {
  TValueList command(1, 2);
  command.SetBoolean(TSceneSlideShow::kCommandKeys, TSceneSlideShow::kSlideCommandItem, true, 0);
  command.Set(TSceneSlideShow::kSlideKeys, TSceneSlideShow::kRemovalItem, LStr255(TSceneSlideShow::kKillAllSlidesString), 0);
  const TProduct* edition = TProduct::GetProduct(true);
  // Both conditions are needed: a dome edition that does not transmit live keeps the command to
  // itself.
  if (edition != nullptr && edition->GetIsADomeProduct() && edition->TransmitLiveExecute())
    TSceneDomeServices::Get().SendCommands(this, &command);
  // Runs in every edition, after any transmission. It asks for the player with create set, so one
  // may be made here just to receive the command.
  HandleSlideCommand(&command);
}
