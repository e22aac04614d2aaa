#include "app/TAmberlineProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSidePanels.h"
#include "app/EditionSkyWindows.h"

void TAmberlineProduct::InstallMenuBar() { InstallEditionMenuBar(kAmberlineMenuBar); }

void TAmberlineProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The saved rectangle or the standard size, then the standard field of view.
  EditionSkyWindows::FinishDesktopWindow(window, scene);
}

void TAmberlineProduct::AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  EditionSidePanels::AddDesktopPanels(scene, tabs, commander, EditionSidePanels::kBasicPanels);
}
