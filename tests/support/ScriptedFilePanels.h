#pragma once
// ScriptedFilePanels: the file panels and document questions with answers queued by the
// test, standing in for the user interface's drawn panels. Installed for its lifetime.
//
// Every request is recorded with the periodical-suspension count at the time it ran.
// Window-modal save dialogs are held until the test answers them (AnswerSheet); others
// are answered at once from the queue. An empty queue answers cancelled.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "foundation/files/NavigationServices.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/system/LTimerTask.h"

class ScriptedFilePanels : public TFilePanelServices {
 public:
  struct SeenPanel {
    PanelRequest request;
    SInt32 suspendCount;
  };
  struct SeenSaveDialog {
    NavDialogCreationOptions options;
    SInt32 suspendCount;
  };
  struct SeenQuestion {
    std::string documentName;
    std::string applicationName;
    bool quitting;
  };

  // The panels installed before (the program's own, once a process) are put back after.
  ScriptedFilePanels() : fPrevious(&Get()) { Install(this); }
  ~ScriptedFilePanels() override { Install(fPrevious); }
  ScriptedFilePanels(const ScriptedFilePanels&) = delete;
  ScriptedFilePanels& operator=(const ScriptedFilePanels&) = delete;

  // ---- answers
  void QueueChoice(const std::string& path) { fAnswers.push_back(PanelAnswer{noErr, true, {path}}); }
  void QueueChoices(std::vector<std::string> paths) { fAnswers.push_back(PanelAnswer{noErr, true, std::move(paths)}); }
  void QueueCancel() { fAnswers.push_back(PanelAnswer{noErr, false, {}}); }
  void QueueFailure(OSStatus status) { fAnswers.push_back(PanelAnswer{status, false, {}}); }
  void QueueQuestionAnswer(OSStatus status, NavUserAction answer) { fQuestionAnswers.push_back({status, answer}); }

  // The status with which save dialogs refuse to show (noErr: they show).
  OSStatus fSaveDialogStatus = noErr;
  // Application-modal save dialogs are left unanswered (a panel that breaks its contract).
  bool fLeaveModalUnanswered = false;

  // Ends the oldest held sheet; kNavInvalidDialogErr when none is held.
  OSStatus AnswerSheet(NavUserAction action, const std::string& chosenPath) {
    if (fHeldSheets.empty()) return kNavInvalidDialogErr;
    NavDialogRef dialog = fHeldSheets.front();
    fHeldSheets.pop_front();
    return NavDialogEnd(dialog, action, chosenPath);
  }
  // Ends a given dialog again (to check that a dialog ends once).
  static OSStatus AnswerAgain(NavDialogRef dialog) { return NavDialogEnd(dialog, kNavUserActionSaveAs, "/x"); }

  std::size_t HeldSheets() const { return fHeldSheets.size(); }
  NavDialogRef HeldSheet() const { return fHeldSheets.empty() ? nullptr : fHeldSheets.front(); }

  // ---- what was asked
  std::vector<SeenPanel> fPanels;
  std::vector<SeenSaveDialog> fSaveDialogs;
  std::vector<SeenQuestion> fQuestions;
  std::vector<std::pair<LWindow*, TCompletionObject*>> fSheetHandlers;

  // ---- TFilePanelServices
  PanelAnswer RunModalPanel(const PanelRequest& request) override {
    fPanels.push_back({request, LTimerTask::GetSuspendCount()});
    if (fAnswers.empty()) return PanelAnswer{noErr, false, {}};
    PanelAnswer answer = fAnswers.front();
    fAnswers.pop_front();
    return answer;
  }

  OSStatus ShowSaveDialog(NavDialogRef dialog) override {
    const NavDialogCreationOptions* options = NavDialogGetCreationOptions(dialog);
    if (options == nullptr) return kNavInvalidDialogErr;
    fSaveDialogs.push_back({*options, LTimerTask::GetSuspendCount()});
    if (fSaveDialogStatus != noErr) return fSaveDialogStatus;
    if (options->modality == kNavWindowModal) {
      fHeldSheets.push_back(dialog);
      return noErr;
    }
    if (fLeaveModalUnanswered) return noErr;
    return TFilePanelServices::ShowSaveDialog(dialog);
  }

  void SetSheetHandler(LWindow* window, TCompletionObject* handler) override {
    fSheetHandlers.emplace_back(window, handler);
  }

  OSStatus AskSaveChanges(const std::string& documentName, const std::string& applicationName, bool quitting,
                          NavUserAction& answer) override {
    fQuestions.push_back({documentName, applicationName, quitting});
    return NextQuestionAnswer(answer);
  }

  OSStatus AskConfirmRevert(const std::string& documentName, NavUserAction& answer) override {
    fQuestions.push_back({documentName, std::string(), false});
    return NextQuestionAnswer(answer);
  }

 private:
  OSStatus NextQuestionAnswer(NavUserAction& answer) {
    if (fQuestionAnswers.empty()) {
      answer = kNavUserActionCancel;
      return noErr;
    }
    const auto [status, given] = fQuestionAnswers.front();
    fQuestionAnswers.pop_front();
    answer = given;
    return status;
  }

  std::deque<PanelAnswer> fAnswers;
  std::deque<std::pair<OSStatus, NavUserAction>> fQuestionAnswers;
  std::deque<NavDialogRef> fHeldSheets;
  TFilePanelServices* fPrevious;
};
