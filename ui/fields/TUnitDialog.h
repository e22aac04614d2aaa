#pragma once
// The base of the dialogs in which the user adds entries to a list of values with units (the
// time steps, the fields of view) and removes them: an add button ('AddN') that the subclass
// answers, a remove button ('Remo') that starts disabled, and a place on the screen that the
// application remembers when the dialog is closed with OK or Cancel.

#include "framework/LDialogBox.h"

class TUnitDialog : public LDialogBox {
 public:
  static constexpr PaneIDT kAddButton = 'AddN';
  static constexpr PaneIDT kRemoveButton = 'Remo';

  // The dialog box's own record, nothing more.
  explicit TUnitDialog(LStream* stream);
  ~TUnitDialog() override;

  void ListenToMessage(const TMessage* message) override;
  // Adds an entry to the list; the subclass's.
  virtual void AddButtonHit() = 0;

 protected:
  void FinishCreateSelf() override;
};
