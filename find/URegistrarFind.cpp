#include "selection/find/URegistrarFind.h"

#include "framework/URegistrar.h"
#include "selection/find/TEquatorialPanel.h"
#include "selection/find/TFindDialog.h"
#include "selection/find/TFindEditText.h"
#include "selection/find/TFindPanel.h"
#include "selection/find/TGotoDialog.h"
#include "selection/find/TGotoMultipane.h"
#include "selection/find/TGotoPanelBase.h"
#include "selection/find/TLocalPanel.h"
#include "selection/find/TSelectionBrowser.h"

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
  TGotoDialog::InstallCommandHook();
}
