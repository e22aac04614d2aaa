#pragma once
// StDialogHandler: runs a modal dialog made from a layout, for as long as it exists (it
// deletes the dialog with itself). It is the dialog's super-commander and listens to every
// control the layout links; DoDialog runs the event loop once and answers the message of the
// control used since the last call (msg_OK 900, msg_Cancel 901, or the control's own), or
// msg_Nothing.
//
//   StDialogHandler handler(kAskLayout, LCommander::GetTarget());
//   MessageT hit;
//   while ((hit = handler.DoDialog()) != msg_OK && hit != msg_Cancel) {}

#include "foundation/system/LListener.h"
#include "render/LAttachment.h"
#include "render/LCommander.h"
#include "render/LPane.h"

class LWindow;

class StDialogHandler : public LCommander, public LListener {
 public:
  // Throws as UReanimator::CreateWindow does; LException('nilP') when the layout makes no
  // window.
  StDialogHandler(ResIDT dialogID, LCommander* superCommander);
  ~StDialogHandler() override;

  LWindow* GetDialog() const { return fDialog; }
  // Whether a modal dialog is up: the commanders behind it (a document whose dialog it is,
  // or one a stack frame of the dialog's loop still uses) must outlive it.
  static bool AnyDialogIsUp() { return sLiveHandlers > 0; }
  // Runs what is due (at most maxWaitSeconds waiting for an event), then answers and forgets
  // the message of the last control used.
  MessageT DoDialog(double maxWaitSeconds = 0.05);

  void ListenToMessage(const TMessage* message) override;
  // OK and Cancel end the dialog. Nothing goes past the dialog to the commanders behind it:
  // while it is up their commands are disabled (a menu key, however often it comes, opens
  // nothing more) and their keys do nothing.
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  LWindow* fDialog = nullptr;
  MessageT fMessage = msg_Nothing;

 private:
  static bool QuitUnderWay();
  bool fOpenedWhileQuitting = false;
  static int sLiveHandlers;
};
