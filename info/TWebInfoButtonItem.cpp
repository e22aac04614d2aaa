/*
 * Passes a press on to the selection, when there is one.
 */
#include "info/TWebInfoButtonItem.h"

#include "selection/TSelection.h"

void TWebInfoButtonItem::ButtonWasPressed() {
  if (fSelection != nullptr) fSelection->ShowOnlineInfo(fScene);
}
