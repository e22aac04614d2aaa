/*
 * Sets up the smaller controller's menu bar, window and side panels with the shared edition
 * helpers, in place of the dome controller's panel areas.
 */
#include "app/TDriftletProduct.h"

#include "app/EditionMenuBars.h"
#include "app/EditionSidePanels.h"
#include "app/EditionSkyWindows.h"

void TDriftletProduct::InstallMenuBar() { InstallEditionMenuBar(kDriftletMenuBar); }

// Does not call the dome controller's version, so its panel views, dividers and starball, show and
// movie panels are not set up here.
void TDriftletProduct::FinishAddSkyWindow(LWindow* window, LWindow*, TScene* scene) {
  EditionSkyWindows::ZoomWindow(window);
  EditionSkyWindows::BindToolbar(window, scene);
  EditionSkyWindows::MakeSceneTheTarget(scene);
}

void TDriftletProduct::AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  EditionSidePanels::PanelSet set;
  set.calendar = set.planner = set.telescope = false;
  set.fieldOfView = AllowFOVIndicators();
  set.onlyWithData = true;
  EditionSidePanels::AddDesktopPanels(scene, tabs, commander, set);
}

// Names TProduct outright to pass over TDriftmarkProduct's version, which looks for the pane
// 'Pan1'.
bool TDriftletProduct::IsUIVisible(LWindow* window) const { return TProduct::IsUIVisible(window); }

void TDriftletProduct::ShowHideUserInterface(LWindow* window) { TProduct::ShowHideUserInterface(window); }
