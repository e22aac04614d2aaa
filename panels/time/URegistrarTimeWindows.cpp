/*
 * Enters two dialogs and the time window in the class registry, pairing each type with the
 * class_ID it declares itself.
 */
#include "panels/time/URegistrarTimeWindows.h"

#include "framework/URegistrar.h"
#include "panels/time/TDeltaTDialog.h"
#include "panels/time/TJulianDialog.h"
#include "panels/time/TTimeWindow.h"

void RegisterTimeWindowClasses() {
  URegistrar::RegisterClass<TJulianDialog>(TJulianDialog::class_ID);
  URegistrar::RegisterClass<TDeltaTDialog>(TDeltaTDialog::class_ID);
  URegistrar::RegisterClass<TTimeWindow>(TTimeWindow::class_ID);
}
