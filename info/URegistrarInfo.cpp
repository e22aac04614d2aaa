#include "selection/info/URegistrarInfo.h"

#include "framework/URegistrar.h"
#include "selection/info/TInfoBrowser.h"
#include "selection/info/TInfoPanel.h"

void URegistrarInfo::RegisterInfoClasses() {
  URegistrar::RegisterClass<TInfoPanel>(TInfoPanel::class_ID);
  URegistrar::RegisterClass<TInfoBrowser>(TInfoBrowser::class_ID);
}
