#include "app/THarborviewProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TBaseWindow.h"

void THarborviewProduct::InstallMenuBar() { InstallEditionMenuBar(kHarborviewMenuBar); }

void THarborviewProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The kiosk: full screen with the menu bar hidden, the keys to the sky.
  if (auto* base = dynamic_cast<TBaseWindow*>(window)) base->SetScreenState(TBaseWindow::kFullScreenNoMenuBar);
  EditionSkyWindows::BindToolbar(window, scene);
  EditionSkyWindows::MakeSceneTheTarget(scene);
}
