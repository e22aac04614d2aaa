#include "framework/StDialogHandler.h"

#include "foundation/system/LPeriodical.h"
#include "foundation/system/TMessage.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "render/LWindow.h"

int StDialogHandler::sLiveHandlers = 0;

StDialogHandler::StDialogHandler(ResIDT dialogID, LCommander* superCommander) : LCommander(superCommander) {
  fDialog = UReanimator::CreateWindow(dialogID, this);
  if (fDialog == nullptr) Throw_(err_NilPointer);
  UReanimator::LinkListenerToControls(this, fDialog, dialogID);
  fDialog->Select();
  ++sLiveHandlers;
  fOpenedWhileQuitting = QuitUnderWay();
}

bool StDialogHandler::QuitUnderWay() {
  const LCarbonApp* application = LCarbonApp::GetApplication();
  return application != nullptr && application->IsQuitting();
}

StDialogHandler::~StDialogHandler() {
  --sLiveHandlers;
  // The dialog is a sub-commander; deleting it here lets the target go back up first.
  delete fDialog;
  fDialog = nullptr;
}

MessageT StDialogHandler::DoDialog(double maxWaitSeconds) {
  RunEventLoopOnce(maxWaitSeconds);
  EventRecord nullEventRecord;
  LPeriodical::DevoteTimeToRepeaters(nullEventRecord);
  if (fDialog != nullptr) fDialog->UpdatePort();
  MessageT message = fMessage;
  fMessage = msg_Nothing;
  // A quit that began while the dialog was up (the desktop's, a signal's) answers Cancel, so
  // that the quit can close the windows behind it; the quit's own questions are answered.
  if (message == msg_Nothing && !fOpenedWhileQuitting && QuitUnderWay()) message = msg_Cancel;
  return message;
}

void StDialogHandler::ListenToMessage(const TMessage* message) {
  if (message != nullptr && message->GetMessage() != msg_BroadcasterDied) fMessage = message->GetMessage();
}

bool StDialogHandler::ObeyCommand(CommandT command, void*) {
  if (command == msg_OK || command == msg_Cancel) {
    fMessage = command;
    return true;
  }
  return false;
}

void StDialogHandler::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean&, UInt16&, StringPtr) {
  outEnabled = command == msg_OK || command == msg_Cancel;
}

bool StDialogHandler::HandleKeyPress(const EventRecord&) { return false; }
