#pragma once
// The field-of-view calculator (class 'fovC', layout 1126): the true field of a telescope
// and eyepiece, T = A / M, from the eyepiece's apparent field A and the magnification M =
// Ft / Fe (telescope over eyepiece focal length, both in one unit). Of M, Ft and Fe the one
// whose field is disabled is computed from the other two; the radio buttons 'MaRa', 'TeRa'
// and 'EyRa' choose which. Every change of a value recalculates, shows T in 'Answ' (the
// layout's text with T in place of its first "*") and stores the values in the application.
//
// Opened from a circle's edit dialog ('Calc'); OK writes T into that dialog's 'Widt' and
// the circle's working copy, Cancel only closes. Both keep the window's place for the next
// opening. A calculator whose edit dialog goes is closed with it.

#include "foundation/strings/LString.h"
#include "framework/LDialogBox.h"

class TCircleIndicator;
class TEditIndicatorDialog;

class TCalculatorDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'fovC';
  static constexpr ResIDT kWindowID = 1126;
  // Panes (their ids are also their messages).
  static constexpr PaneIDT kMagnificationPane = 'Magn', kTelescopeFocalPane = 'TeFo', kEyepieceFocalPane = 'EyFo',
                           kApparentFieldPane = 'EyFi', kAnswerPane = 'Answ', kMagnificationRadio = 'MaRa',
                           kTelescopeFocalRadio = 'TeRa', kEyepieceFocalRadio = 'EyRa';

  explicit TCalculatorDialog(LStream* stream);
  ~TCalculatorDialog() override;

  // Registers the class and installs the circle's way to the calculator.
  static void RegisterClass();
  // What the circle's 'Calc' does: window 1126 with the application as super-commander, bound
  // to the circle and its dialog, listening to its controls, moved to the stored place and
  // shown. Null when the layout makes no calculator.
  static TCalculatorDialog* OpenForCircle(TCircleIndicator* circle, TEditIndicatorDialog* dialog);
  // Closes (as Cancel) every calculator bound to the edit dialog.
  static void CloseForEditDialog(TEditIndicatorDialog* dialog);

  void SetCircle(TCircleIndicator* circle, TEditIndicatorDialog* dialog);
  TCircleIndicator* GetCircle() const { return fCircle; }
  TEditIndicatorDialog* GetEditDialog() const { return fEditDialog; }

  // Completes the computed one of M, Ft and Fe, shows the answer, stores the values and
  // answers the true field in radians.
  double CalculateFOV();
  void ListenToMessage(const TMessage* message) override;

 protected:
  void FinishCreateSelf() override;

 private:
  // Enables all three number fields but the one computed.
  void ComputeInto(PaneIDT computed);
  // Stores the window's place, then closes the dialog (which deletes it).
  void Close();

  TEditIndicatorDialog* fEditDialog = nullptr;  // not owned
  TCircleIndicator* fCircle = nullptr;          // the edit dialog's working copy; not owned
  LStr255 fAnswerTemplate;
};
