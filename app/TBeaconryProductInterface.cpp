/*
 * Gives the edition its menu bar and has new sky windows finished as full-screen windows with the
 * menu bar hidden.
 */
#include "app/TBeaconryProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TBaseWindow.h"

void TBeaconryProduct::InstallMenuBar() { InstallEditionMenuBar(kBeaconryMenuBar); }

void TBeaconryProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  EditionSkyWindows::FinishFullScreenWindow(window, scene, TBaseWindow::kFullScreenNoMenuBar);
}
