#pragma once
// TGotoDialog: the go-to dialog ('Goto', layout 3063). The user types a sky position in one
// of several coordinate systems, chosen with the 'Goto' control, and OK turns the active sky
// view there as one undoable change. When it opens, the fields show where the view looks.
// 'PanF' is the pan-to-object preference (animate the turn), Command-P clicks it; 'Anti'
// turns the fields into the opposite point; OK and Cancel broadcast 900 and 901.

#include "framework/LDialogBox.h"

class LCommander;
class TGotoMultipane;
class TSituation;

class TGotoDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'Goto';
  static constexpr ResIDT kLayoutID = 3063;
  // The command that opens it (the situation obeys it).
  static constexpr SInt32 kGoToCommand = 4015;
  static constexpr PaneIDT kTabsPane = 'Goto';
  static constexpr PaneIDT kPanToObjectPane = 'PanF';
  // The undo and redo texts of the turn (string lists 11001 and 11000).
  static constexpr SInt16 kUndoItem = 53;

  explicit TGotoDialog(LStream* stream);
  ~TGotoDialog() override;

  // Makes the dialog, a sheet of the active sky view's window, and shows it; null when the
  // layout cannot be made.
  static TGotoDialog* Open(LCommander* superCommander);
  // Installs Open as the situation's answer to the go-to command.
  static void InstallCommandHook();

  // Fills the shown panel's fields from the active sky view's gaze.
  virtual void GazeToFields();
  // Turns the active sky view to the fields' position (its own gaze when they cannot be
  // read); answers 900.
  virtual SInt32 FieldsToGaze();

  void ListenToMessage(const TMessage* message) override;
  bool HandleKeyPress(const EventRecord& event) override;

  TGotoMultipane* GetMultipane();

  // The tab shown last (the application's preference (10070, 11); 2 until it says).
  static SInt32 sLastUsedTab;

 protected:
  void FinishCreateSelf() override;

 private:
  void RememberTab();
};
