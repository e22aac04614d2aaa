#include "info/TShowLogsButtonItem.h"

#include "selection/TSelectionSkyServices.h"

void TShowLogsButtonItem::ButtonWasPressed() {
  // The observing logs belong to the enclosure plug-in, which this program does not have
  // yet: without it the button does nothing.
  if (!TSelectionSkyServices::Get().HasEnclosuresPlugin()) return;
}
