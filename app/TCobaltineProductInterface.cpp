#include "app/TCobaltineProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSidePanels.h"
#include "app/EditionSkyWindows.h"

void TCobaltineProduct::InstallMenuBar() { InstallEditionMenuBar(kCobaltineMenuBar); }

void TCobaltineProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The saved rectangle or the standard size, then the standard field of view.
  EditionSkyWindows::FinishDesktopWindow(window, scene);
}

void TCobaltineProduct::AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  EditionSidePanels::AddDesktopPanels(scene, tabs, commander, EditionSidePanels::kAllPanels);
}
