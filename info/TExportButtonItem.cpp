#include "selection/info/TExportButtonItem.h"

#include "selection/info/TInfoBrowser.h"
#include "selection/info/TInfoPanel.h"

void TExportButtonItem::ButtonWasPressed() {
  TInfoBrowser* browser = InfoBrowser();
  if (browser != nullptr && browser->GetOwningPanel() != nullptr) browser->GetOwningPanel()->ExportInfoToTextFile();
}
