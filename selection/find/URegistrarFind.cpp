/*
 * Ties each find class to its class ID so that layouts can create its objects, which means it has
 * to run before the find window is first opened.
 */
#include "selection/find/URegistrarFind.h"

#include "framework/URegistrar.h"
#include "selection/find/TFindDialog.h"
#include "selection/find/TFindEditText.h"
#include "selection/find/TFindPanel.h"
#include "selection/find/TSelectionBrowser.h"

void URegistrarFind::RegisterFindClasses() {
  URegistrar::RegisterClass<TFindDialog>(TFindDialog::class_ID);
  URegistrar::RegisterClass<TFindPanel>(TFindPanel::class_ID);
  URegistrar::RegisterClass<TFindEditText>(TFindEditText::class_ID);
  URegistrar::RegisterClass<TSelectionBrowser>(TSelectionBrowser::class_ID);
}
