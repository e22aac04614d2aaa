/*
 * Registers the two info classes under their class IDs; this must come before a layout naming them
 * is built.
 */
#include "info/URegistrarInfo.h"

#include "framework/URegistrar.h"
#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"

void URegistrarInfo::RegisterInfoClasses() {
  URegistrar::RegisterClass<TInfoPanel>(TInfoPanel::class_ID);
  URegistrar::RegisterClass<TInfoBrowser>(TInfoBrowser::class_ID);
}
