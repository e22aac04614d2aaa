/*
 * Calls each pane class's own RegisterClass, so the class IDs stay with the classes and this
 * function only gathers the calls.
 */
#include "panels/toolbar/URegistrarToolbar.h"

#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLCDDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolPopup.h"

void RegisterToolbarClasses() {
  TToolPopup::RegisterClass();
  TFOVDisplay::RegisterClass();
  TLocationDisplay::RegisterClass();
  TLCDDisplay::RegisterClass();
  TGazeDirectionDisplay::RegisterClass();
}
