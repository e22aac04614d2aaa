#pragma once
// The way from a circle's edit dialog to the field-of-view calculator. The calculator is a
// dialog of the indicator panel's library, above this one: that library installs its
// opener and closer here, and the circle's 'Calc' button and the edit dialog's end call
// them. Without an installed calculator the button does nothing.

class TCircleIndicator;
class TEditIndicatorDialog;

class TFOVCalculatorHook {
 public:
  // Opens the calculator for the circle (the edit dialog's working copy) and its dialog.
  using Opener = void (*)(TCircleIndicator* circle, TEditIndicatorDialog* dialog);
  // The edit dialog is going: a calculator it opened must no longer write into it.
  using Closer = void (*)(TEditIndicatorDialog* dialog);

  static void Install(Opener opener, Closer closer);
  static bool IsInstalled();

  static void OpenCalculator(TCircleIndicator* circle, TEditIndicatorDialog* dialog);
  static void EditDialogClosing(TEditIndicatorDialog* dialog);
};
