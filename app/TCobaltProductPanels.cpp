/*
 * Adds the desktop side panels without naming a set, whereas TCobaltineProduct passes kAllPanels.
 */
#include "app/EditionSidePanels.h"
#include "app/TCobaltProduct.h"

void TCobaltProduct::AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) {
  EditionSidePanels::AddDesktopPanels(scene, tabs, commander);
}
