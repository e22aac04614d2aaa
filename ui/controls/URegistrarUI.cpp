#include "ui/controls/URegistrarUI.h"

#include "framework/URegistrar.h"
#include "ui/browser/URegistrarBrowser.h"
#include "ui/controls/CPopupDialog.h"
#include "ui/sliders/URegistrarSliders.h"

void RegisterUIClasses() {
  URegistrar::RegisterClass<CPopupDialog>(CPopupDialog::class_ID);
  RegisterDataBrowserClasses();
  RegisterSliderClasses();
}
