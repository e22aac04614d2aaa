#pragma once
// Navigation services: the save dialog that a document shows as a sheet on its window (or
// application-modal without one), run through the file panels that the user interface
// installs (TFilePanelServices).
//
// A dialog is created with its options, an event procedure and the procedure's data, then
// run. The panel ends it with the user's action (and, for a confirmed save, the chosen
// path): the event procedure hears kNavCBUserAction with the action, then kNavCBTerminate,
// and disposes of the dialog then. Between the two, the dialog's reply names the chosen
// folder and file name. Paths and names here are UTF-8.
//
// Main thread only.

#include <string>
#include <vector>

#include "platform/MacTypes.h"

class LWindow;
struct NavDialog;
using NavDialogRef = NavDialog*;

// The user's action, as the event procedure hears it and the questions answer it.
using NavUserAction = UInt32;
enum : NavUserAction {
  kNavUserActionNone = 0,
  kNavUserActionCancel = 1,
  kNavUserActionOpen = 2,
  kNavUserActionSaveAs = 3,
  kNavUserActionChoose = 4,
  kNavUserActionNewFolder = 5,
  kNavUserActionSaveChanges = 6,
  kNavUserActionDontSaveChanges = 7,
  kNavUserActionDiscardChanges = 8,
};

// Messages of the event procedure.
using NavEventCallbackMessage = SInt32;
enum : NavEventCallbackMessage {
  kNavCBTerminate = 3,   // the dialog is over; its owner disposes of it now
  kNavCBUserAction = 12, // the user chose (NavCBRec::userAction)
};

enum NavDialogModality : UInt8 {
  kNavApplicationModal = 0,  // the panel runs until the user answers
  kNavWindowModal = 1,       // a sheet on the parent window, answered later
};

struct NavDialogCreationOptions {
  std::string clientName;         // who asks (the product name)
  std::string saveFileName;       // the proposed file name; may be empty
  std::string actionButtonLabel;  // the confirming button's text; empty: the panel's own
  std::string message;            // shown above the panel; may be empty
  std::string startFolder;        // where the panel opens; the home folder by default
  NavDialogModality modality = kNavApplicationModal;
  LWindow* parentWindow = nullptr;  // the window of a window-modal dialog
};

struct NavReplyRecord {
  bool validRecord = false;  // the user confirmed a choice; the other fields mean something
  // The chosen file existed before the save: it is replaced, never removed, by an
  // abandoned save (UNavServices::CompleteSave).
  bool replacing = false;
  std::vector<std::string> selection;  // a save: the chosen folder
  std::string saveFileName;            // a save: the chosen file name
};

struct NavCBRec {
  UInt16 version = 0;
  NavDialogRef context = nullptr;  // the dialog
  NavUserAction userAction = kNavUserActionNone;
};

using NavEventProcPtr = void (*)(NavEventCallbackMessage message, NavCBRec* parameters, void* callBackUD);

// The status of a call on a dialog that does not exist (disposed of) or is in the wrong state.
constexpr OSStatus kNavInvalidDialogErr = paramErr;

OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* options);
// A save dialog for a file of that type and creator (the names of this system carry the
// type in their extension: the codes are kept for the panel to show).
OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* options, OSType fileType, OSType fileCreator,
                                NavEventProcPtr eventProc, void* callBackUD, NavDialogRef* outDialog);
// Shows the dialog through the installed panels. When it returns noErr an
// application-modal dialog has ended (its procedure heard the action and the end); a
// window-modal one may end later. Any other status: the dialog was not shown, its procedure
// heard nothing, and its owner disposes of it.
OSStatus NavDialogRun(NavDialogRef dialog);
// For the panel: ends a running dialog with the user's action and, for a confirmed save,
// the chosen file's full path. The event procedure hears the action, then the end. A dialog
// ends once: kNavInvalidDialogErr for one that is not running.
OSStatus NavDialogEnd(NavDialogRef dialog, NavUserAction action, const std::string& chosenPath);
// Releases the dialog; inside its own event procedure the release waits until the
// procedure has returned.
void NavDialogDispose(NavDialogRef dialog);
const NavDialogCreationOptions* NavDialogGetCreationOptions(NavDialogRef dialog);  // null for no dialog
NavUserAction NavDialogGetUserAction(NavDialogRef dialog);
// The reply of a confirmed save; userCanceledErr (reply not valid) for any other action,
// kNavInvalidDialogErr for no dialog.
OSStatus NavDialogGetReply(NavDialogRef dialog, NavReplyRecord* reply);
// Empties the reply; harmless on one already disposed of.
OSStatus NavDisposeReply(NavReplyRecord* reply);
// Finishes a save the caller has written. Files here need no translation: noErr for a valid
// reply, paramErr otherwise.
OSStatus NavCompleteSave(NavReplyRecord* reply, UInt32 howToTranslate);
