#pragma once
// TFileDialog: asks the user for a file or a folder through the platform's panels
// (MacFileDialog), starting in a default folder that the caller may set. A short-lived
// local: set up, one panel run, discarded.
//
// Periodical tasks are suspended while a modal panel is up, so that no timer work runs
// under it; the media panel leaves them running.
//
// The save sheet of a document (ShowSaveDialog) runs through navigation services: its
// completion object hears the user's action, then kDialogEnded once, after which the
// dialog and its callback record are gone.

#include "foundation/files/LFile.h"
#include "foundation/files/NavigationServices.h"
#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class LWindow;
class TNavCompletionObject;

class TFileDialog {
 public:
  // A recorded type's own filter: whether a panel would list the file. The panels of this
  // system list every file whatever is recorded.
  using FileFilter = bool (*)(const LFile& file);

  TFileDialog();  // no default folder (empty path), no instructions, no type

  // When the folder exists: records it and clears the recorded type. Returns whether it
  // exists; a missing folder changes nothing.
  bool SetDefaultDirectory(LFile& folder);
  // Records the instructions shown with the panels (at most 255 bytes); empty clears them.
  void SetDialogInstructions(const LStr255& instructions);
  // Records the type; 'xDOC' (documents), 'x3DS' (3DS models) and 'TEXT' (text) also record
  // a filter of their own.
  void SetTypeToFilter(unsigned long type);

  // The panels, from the default folder (else the home folder); true when the user chose.
  bool GetFileToOpen(LFile& outFile, LStr255& outName);
  // Clears the file's path first; the periodicals keep running.
  bool GetMediaFileToOpen(LFile& outFile, unsigned char movies, unsigned char images, unsigned char sounds,
                          LStr255& outName);
  // Sets *outType to 0 when given.
  bool GetFileToSave(LFile& outFile, LStr255& outName, const LStr255& defaultName, long* outType);
  bool ChooseFolder(LFile& outFolder);
  // The status of the last panel: noErr when the user chose, userCanceledErr when the user
  // cancelled, else why it failed (MacFileDialog.h).
  OSStatus GetLastError() const { return fLastError; }

  // The save dialog of a document: a sheet on the window (application-modal without one),
  // proposing defaultName, with the action button's label and a message when given. The
  // completion object hears the user's action (cancel 1, save as 3) and then kDialogEnded.
  // Returns the platform's status, 0 for success. A dialog that cannot be shown ends at once
  // as a cancelled one (the completion hears cancel, then kDialogEnded), so that the
  // completion can detach itself from the window and be released.
  static OSStatus ShowSaveDialog(TNavCompletionObject* completion, LWindow* window, const LStr255& defaultName,
                                 LStr255* actionButtonLabel, LStr255* message);
  // The save dialogs shown and not yet ended (their callback records alive).
  static UInt32 CountRunningSaveDialogs();

  bool UsesDefaultDirectory() const { return fUseDefaultDirectory != 0; }
  const LFile& GetDefaultDirectory() const { return fDefaultDirectory; }
  const LStr255& GetDialogInstructions() const { return fInstructions; }
  bool HasTypeFilter() const { return fHasTypeFilter; }
  OSType GetTypeFilter() const { return fTypeFilter; }
  FileFilter GetFileFilter() const { return fFileFilter; }

 private:
  const LStr255* Instructions() const { return fInstructions.Length() > 0 ? &fInstructions : nullptr; }

  UInt8 fUseDefaultDirectory = false;
  LFile fDefaultDirectory;
  LStr255 fInstructions;
  OSType fTypeFilter = 0;
  bool fHasTypeFilter = false;
  FileFilter fFileFilter = nullptr;
  OSStatus fLastError = noErr;
};

// The event procedure of the save sheet: the user action (kNavCBUserAction) goes to the
// completion object as a command; the end (kNavCBTerminate) disposes of the dialog, sends
// the completion kDialogEnded and releases the callback record. Other messages are ignored.
void NavServicesEventProc(NavEventCallbackMessage message, NavCBRec* parameters, void* callbackRecord);
