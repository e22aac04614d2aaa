#include "app/TLumenvaultProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TBaseWindow.h"

void TLumenvaultProduct::InstallMenuBar() { InstallEditionMenuBar(kLumenvaultMenuBar); }

void TLumenvaultProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The render machine's sky fills its display. The starball agents that drive it come with
  // the presentation subsystem's agents.
  EditionSkyWindows::FinishFullScreenWindow(window, scene, TBaseWindow::kFullScreenNoMenuBar);
}
