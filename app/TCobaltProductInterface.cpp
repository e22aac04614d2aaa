#include "app/TCobaltProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"

void TCobaltProduct::InstallMenuBar() { InstallEditionMenuBar(kCobaltMenuBar); }

void TCobaltProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The saved rectangle or the standard size, then the standard field of view.
  EditionSkyWindows::FinishDesktopWindow(window, scene);
}
