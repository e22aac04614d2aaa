#pragma once
// The side panels that the editions add to a new sky window's tab strip, in tab order: the
// find panel (layout 903), the info panel (904), the options tree, which builds itself in
// code, the field-of-view indicator panel (915), the events panel (950) and, last, the
// telescope panel (1031).

class LCommander;
class TScene;
class TSceneTabs;

namespace EditionSidePanels {

// Adds the desktop editions' panels; nothing without a strip.
void AddDesktopPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander);
// The telescope tab: the advanced telescope panel, or the simple one (which no edition's
// window holds yet).
void AddTelescopePanel(TScene* scene, TSceneTabs* tabs, LCommander* commander, bool advanced);

}  // namespace EditionSidePanels
