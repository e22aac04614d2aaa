/*
 * Registers the pop-up dialog directly and leaves the browser, field, text, button and slider
 * classes to their own registration functions, called one after another.
 */
#include "ui/controls/URegistrarUI.h"

#include "framework/URegistrar.h"
#include "ui/browser/URegistrarBrowser.h"
#include "ui/buttons/URegistrarButtons.h"
#include "ui/controls/CPopupDialog.h"
#include "ui/fields/URegistrarFields.h"
#include "ui/text/URegistrarText.h"
#include "ui/sliders/URegistrarSliders.h"

void RegisterUIClasses() {
  URegistrar::RegisterClass<CPopupDialog>(CPopupDialog::class_ID);
  RegisterDataBrowserClasses();
  RegisterFieldClasses();
  RegisterTextClasses();
  RegisterButtonClasses();
  RegisterSliderClasses();
}
