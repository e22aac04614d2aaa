// The document's commands, the messages of its time and of the toolbar's dome-network
// controls, the question asked before it closes or the program quits with unsaved changes,
// and the keys that act on every sky view.

#include <cstring>
#include <memory>

#include "document_dialogs/TConfirmCloseCompletion.h"
#include "document_dialogs/TSaveAsFavouriteOrTextFileCompletion.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TDocumentSceneServices.h"
#include "document_dialogs/TGoMenu.h"
#include "document/TSituation.h"
#include "document/TSituationOptions.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "location/TLocation.h"
#include "platform/EventLoop.h"
#include "projection/TLocalizer.h"
#include "projection/SceneValueListKeys.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TSceneServices.h"
#include "render/UDrawingUtils.h"
#include "selection/TSelection.h"
#include "selection/TSpotSelection.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"

TCorvantisDoc* TCorvantisDoc::sCorvantisDoc = nullptr;

namespace {

// These numbers are handled in two places: FindCommandStatus enables them and ObeyCommand carries
// them out. A command added here needs a case in both, otherwise it falls through to the class
// library's defaults.
enum : CommandT {
  cmd_WhiteSky = 4010,
  cmd_PhotoNegative = 4011,
  cmd_SendDocument = 6132,
  cmd_SaveACopy = 118,
  cmd_OpenIntoThisWindow = 4040,
  cmd_SaveCalendarEvent = 4006,
};

// The questions before closing and quitting (string list 10032): the close question, its
// explanation, the save and don't-save buttons, the quit question.
constexpr SInt16 kQuestionStrings = 10032;
// Saving an untitled window with the favourites panel: a favourite or a file (10032, 38 to 41).
constexpr SInt16 kFavouriteOrFileItem = 38;
constexpr SInt16 kFavouriteOrFileExplanationItem = 39;
constexpr SInt16 kFavouriteButtonItem = 40;
constexpr SInt16 kFileButtonItem = 41;
// The same number is one of those IsFavouritesCommand accepts, so it is handled in ObeyCommand by
// the favourites branch before the switch is reached.
constexpr CommandT kSaveFavourite = 7914;
// This item serves twice. On closing it is the question itself; on quitting it is passed as the
// explanation beneath the quit question. In both roles its first argument is the window's title,
// so its text must keep that argument.
constexpr SInt16 kCloseQuestionItem = 2;
constexpr SInt16 kCloseExplanationItem = 3;
constexpr SInt16 kSaveButtonItem = 4;
constexpr SInt16 kDontSaveButtonItem = 5;
constexpr SInt16 kQuitQuestionItem = 12;

// Undo texts of the white sky (string lists 11000 and 11001).
constexpr SInt16 kWhiteSkyItem = 75;

// Keys of the lists sent to the render machines: the scene's (projection/SceneValueListKeys.h),
// the time's (string list 10090) and the selections' (10107).
using namespace scenekeys;
constexpr SInt16 kTimeKeys = 10090;
constexpr SInt16 kFlowStateKey = 2;
constexpr SInt16 kTimeStepKey = 7;
constexpr SInt16 kSelectionKeys = 10107;
constexpr SInt16 kGazeSelectionKey = 42;
// The shortest cross-fade worth sending (seconds).
constexpr double kShortestCrossFade = 0.01;

// Messages the document hears: its situation's time, the toolbar's dome-network controls
// (their pane identifiers) and the window control that closes it.
constexpr SInt32 msg_SendTime = 'syTi';
// In this group the messages spelled 'sy..' add the cross-fade to what they send, and those
// spelled 'ay..' leave it out. Location and field have one of each, built by shared cases in
// ListenToMessage that test the number only for this difference.
constexpr SInt32 msg_SendTimeStep = 'sySt';
constexpr SInt32 msg_SendFlow = 'syFl';
constexpr SInt32 msg_SendLocation = 'syLo';
constexpr SInt32 msg_SendLocationAtOnce = 'ayLo';
constexpr SInt32 msg_SendGaze = 'syGa';
constexpr SInt32 msg_SendGazeAsSelection = 'ayGa';
constexpr SInt32 msg_SendField = 'syFi';
constexpr SInt32 msg_SendFieldAnimated = 'ayFi';
constexpr SInt32 msg_CloseDocument = 10994;

constexpr char kSpace = ' ';
constexpr char kEscape = 27;

// Adds the application's cross-fade to a list about to be sent. The comparison is strict: a fade
// of 0.5 is written, while 0 or exactly 0.01 leaves the key out of the list altogether.
void AddCrossFade(TValueList& list) {
  const double fade = gXApplication->fCrossFadeDuration;
  if (fade > kShortestCrossFade) list.SetDouble(kSceneKeys, kCrossFadeKey, fade, kDoubleStyle, kDoubleDigits, 0);
}

}  // namespace

