/*
 * Ties three class IDs to the classes built for them, and has to run before a layout that contains
 * one of them is read.
 */
#include "panels/preferences/URegistrarPreferences.h"

#include "framework/URegistrar.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TStarBrightnessDisplay.h"
#include "plugins/TTrackingPanel.h"

void RegisterPreferencesClasses() {
  URegistrar::RegisterClass<TPreferenceDialog>(TPreferenceDialog::class_ID);
  URegistrar::RegisterClass<TStarBrightnessDisplay>(TStarBrightnessDisplay::class_ID);
  URegistrar::RegisterClass<TTrackingPanel>(TTrackingPanel::class_ID);
}
