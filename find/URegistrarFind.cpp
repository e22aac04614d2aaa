/*
 * Makes the find and go-to classes known to the class registrar, each under its own class_ID, and
 * then installs the go-to dialog's command hook, so that one call prepares both dialogs.
 */
#include "find/URegistrarFind.h"

#include "framework/URegistrar.h"
#include "find/TEquatorialPanel.h"
#include "find/TFindDialog.h"
#include "find/TFindEditText.h"
#include "find/TFindPanel.h"
#include "find/TGotoDialog.h"
#include "find/TGotoMultipane.h"
#include "find/TGotoPanelBase.h"
#include "find/TLocalPanel.h"
#include "find/TSelectionBrowser.h"

void URegistrarFind::RegisterFindClasses() {
  URegistrar::RegisterClass<TFindDialog>(TFindDialog::class_ID);
  URegistrar::RegisterClass<TFindPanel>(TFindPanel::class_ID);
  URegistrar::RegisterClass<TFindEditText>(TFindEditText::class_ID);
  URegistrar::RegisterClass<TSelectionBrowser>(TSelectionBrowser::class_ID);
  // The go-to dialog, its panels, and its command, which the situation obeys.
  URegistrar::RegisterClass<TGotoDialog>(TGotoDialog::class_ID);
  URegistrar::RegisterClass<TGotoMultipane>(TGotoMultipane::class_ID);
  URegistrar::RegisterClass<TGotoPanelBase>(TGotoPanelBase::class_ID);
  URegistrar::RegisterClass<TEquatorialPanel>(TEquatorialPanel::class_ID);
  URegistrar::RegisterClass<TLocalPanel>(TLocalPanel::class_ID);
  // Not a registration: this connects the go-to command, so a caller that registered the classes
  // one by one would still lack it.
  TGotoDialog::InstallCommandHook();
}
