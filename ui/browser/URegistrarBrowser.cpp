/*
 * Enters TDataBrowser in the class registry under its own class_ID.
 */
#include "ui/browser/URegistrarBrowser.h"

#include "framework/URegistrar.h"
#include "ui/browser/TDataBrowser.h"

void RegisterDataBrowserClasses() { URegistrar::RegisterClass<TDataBrowser>(TDataBrowser::class_ID); }
