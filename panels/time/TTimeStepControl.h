#pragma once
// The time-step control: how far, or how fast, one situation's time moves when it flows. A
// field view of two sub-fields, the multiplier ('Fact') and the unit name ('Kind'), with a
// pop-up at its right end offering five real-time speeds, the user's time units and (in the
// editions with the advanced feature set) the dialog that edits those units.
//
// The control edits a copy of the situation's step and applies every change to the
// situation as one undoable value list (undo texts item 20 of string lists 11000 and
// 11001); it never writes the flowing time itself, and reloads its copy when the time
// broadcasts 10012 (the step changed).
//
// The user's units are one program-wide list, sorted shortest first, read from and written
// to the preferences by the application through the two static operations.

#include "foundation/containers/TArray.h"
#include "scene/TFieldView.h"
#include "time/TTimeStep.h"

class LMenu;

class TTimeStepControl : public TFieldView {
 public:
  static constexpr OSType class_ID = 'TiSt';
  static constexpr PaneIDT kMultiplierPane = 'Fact';
  static constexpr PaneIDT kUnitPane = 'Kind';

  // The menu texts (string list 10162) and the pop-up's commands.
  static constexpr SInt16 kMenuStrings = 10162;
  enum : SInt32 {
    cmd_UnitDialog = 1000,
    cmd_SpeedHeading = 1003,
    cmd_RealTime = 1004,  // to 1008: speeds 1, 30, 300, 3000, 30000
    cmd_UnitHeading = 1010,
    cmd_FirstUnit = 2000,  // + the unit's number from 1
  };
  // Layout of the time-unit dialog.
  static constexpr ResIDT kUnitDialogLayout = 3401;

  // A control made in code; editTextForm: framed edit-text form (else the LCD form).
  TTimeStepControl(const SPaneInfo& paneInfo, LCommander* superCommander, bool editTextForm, bool hasPopup);
  // The field view's data, then two bytes the control reads and does not use.
  explicit TTimeStepControl(LStream* stream);
  ~TTimeStepControl() override;

  void ListenToMessage(const TMessage* message) override;
  // Binds, then reloads and redraws.
  void SetScene(TScene* scene) override;
  // Applies fTimeStep to the situation: from the keyboard, as part of the keyboard session
  // (recorded for undo once, when the keys leave the control), otherwise as one undoable
  // change; the flag has no effect.
  void WriteCache(bool endOfEdit) override;
  // Undo during a keyboard session first records the session, so that it takes back the
  // typing as a whole.
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  // fTimeStep from the situation's flowing time (nothing without one).
  void LoadCache() override;
  // fTimeStep from a received value list (a render machine of the dome); no redraw.
  void LoadCacheFromValueList(TValueList* list) override;
  void DoClickInPopup(const SMouseDownEvent& mouseDown) override;
  // Pop-up images 8 (active) and 9 (inactive) of string list 10174, 15 pixels wide.
  void GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) override;
  virtual void BuildPopup(LMenu* menu);
  // True when the command was handled.
  virtual bool DoPopup(long command);
  void DrawSelf() override;

  // The user's units, preferences form (string list 10090): a count under item 6, then each
  // unit under the prefix of item 8 and its number, the first written with the highest
  // number. Reading a list that holds a count replaces the units with those it holds, each
  // once (units that cannot be read are dropped; the count is bounded by the list's entries);
  // it falls back to the built-in units when the list is then empty, and sorts the list.
  static void ReadTimeUnitsFromValueList(TValueList* list);
  static void WriteTimeUnitsToValueList(TValueList* list);
  // Deletes every unit of the list.
  static void ClearTimeUnits();
  // The user's units (items are owned TTimeStep pointers, numbered from 1).
  static TArray<TTimeStep*> sTimeUnitList;

  // The step the control shows and edits; owners that hold a situation of their own (the
  // ephemeris generator) read and set it directly.
  TTimeStep fTimeStep;
  // The situation's step when the keyboard came to the control.
  TTimeStep fTimeStepOnDuty;
  // A step was applied from the keyboard since then.
  bool fEditedOnDuty = false;
  // The keyboard has just left the control (the commit that follows is the leaving's).
  bool fJustLeftKeyboard = false;

 protected:
  void FinishCreateSelf() override;
  void PutOnDuty(LCommander* newTarget) override;
  void TakeOffDuty() override;

  // A change list: fTimeStep under the time step's prefix.
  TValueList* NewStepList() const;
  // Runs the change on the situation with the flowing time's present state as its undo.
  void ExecuteWithUndo(TValueList* list);
  // Posts the keyboard session's undo step when it changed the step; a new session starts
  // from the present step.
  void RecordKeyboardSession();

 private:
  bool fReserved1 = false;  // the two further bytes of the layout
  bool fReserved2 = false;
};
