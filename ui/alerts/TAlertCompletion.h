#pragma once
// TAlertCompletion: a commander that stands for a question asked in a sheet, whose answer
// comes later. AskUserSheet makes it the target and the window's sheet handler and gives it
// a timer suspender; the sheet's button then arrives as the command 'ok  ', 'not!' or 'othr'
// in ObeyCommand. Each question derives its own class: on 'ok  ' it clears the window's
// sheet handler and does what was asked, on 'not!' it clears the handler, on 'othr' it does
// the third choice; after any of these it deletes itself, which lets the periodicals run.

#include <memory>

#include "render/LCommander.h"

class LTimerSuspender;

class TAlertCompletion : public LCommander {
 public:
  explicit TAlertCompletion(LCommander* superCommander);
  ~TAlertCompletion() override;  // ends the timer suspension

  // The sheet that this object answers (set when the sheet is made; null before).
  void SetSheetDialog(LCommander* sheet) { fSheetDialog = sheet; }
  LCommander* GetSheetDialog() const { return fSheetDialog; }

  bool HasTimerSuspender() const { return fTimerSuspender != nullptr; }
  void MakeTimerSuspender();

  // A key pressed while the sheet is up, before the sheet's own keys; true when handled.
  // The base handles none.
  virtual bool HandleSheetKey(const EventRecord& event);

 private:
  LCommander* fSheetDialog = nullptr;
  std::unique_ptr<LTimerSuspender> fTimerSuspender;
};
