#pragma once
// The settings dialog of a layer's option sets: a dialog box built from a layout (class
// 'OpDB') that keeps the situation it edits and the state of the option sets from before it
// opened, as an option-set list of stream version 33, so that the changes made in it can be
// undone or cancelled as one.
//
// The option sets bind themselves to its controls when they open it (ShowSettingsDialog);
// the dialog answers OK and Cancel.

#include <memory>

#include "framework/LDialogBox.h"

class LStream;
class TSituation;

constexpr OSType kOptionsDialogClassID = 'OpDB';

class TOptionsDialog : public LDialogBox {
 public:
  // From the layout: no situation, no saved state.
  explicit TOptionsDialog(LStream* stream);
  ~TOptionsDialog() override;

  // The dialog of the layout, for the situation or, without one, the default option sets:
  // the present settings go into the option manager's scrap and are kept as the saved
  // state; the dialog listens to the controls the layout links. Null (with any window the
  // layout made deleted) when the layout makes no options dialog or cannot be read.
  static TOptionsDialog* CreateOptionsDialog(SInt16 dialogID, TSituation* situation, SInt32 optionsID);

  TSituation* GetSituation() const { return fSituation; }

  // The option sets' controls change the sets at once. OK (900) keeps the changes and closes;
  // Cancel (901) puts the situation's option sets back as they were when the dialog opened,
  // then closes. Other messages go up the chain of command.
  void ListenToMessage(const TMessage* message) override;
  // The option sets as they were when the dialog opened (rewound); null before that.
  LStream* GetSavedState() const { return fSavedState.get(); }

 private:
  TSituation* fSituation = nullptr;  // not owned
  SInt32 fPrimaryOptions = 0;         // the set the dialog was opened for
  std::unique_ptr<LStream> fSavedState;
};
