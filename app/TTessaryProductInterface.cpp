#include "app/TTessaryProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSidePanels.h"
#include "app/EditionSkyWindows.h"

void TTessaryProduct::InstallMenuBar() { InstallEditionMenuBar(kTessaryMenuBar); }

void TTessaryProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The saved rectangle or the standard size, then the standard field of view.
  EditionSkyWindows::FinishDesktopWindow(window, scene);
}

void TTessaryProduct::AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  EditionSidePanels::AddDesktopPanels(scene, tabs, commander, EditionSidePanels::kRestrictedPanels);
}
