#include "app/TLumenvaultProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "app/TBaseWindow.h"
#include "app/TStarballPanel.h"
#include "scene/TScene.h"

void TLumenvaultProduct::InstallMenuBar() { InstallEditionMenuBar(kLumenvaultMenuBar); }

void TLumenvaultProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  // The render machine's sky fills its display; its starball motions stand still until the
  // controlling machine sends their rates.
  EditionSkyWindows::FinishFullScreenWindow(window, scene, TBaseWindow::kFullScreenNoMenuBar);
  if (scene != nullptr) TStarballPanel::AddRenderMachineAgents(scene->GetSituation());
}
