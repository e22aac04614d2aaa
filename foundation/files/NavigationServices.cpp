/*
 * Takes a save dialog through its life: created, run through the file panel service, ended with an
 * action and a path, then asked for a reply. A process-wide list of live dialogs decides whether a
 * handle is valid, and calls on an unlisted one give an error or a neutral value. NavDialogEnd
 * stores the outcome and then calls the owner's event procedure, which may read the reply or
 * dispose of the dialog from inside that call. A busy count delays the deletion until the calls
 * under way have returned.
 */
#include "foundation/files/NavigationServices.h"

#include <sys/stat.h>

#include <algorithm>

#include "foundation/files/TFilePanelServices.h"
#include "platform/Folders.h"

struct NavDialog {
  enum State : UInt8 { kCreated, kRunning, kEnded };

  NavDialogCreationOptions options;
  OSType fileType = 0;
  OSType fileCreator = 0;
  NavEventProcPtr eventProc = nullptr;
  void* callBackUD = nullptr;
  // Moves from kCreated to kRunning to kEnded; a failed run goes back to kCreated and may be tried
  // again, while kEnded is final.
  State state = kCreated;
  NavUserAction action = kNavUserActionNone;
  std::string chosenPath;
  int busy = 0;           // calls under way that use the dialog after calling out
  bool disposed = false;  // released while busy: deleted when the last call returns
};

namespace {

std::vector<NavDialog*>& LiveDialogs() {
  static std::vector<NavDialog*> dialogs;
  return dialogs;
}

bool IsLive(NavDialogRef dialog) {
  // Compares addresses only, so an unlisted handle is rejected without its memory being read.
  const auto& live = LiveDialogs();
  return dialog != nullptr && std::find(live.begin(), live.end(), dialog) != live.end();
}

// Keeps a dialog in memory while a call that reaches out (to the panel, to the event
// procedure) is under way, and deletes it afterwards when it was disposed of meanwhile.
class BusyDialog {
 public:
  explicit BusyDialog(NavDialog* dialog) : fDialog(dialog) { ++fDialog->busy; }
  // Guards nest: if the owner disposes of the dialog while NavDialogEnd runs inside NavDialogRun,
  // busy is 2, drops to 1 when the first returns, and the second deletes at 0.
  ~BusyDialog() {
    if (--fDialog->busy == 0 && fDialog->disposed) delete fDialog;
  }
  BusyDialog(const BusyDialog&) = delete;
  BusyDialog& operator=(const BusyDialog&) = delete;

 private:
  NavDialog* fDialog;
};

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

OSStatus NavGetDefaultDialogCreationOptions(NavDialogCreationOptions* options) {
  if (options == nullptr) return paramErr;
  *options = NavDialogCreationOptions{};
  options->startFolder = GetHomeFolderPath();
  return noErr;
}

OSStatus NavCreatePutFileDialog(const NavDialogCreationOptions* options, OSType fileType, OSType fileCreator,
                                NavEventProcPtr eventProc, void* callBackUD, NavDialogRef* outDialog) {
  if (outDialog == nullptr) return paramErr;
  *outDialog = nullptr;
  if (options == nullptr || eventProc == nullptr) return paramErr;
  auto* dialog = new NavDialog;
  dialog->options = *options;
  dialog->fileType = fileType;
  dialog->fileCreator = fileCreator;
  dialog->eventProc = eventProc;
  dialog->callBackUD = callBackUD;
  LiveDialogs().push_back(dialog);
  *outDialog = dialog;
  return noErr;
}

OSStatus NavDialogRun(NavDialogRef dialog) {
  if (!IsLive(dialog) || dialog->state != NavDialog::kCreated) return kNavInvalidDialogErr;
  BusyDialog busy(dialog);
  dialog->state = NavDialog::kRunning;
  OSStatus status = noErr;
  try {
    status = TFilePanelServices::Get().ShowSaveDialog(dialog);
  } catch (...) {
    // A dialog that had already ended before the exception stays ended, since its owner may have
    // been told.
    if (dialog->state == NavDialog::kRunning) dialog->state = NavDialog::kCreated;
    throw;
  }
  // An answer already delivered outweighs whatever status the panel returned.
  if (dialog->state == NavDialog::kEnded) return noErr;
  if (status != noErr) {
    dialog->state = NavDialog::kCreated;
    return status;
  }
  // An application-modal dialog is over when the panel returns: one the panel left
  // unanswered ends as cancelled, so that its owner always hears the end.
  if (dialog->options.modality == kNavApplicationModal) NavDialogEnd(dialog, kNavUserActionCancel, std::string());
  // With other modalities the dialog may still be running here, and a later NavDialogEnd finishes
  // it.
  return noErr;
}

OSStatus NavDialogEnd(NavDialogRef dialog, NavUserAction action, const std::string& chosenPath) {
  if (!IsLive(dialog) || dialog->state != NavDialog::kRunning) return kNavInvalidDialogErr;
  BusyDialog busy(dialog);
  // Set before the callbacks, so a nested NavDialogEnd is refused and the owner hears one end
  // only.
  dialog->state = NavDialog::kEnded;
  dialog->action = action;
  dialog->chosenPath = chosenPath;
  NavCBRec parameters;
  parameters.context = dialog;
  parameters.userAction = action;
  dialog->eventProc(kNavCBUserAction, &parameters, dialog->callBackUD);
  parameters.userAction = kNavUserActionNone;
  // Sent even if the first call disposed of the dialog; the guard keeps callBackUD readable.
  dialog->eventProc(kNavCBTerminate, &parameters, dialog->callBackUD);
  return noErr;
}

void NavDialogDispose(NavDialogRef dialog) {
  auto& live = LiveDialogs();
  const auto it = std::find(live.begin(), live.end(), dialog);
  if (it == live.end()) return;
  live.erase(it);
  if (dialog->busy > 0) {
    dialog->disposed = true;
  } else {
    delete dialog;
  }
}

const NavDialogCreationOptions* NavDialogGetCreationOptions(NavDialogRef dialog) {
  return IsLive(dialog) ? &dialog->options : nullptr;
}

NavUserAction NavDialogGetUserAction(NavDialogRef dialog) {
  return IsLive(dialog) ? dialog->action : kNavUserActionNone;
}

OSStatus NavDialogGetReply(NavDialogRef dialog, NavReplyRecord* reply) {
  if (reply == nullptr) return paramErr;
  *reply = NavReplyRecord{};
  if (!IsLive(dialog)) return kNavInvalidDialogErr;
  const std::string& path = dialog->chosenPath;
  const std::size_t slash = path.find_last_of('/');
  // "/docs/a.txt" has its last slash at 5 and gives "/docs" and "a.txt"; "/docs/" is refused
  // because no name follows the slash.
  if (dialog->action != kNavUserActionSaveAs || path.empty() || path.front() != '/' || slash + 1 >= path.size()) {
    return userCanceledErr;
  }
  reply->validRecord = true;
  reply->selection.push_back(slash == 0 ? std::string("/") : path.substr(0, slash));
  reply->saveFileName = path.substr(slash + 1);
  // Looked up when the reply is requested; an existing folder at the path doesn't count.
  reply->replacing = IsFile(path);
  return noErr;
}

OSStatus NavDisposeReply(NavReplyRecord* reply) {
  if (reply == nullptr) return paramErr;
  *reply = NavReplyRecord{};
  return noErr;
}

OSStatus NavCompleteSave(NavReplyRecord* reply, UInt32) {
  return reply != nullptr && reply->validRecord ? noErr : paramErr;
}
