/*
 * Installs the dais menu bar and, after the parent's window set-up, makes the scene's field of
 * view square.
 */
#include "app/TDriftdaisProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSkyWindows.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

void TDriftdaisProduct::InstallMenuBar() { InstallEditionMenuBar(kDriftdaisMenuBar); }

void TDriftdaisProduct::FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) {
  TDriftletProduct::FinishAddSkyWindow(window, lwindow, scene);
  // The dome's sky is square: the height takes the width.
  if (scene != nullptr) {
    if (TProjector* projector = scene->GetProjector()) {
      // The height read here is discarded: a field 3 wide and 2 high becomes 3 by 3.
      double width = 0.0, height = 0.0;
      projector->GetFieldOfView(width, height, true);
      projector->SetFieldOfView(width, width, true);
    }
  }
}
