#include "app/TDriftletProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"

void TDriftletProduct::InstallMenuBar() { InstallEditionMenuBar(kDriftletMenuBar); }

void TDriftletProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  EditionSkyWindows::ZoomWindow(window);
  EditionSkyWindows::BindToolbar(window, scene);
  EditionSkyWindows::MakeSceneTheTarget(scene);
}

bool TDriftletProduct::IsUIVisible(LWindow* window) const { return TProduct::IsUIVisible(window); }

void TDriftletProduct::ShowHideUserInterface(LWindow* window) { TProduct::ShowHideUserInterface(window); }
