/*
 * Passes a button press to the owning panel's text export, if there is one.
 */
#include "info/TExportButtonItem.h"

#include "info/TInfoBrowser.h"
#include "info/TInfoPanel.h"

void TExportButtonItem::ButtonWasPressed() {
  TInfoBrowser* browser = InfoBrowser();
  if (browser != nullptr && browser->GetOwningPanel() != nullptr) browser->GetOwningPanel()->ExportInfoToTextFile();
}
