#include "ui/alerts/UModalDialogs.h"

#include <string>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "framework/LDialogBox.h"
#include "framework/LPushButton.h"
#include "framework/StDialogHandler.h"
#include "platform/LException.h"
#include "render/TTexturePane.h"
#include "render/UDesktop.h"
#include "ui/alerts/UModalDialogsButtons.h"

namespace {

UModalDialogs::ShownProc gShownProc = nullptr;

constexpr MessageT kOtherButton = 902;
constexpr char kRenderMachineChar = 's';  // the render machine's edition letter
constexpr SInt16 kAlertIconItem = 86;  // of string list 10174: the two-button dialog's icon

LPane* RequirePane(LView* view, PaneIDT id) {
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) Throw_(err_NilPointer);
  return pane;
}

}  // namespace

namespace UModalDialogs {

void SetShownProc(ShownProc proc) { gShownProc = proc; }

void NotifyShown(LWindow* dialog) {
  if (gShownProc != nullptr) gShownProc(dialog);
}

SInt32 AskUser(SInt16 alertType, SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1,
               SInt16 button2, SInt16 button3, LWindow*) {
  TProduct* product = TProduct::GetProduct(false);
  // Only the render machine itself has nobody at its screen to answer; the edition built on
  // it for a desk ('m') is asked like every other.
  if (product != nullptr && product->GetProductChar() == kRenderMachineChar) return kAnswerOK;
  LTimerSuspender suspender;

  LStr255 message(text), more(explanation);
  if (product != nullptr) {
    product->ReplaceStandardArguments(message);
    product->ReplaceStandardArguments(more);
  }

  StDialogHandler handler(kStandardAlertLayout, LCommander::GetTarget());
  LWindow* dialog = handler.GetDialog();
  alertbuttons::FillStandardAlert(dialog, alertType, message, more, list, button1, button2, button3, true);

  UDesktop::Deactivate();
  dialog->Show();
  dialog->Select();
  LCommander::SwitchTarget(dialog);  // its keys: Return, Escape
  NotifyShown(dialog);
  MessageT hit = msg_Nothing;
  while (hit != msg_OK && hit != msg_Cancel && hit != kOtherButton) hit = handler.DoDialog();
  UDesktop::Activate();
  if (hit == msg_OK) return kAnswerOK;
  if (hit == kOtherButton) return kAnswerOther;
  return kAnswerCancel;
}

bool AskUser2ButtonDialog(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1,
                          SInt16 button2) {
  StDialogHandler handler(kTwoButtonDialogLayout, LCommander::GetTarget());
  LWindow* dialog = handler.GetDialog();
  RequirePane(dialog, msg_OK)->SetDescriptor(LStr255(list, button1));
  RequirePane(dialog, msg_Cancel)->SetDescriptor(LStr255(list, button2));
  // The alert icon: the interface picture that string list 10174 names, scaled into 'appi'.
  if (auto* icon = dynamic_cast<TTexturePane*>(RequirePane(dialog, 'appi'))) {
    icon->fPictureName = LStr255(TUITexture::kInterfaceStrings, kAlertIconItem);
    icon->fStretch = true;
  }
  RequirePane(dialog, 'Titl')->SetDescriptor(text);
  RequirePane(dialog, 'Expl')->SetDescriptor(explanation);
  dialog->Show();
  dialog->Select();
  LCommander::SwitchTarget(dialog);  // its keys: Return, Escape
  NotifyShown(dialog);
  MessageT hit = msg_Nothing;
  while (hit != msg_OK && hit != msg_Cancel) hit = handler.DoDialog();
  return hit == msg_OK;
}

namespace {

// The foundation's contract: 'ok  ' for a standard first button, else the pressed button's
// item. A standard cancel or other button has no item: its own code answers.
SInt32 AskForFoundation(SInt16 kind, SInt16 list, const LStr255& message, const LStr255& explanation,
                        SInt16 button1, SInt16 button2, SInt16 button3, LWindow* parent) {
  const SInt32 answer = AskUser(kind, list, message, explanation, button1, button2, button3, parent);
  auto itemOr = [](SInt16 button, SInt32 code) { return button == kDefaultText ? code : SInt32(button); };
  if (answer == kAnswerOK) return itemOr(button1, UAskUser::kStandardButtonAnswer);
  if (answer == kAnswerOther) return itemOr(button3, kAnswerOther);
  return itemOr(button2, kAnswerCancel);
}

}  // namespace

void InstallAsFoundationAlert() { UAskUser::SetAskUserProc(&AskForFoundation); }

}  // namespace UModalDialogs
