// The standard alert as a sheet: a dialog shown over the top of its window, whose buttons
// close it and send 'ok  ', 'not!' or 'othr' to the window's sheet handler.

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/files/TCompletionObject.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TProduct.h"
#include "framework/LDialogBox.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "platform/LException.h"
#include "ui/alerts/TAlertCompletion.h"
#include "ui/alerts/UModalDialogs.h"
#include "ui/alerts/UModalDialogsButtons.h"

namespace {

// The sheet's super-commander: turns its buttons into the window's sheet commands and takes
// the sheet away. It deletes itself (and the sheet with it) when the loop is next idle, once
// the answer has been handled: an answer may run a loop of its own (the save panel that
// Save opens), and the panel's dialog is a sub-commander of whatever had the keys, the
// sheet's chain among them.
class StandardSheet : public LCommander, public LPeriodical {
 public:
  // formerLatent: the window's sub-commander that had its keys before the question.
  StandardSheet(LWindow* window, LCommander* formerLatent)
      : LCommander(window), fWindow(window), fFormerLatent(formerLatent) {}
  ~StandardSheet() override {
    if (fGone != nullptr) *fGone = true;
  }

  LDialogBox* fSheet = nullptr;

  bool ObeyCommand(CommandT command, void* ioParam) override {
    SInt32 answer = 0;
    if (command == msg_OK) answer = UModalDialogs::kAnswerOK;
    if (command == msg_Cancel) answer = UModalDialogs::kAnswerCancel;
    if (command == 902) answer = UModalDialogs::kAnswerOther;
    if (answer == 0) return LCommander::ObeyCommand(command, ioParam);
    if (fClosed) return true;
    fClosed = true;
    fSheet->Hide();
    fSheet->SetSheetParent(nullptr);
    fWindow->Select();
    // The answer may close the window, and this sheet goes with it: nothing of it is touched
    // after that.
    bool gone = false;
    fGone = &gone;
    try {
      fWindow->HandleHICommand(answer);
    } catch (...) {
      if (!gone) ForgetAnswer();
      throw;
    }
    if (!gone) ForgetAnswer();
    return true;
  }

  // Once gone, the commander that had the window's keys before the question (the sky view,
  // a text field) has them again, as long as it is still the window's and the window itself
  // holds the keys: the sheet's own chain went with it.
  void SpendTime(const EventRecord&) override {
    LWindow* window = fWindow;
    LCommander* former = fFormerLatent;
    delete this;
    if (former == nullptr || LCommander::GetTarget() != window) return;
    const std::vector<LCommander*>& subs = window->GetSubCommanders();
    if (std::find(subs.begin(), subs.end(), former) == subs.end()) return;
    window->SetLatentSub(former);
    window->RestoreTarget();
  }

  // Keys the sheet does not take itself (its default and cancel keys) are offered to the
  // question's completion, which may answer them with a button.
  bool HandleKeyPress(const EventRecord& event) override {
    if (!fClosed) {
      if (auto* completion = dynamic_cast<TAlertCompletion*>(fWindow->GetSheetHandler());
          completion != nullptr && completion->HandleSheetKey(event))
        return true;
    }
    return LCommander::HandleKeyPress(event);
  }

 private:
  // The answer handled, the sheet goes at the next idle time.
  void ForgetAnswer() {
    fGone = nullptr;
    StartIdling();
  }

  LWindow* fWindow;
  LCommander* fFormerLatent;  // compared with the window's sub-commanders only
  bool fClosed = false;
  bool* fGone = nullptr;  // set while an answer is handled: raised when this sheet is deleted
};

// A completion object of the foundation (a question asked by a lower layer) as the sheet's
// completion: the answer and the keys go to it; it deletes itself on an answer it handles.
class ForeignCompletion : public TAlertCompletion {
 public:
  ForeignCompletion(LWindow* window, TCompletionObject* completion)
      : TAlertCompletion(window), fWindow(window), fCompletion(completion) {}
  // A question never answered (its window closed with the sheet up) goes with the sheet.
  ~ForeignCompletion() override { delete fCompletion; }

