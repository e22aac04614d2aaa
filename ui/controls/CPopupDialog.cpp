/*
 * Hides the dialog after the base class has handled its deactivation.
 */
#include "ui/controls/CPopupDialog.h"

void CPopupDialog::DeactivateSelf() {
  LDialogBox::DeactivateSelf();
  Hide();
}