// ---------------------------------------------------------------- commands

void TCorvantisDoc::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                      StringPtr outName) {
  // Everything starts disabled and unmarked, so each branch below sets only what differs. outMark
  // is not reset here: it is written only by the cases that also set outUsesMark, or by the
  // situation or class library the call is passed to.
  outEnabled = false;
  outUsesMark = false;
  // The Go menu's commands are a whole range, both ends included, so they are tested before the
  // switch. ObeyCommand uses the same order; the two must agree or an enabled item would lead to a
  // different action.
  if (command >= kFirstGoCommand && command <= kLastGoCommand) {
    outEnabled = gGoMenu != nullptr;
    return;
  }
  if (IsFavouritesCommand(command)) {
    outEnabled = fGoBrowser != nullptr && sFavouritesCommandHandler != nullptr;
    return;
  }
  switch (command) {
    // A document with a file may be saved unchanged: the class library would refuse it.
    case cmd_Save:
    case cmd_SaveACopy:
    case cmd_OpenIntoThisWindow:
    case cmd_RebuildGoMenu:
      outEnabled = true;
      return;
    case cmd_WhiteSky:
    case cmd_PhotoNegative: {
      outEnabled = true;
      outUsesMark = true;
      bool on = false;
      // Without a situation both switches show as off but stay enabled; ObeyCommand then accepts
      // the command and changes nothing.
      if (fSituation != nullptr) {
        const TSituationOptions& options = fSituation->GetSituationOptions();
        on = command == cmd_WhiteSky ? options.fWhiteSky : options.fPhotoNegative;
      }
      outMark = on ? checkMark : noMark;
      return;
    }
    case cmd_SendDocument:
      outEnabled = true;
      outUsesMark = true;
      outMark = noMark;
      return;
    case cmd_SaveCalendarEvent: {
      // Asked with false, the product may come back null, so it is checked before use. A null
      // product does not forbid the command; only a product that disallows the calendar does.
      const TProduct* product = TProduct::GetProduct(false);
      outEnabled = sAddToCalendarHook != nullptr && fSituation != nullptr &&
                   (product == nullptr || product->AllowCalendarUI());
      return;
    }
    // The situation keeps the undo history of the document's sky: its undo is the window's.
    case cmd_Undo:
    case cmd_Redo:
      if (fSituation != nullptr) {
        fSituation->FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
      }
      LSingleDoc::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
      return;
    default:
      LSingleDoc::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

// Answers true for each command dealt with here, even when a missing menu, browser or situation
// means nothing was done, so such a command goes no further. Undo, redo and unknown commands
// answer with the result of the object they are passed to.
bool TCorvantisDoc::ObeyCommand(CommandT command, void* ioParam) {
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  // Looked up through the scene services rather than taken from fScene, and null when there is no
  // situation. The photo negative and the sending of the document use this one; printing uses
  // fScene.
  TScene* scene = fSituation != nullptr ? scenes.GetSceneOfSituation(fSituation) : nullptr;
  if (command >= kFirstGoCommand && command <= kLastGoCommand) {
    if (gGoMenu != nullptr) gGoMenu->HandleMenuItem(command, this);
    return true;
  }
  if (IsFavouritesCommand(command)) {
    // The handler's own result is dropped: the command counts as handled whatever it answers.
    if (fGoBrowser != nullptr && sFavouritesCommandHandler != nullptr) sFavouritesCommandHandler(this, command);
    return true;
  }
  // Save picks among four routes. A favourite with the browser present goes to the favourites'
  // handler; any other document with a file is written straight into it, including a favourite
  // whose window has no browser. An untitled document with the browser is asked whether it becomes
  // a favourite or a file, and without the browser it gets the save dialog.
  switch (command) {
    case cmd_Save:
      // A favourite asks first whether it is to be replaced (the favourites' own question).
      if (IsSpecified() && IsFavourite() && fGoBrowser != nullptr && sFavouritesCommandHandler != nullptr)
        sFavouritesCommandHandler(this, 7914);
      else if (IsSpecified())
        DoSave();
      else if (fGoBrowser != nullptr && sFavouritesCommandHandler != nullptr)
        AskFavouriteOrFile();
      else
        AskSaveAs();
      return true;
    case cmd_SaveAs:
      AskSaveAs();
      return true;
    case cmd_SaveACopy:
      SaveCopy();
      return true;
    case cmd_OpenIntoThisWindow:
      OpenIntoThisWindow();
      return true;
    case cmd_RebuildGoMenu:
      if (gGoMenu != nullptr) gGoMenu->BuildGoMenu();
      return true;
    // The white sky is switched through a value list so that it can be undone. The list carries
    // the opposite of the present state: with fWhiteSky false it holds true. The option itself is
    // not touched here; executing the list does that. The list is handed over as a raw pointer and
    // must not be used or deleted here afterwards.
    case cmd_WhiteSky: {
      if (fSituation == nullptr) return true;
      TSituationOptions& options = fSituation->GetSituationOptions();
      TValueList* list = new TValueList(1, 2);
      LStr255 key;
      list->SetBoolean(options.CreateLabel(kChangeKeys, kWhiteSkyKey, key), !options.fWhiteSky, kSwitchMark);
      fSituation->ExecuteValueListWithUndo(list, LStr255(kRedoStrings, kWhiteSkyItem),
                                           LStr255(kUndoStrings, kWhiteSkyItem));
      return true;
    }
    case cmd_PhotoNegative:
      if (fSituation == nullptr) return true;
      // Unlike the white sky, this flips the option directly and records no undo step. No value
      // list runs, so the scene has to be refreshed explicitly below.
      fSituation->GetSituationOptions().fPhotoNegative = !fSituation->GetSituationOptions().fPhotoNegative;
      if (scene != nullptr) scenes.RefreshSceneFrame(scene);
      return true;
    case cmd_SendDocument:
      scenes.SendFullFileViaTCP(scene);
      return true;
    case cmd_SaveCalendarEvent:
      DoSaveCalendarEvent();
      return true;
    case cmd_PageSetup:
      DoMacPageSetup();
      return true;
    case cmd_Print:
      if (DoPrintSettings()) DoMacPrint(true);
      // Runs whether or not the print settings were accepted, so that backing out of them also
      // clears the scene's printing state.
      if (fScene != nullptr) scenes.SetScenePrinting(fScene, false);
      return true;
    case cmd_PrintOne:
      DoMacPrintOne();
      return true;
    case cmd_Undo:
    case cmd_Redo:
      if (fSituation != nullptr) return fSituation->ObeyCommand(command, ioParam);
      return LSingleDoc::ObeyCommand(command, ioParam);
    default:
      return LSingleDoc::ObeyCommand(command, ioParam);
  }
}

// ---------------------------------------------------------------- messages

void TCorvantisDoc::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // Turns one message into one value list for the render machines. Each case fills the list and
  // breaks to the single send at the end; a case that lacks what it needs (time, location,
  // projector) returns, so an empty list is not sent.
  const SInt32 number = message->GetMessage();
  // Closing comes before the situation check, so it also works for a document without one. It
  // returns at once because the document may not outlive Close; nothing of it may be touched
  // afterwards.
  if (number == msg_CloseDocument) {
    Close();
    return;
  }
  if (fSituation == nullptr) return;
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  TScene* scene = scenes.GetSceneOfSituation(fSituation);
  TProjector* projector = scene != nullptr ? scenes.GetProjectorOfScene(scene) : nullptr;
  TFlowingTime* time = fSituation->GetTime();

  // The list stays owned here and is freed on every way out, the early returns included. The final
  // send only borrows it.
  auto list = std::make_unique<TValueList>(1, 2);
  switch (number) {
    case msg_SendTime:
      if (time == nullptr) return;
      time->WriteToValueList(list.get());
      AddCrossFade(*list);
      break;
    case msg_SendTimeStep: {
      if (time == nullptr) return;
      // The step is written from a copy, under the time's own key for it, so the situation's step
      // is left alone.
      std::unique_ptr<TTimeStep> step(time->GetTimeStep().Clone());
      step->WriteToValueList(list.get(), LStr255(kTimeKeys, kTimeStepKey), LStr255());
      AddCrossFade(*list);
      break;
    }
    case msg_SendFlow:
      if (time == nullptr) return;
      list->SetInt16(kTimeKeys, kFlowStateKey, SInt16(time->GetFlowState()), 0);
      AddCrossFade(*list);
      break;
    case msg_SendLocation:
    case msg_SendLocationAtOnce:
      if (fSituation->GetLocation() == nullptr) return;
      fSituation->GetLocation()->WriteToValueList(list.get());
      if (number == msg_SendLocation) AddCrossFade(*list);
      break;
    // The projector keeps its angles in radians and the list carries degrees: an altitude of pi/2
    // is sent as 90.
    case msg_SendGaze:
      if (projector == nullptr) return;
      list->SetDouble(kSceneKeys, kGazeAltitudeKey, projector->GetGazeThetaRaw() * kDegreesPerRadian, kDoubleStyle,
                      kDoubleDigits, 0);
      list->SetDouble(kSceneKeys, kGazeAzimuthKey, projector->GetGazePhiRaw() * kDegreesPerRadian, kDoubleStyle,
                      kDoubleDigits, 0);
      AddCrossFade(*list);
      break;
    case msg_SendGazeAsSelection: {
      if (projector == nullptr || fSituation->GetLocalizer() == nullptr) return;
      // The gaze is fetched in the coordinate system of the localizer's orientation, and the spot
      // is labelled with that same system. The two must match, or the same direction would be read
      // as another point of the sky. Only the spot and the flag saying it is the gaze are sent,
      // with no cross-fade.
      const CoordinateSystemEnum system = fSituation->GetLocalizer()->GetCoordinateSystemOfOrientation();
      TCartesian gaze;
      projector->GetGazeVector(system, gaze);
      TSpotSelection spot(TPolar(gaze), system, -1.0, -1.0);
      spot.WriteToValueList(list.get(), 0);
      LStr255 key;
      list->SetBoolean(TSelection::CreateLabel(kSelectionKeys, kGazeSelectionKey, key, 0), true, 0);
      break;
    }
    // Both messages send width and height in degrees. They differ in how the change is to appear:
    // the first adds the cross-fade, the second sets the animate flag instead.
    case msg_SendField:
    case msg_SendFieldAnimated: {
      if (projector == nullptr) return;
      double width = 0.0;
      double height = 0.0;
      projector->GetFieldOfView(width, height, false);
      list->SetDouble(kSceneKeys, kFieldWidthKey, width * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
      list->SetDouble(kSceneKeys, kFieldHeightKey, height * kDegreesPerRadian, kDoubleStyle, kDoubleDigits, 0);
      if (number == msg_SendField) AddCrossFade(*list);
      else list->SetBoolean(kSceneKeys, kFieldAnimateKey, true, 0);
      break;
    }
    // Finishes the animations as the space bar does. Unless the product transmits the execution
    // live, the whole document is then sent. It returns instead of breaking because the list made
    // above is still empty and has no part in this.
    case msg_Execute:
      scenes.SpaceBarPressed(scene);
      if (!TProduct::GetProduct(true)->TransmitLiveExecute()) scenes.SendFullFileViaTCP(scene);
      return;
    default:
      return;
  }
  scenes.SendOptionsViaTCP(scene, list.get(), false);
}

// ---------------------------------------------------------------- closing and quitting

bool TCorvantisDoc::IsAskingToSave() const { return TConfirmCloseCompletion::FindForDocument(this) != nullptr; }

// Puts up the sheet and returns without waiting; the answer reaches the completion object, which
// knows the document. It is called with items 2 and 3 on closing, where the message names the
// window, and with 12 and 2 on quitting, where the explanation does. Without a window it does
// nothing. Callers check first that the window has no sheet.
void TCorvantisDoc::AskToSaveChanges(SInt16 messageItem, SInt16 explanationItem) {
  LWindow* window = GetWindow();
  if (window == nullptr) return;
  LStr255 title;
  window->GetDescriptor(title);
  LStr255 message(kQuestionStrings, messageItem);
  LStr255 explanation(kQuestionStrings, explanationItem);
  // The item that names the window takes its title for its first argument.
  if (messageItem == kCloseQuestionItem) message.ReplaceArg(1, title);
  else explanation.ReplaceArg(1, title);
  UAskUser::AskUserSheet(kQuestionStrings, message, explanation, kSaveButtonItem, UAskUser::kStandardButton,
                         kDontSaveButtonItem, new TConfirmCloseCompletion(this), window);
}

void TCorvantisDoc::SaveAsFavourite() {
  if (fGoBrowser != nullptr && sFavouritesCommandHandler != nullptr) sFavouritesCommandHandler(this, kSaveFavourite);
}

// Reached from Save for an untitled document whose window has the favourites browser. Like the
// save-changes question it only puts up the sheet, and the completion object acts on the answer.
// Without a window to hang the sheet on, it goes to the ordinary save dialog.
void TCorvantisDoc::AskFavouriteOrFile() {
  LWindow* window = GetWindow();
  if (window == nullptr) {
    AskSaveAs();
    return;
  }
  // Brought forward before the sheet test, so that a question already waiting comes into view even
  // though no new one is asked.
  window->Select();
  // A question already up is answered first.
  if (window->HasSheet()) return;
  LStr255 title;
  window->GetDescriptor(title);
  LStr255 message(kQuestionStrings, kFavouriteOrFileItem);
  message.ReplaceArg(1, title);
  UAskUser::AskUserSheet(kQuestionStrings, message, LStr255(kQuestionStrings, kFavouriteOrFileExplanationItem),
                         kFavouriteButtonItem, UAskUser::kStandardButton, kFileButtonItem,
                         new TSaveAsFavouriteOrTextFileCompletion(this), window);
}

// Returning does not mean the document has closed: while a question is up it stays open. The
// argument is ignored. With nothing unsaved, or with the preference to ask turned off, it closes
// at once.
void TCorvantisDoc::AttemptClose(bool) {
  if (gXApplication->fAskToSaveChanges && IsModified()) {
    // A question already up stands: closing again must not throw the changes away.
    if (IsAskingToSave()) return;
    if (LWindow* window = GetWindow(); window != nullptr) {
      window->Select();
      if (!window->HasSheet()) {
        AskToSaveChanges(kCloseQuestionItem, kCloseExplanationItem);
        return;
      }
      return;  // another sheet is up: the user answers it first
    }
  }
  Close();
}

// False means the document still exists and the quit must stop or wait; true means it has been
// deleted, and the caller may not use the pointer again. With the preference on and changes
// unsaved, 'yes ' saves a document that has a file, while an untitled one is asked about. An
// option that is neither 'yes ' nor 'ask ' falls through to the deletion, and the changes go with
// it.
bool TCorvantisDoc::AttemptQuitSelf(SInt32 saveOption) {
  if (gXApplication->fAskToSaveChanges && IsModified()) {
    if (IsAskingToSave()) return false;
    // An untitled document has no file to save into: it asks as it would on closing.
    if (saveOption == kAEYes && IsSpecified()) {
      // DoSave passes on no result, so success is read from the modified mark, which a failed save
      // leaves set.
      DoSave();
      // The changes of a save that failed are not thrown away: the quit stops.
      if (IsModified()) return false;
    } else if (saveOption == kAEAsk || saveOption == kAEYes) {
      LWindow* window = GetWindow();
      if (window != nullptr) {
        window->Select();
        if (!window->HasSheet()) AskToSaveChanges(kQuitQuestionItem, kCloseQuestionItem);
      }
      return false;
    }
  }
  // Nothing of the document may be touched after this line; the return uses no member.
  delete this;
  return true;
}

// ---------------------------------------------------------------- keys

void TCorvantisDoc::PeekAtKeyBoardDownEvent(char key, const EventRecord&) {
  // The keys act on the active scene, whichever document it belongs to, which is why this is a
  // static method and looks the document up itself when it needs one.
  TScene* active = TSceneServices::Get().GetActiveScene();
  TDocumentSceneServices& scenes = TDocumentSceneServices::Get();
  if (key == kSpace) {
    // Set before the scene is checked, so the tools see the key held even when no scene is active.
    // PeekAtKeyBoardUpEvent clears it; the two hooks must be installed together or the flag would
    // stay set after the first press.
    TModiferKeys::sSpaceKeyDown = true;
    if (active != nullptr) scenes.SpaceBarPressed(active);
    return;
  }
  if (key == kEscape && active != nullptr) {
    // Over the network, Escape does what the Execute button does: the message is handed directly
    // to the document of the active scene and is carried out before this returns, so a message on
    // the stack is enough. A scene whose situation belongs to no document is passed over.
    if (TProduct::GetProduct(true)->UsesTCPControl()) {
      TSituation* situation = scenes.GetSituationOfScene(active);
      if (TCorvantisDoc* document = GetCorvantisDocFromSituation(situation)) {
        TMessage execute(msg_Execute);
        document->ListenToMessage(&execute);
      }
    } else {
      scenes.EscapeKeyPressed(active);
    }
  }
}

bool TCorvantisDoc::IsSpaceKeyDown() { return TModiferKeys::sSpaceKeyDown; }

void TCorvantisDoc::PeekAtKeyBoardUpEvent(char key, const EventRecord&) {
  if (key == kSpace) TModiferKeys::sSpaceKeyDown = false;
}