  bool ObeyCommand(CommandT command, void* ioParam) override {
    if (command != UModalDialogs::kAnswerOK && command != UModalDialogs::kAnswerCancel &&
        command != UModalDialogs::kAnswerOther)
      return TAlertCompletion::ObeyCommand(command, ioParam);
    if (fWindow->GetSheetHandler() == this) fWindow->SetSheetHandler(nullptr);
    if (fAnswered != nullptr) *fAnswered = true;
    TCompletionObject* completion = fCompletion;
    fCompletion = nullptr;  // handed the answer: it deletes itself
    delete this;
    completion->ObeyCommand(command, nullptr);
    return true;
  }
  bool HandleSheetKey(const EventRecord& event) override { return fCompletion->HandleKeyPress(event); }

  // Set while the sheet is being shown: an answer given before the sheet is up (a scripted
  // one) deletes this handler, and the completion may go with it.
  bool* fAnswered = nullptr;

 private:
  LWindow* fWindow;
  TCompletionObject* fCompletion;
};

void AskForeignSheet(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1, SInt16 button2,
                     SInt16 button3, TCompletionObject* completion, LWindow* window) {
  if (completion == nullptr) {
    UModalDialogs::AskUserSheet(list, text, explanation, button1, button2, button3, nullptr, window);
    return;
  }
  auto* handler = new ForeignCompletion(window, completion);
  bool answered = false;
  handler->fAnswered = &answered;
  try {
    UModalDialogs::AskUserSheet(list, text, explanation, button1, button2, button3, handler, window);
  } catch (...) {
    if (answered) throw;
    if (window != nullptr && window->GetSheetHandler() == handler) window->SetSheetHandler(nullptr);
    delete handler;
    throw;
  }
  // Answered already: the handler is gone and the completion has done its work.
  if (answered) return;
  handler->fAnswered = nullptr;
  completion->SetDialogRef(handler->GetSheetDialog());
}

void PressForeignSheetButton(void* sheet, SInt32 answer) {
  auto* dialog = dynamic_cast<LDialogBox*>(static_cast<LCommander*>(sheet));
  if (dialog == nullptr) return;
  PaneIDT button = 0;
  if (answer == UModalDialogs::kAnswerOK) button = 900;
  if (answer == UModalDialogs::kAnswerCancel) button = 901;
  if (answer == UModalDialogs::kAnswerOther) button = 902;
  if (auto* control = dynamic_cast<LControl*>(dialog->FindPaneByID(button)); control != nullptr && control->IsEnabled())
    control->SimulateHotSpotClick(1);
}

}  // namespace

namespace UModalDialogs {

void InstallAsFoundationSheet() { UAskUser::SetAskUserSheetProcs(&AskForeignSheet, &PressForeignSheetButton); }

void AskUserSheet(SInt16 list, const LStr255& text, const LStr255& explanation, SInt16 button1, SInt16 button2,
                  SInt16 button3, TAlertCompletion* completion, LWindow* window) {
  if (window == nullptr) Throw_(err_NilPointer);
  LStr255 message(text), more(explanation);
  TProduct* product = TProduct::GetProduct(true);
  product->ReplaceStandardArguments(message);
  product->ReplaceStandardArguments(more);

  window->Select();
  LCommander* formerLatent = window->GetLatentSub();
  if (completion != nullptr) {
    completion->MakeTimerSuspender();
    LCommander::SwitchTarget(completion);
    window->SetSheetHandler(completion);
  }

  auto sheetOwner = std::make_unique<StandardSheet>(window, formerLatent);
  auto* sheet = dynamic_cast<LDialogBox*>(UReanimator::CreateWindow(kStandardAlertLayout, sheetOwner.get()));
  if (sheet == nullptr) Throw_(err_NilPointer);
  sheetOwner->fSheet = sheet;
  // The item texts stand as they are on a sheet: no "&" is removed.
  alertbuttons::FillStandardAlert(sheet, 2, message, more, list, button1, button2, button3, false);
  if (auto* other = dynamic_cast<LControl*>(sheet->FindPaneByID(902)); other != nullptr) other->AddListener(sheet);
  if (completion != nullptr) completion->SetSheetDialog(sheet);
  sheet->SetSheetParent(window);
  sheet->Show();
  sheet->Select();  // the sheet takes the keys, as a sheet of the window system does
  LCommander::SwitchTarget(sheet);
  sheetOwner.release();
  NotifyShown(sheet);
}

}  // namespace UModalDialogs
