#include "ui/controls/URegistrarUI.h"

#include "framework/URegistrar.h"
#include "ui/browser/URegistrarBrowser.h"
#include "ui/buttons/URegistrarButtons.h"
#include "ui/controls/CPopupDialog.h"

void RegisterUIClasses() {
  URegistrar::RegisterClass<CPopupDialog>(CPopupDialog::class_ID);
  RegisterDataBrowserClasses();
  RegisterButtonClasses();
}
