#pragma once
// The side panels that the editions add to a new sky window's tab strip, in tab order. Until
// the first real panel (the options tree) is built, a small demo panel (layout 3390) shows
// the frame at work.

class LCommander;
class TScene;
class TSceneTabs;

namespace EditionSidePanels {

// Adds the desktop editions' panels; nothing without a strip.
void AddDesktopPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander);

}  // namespace EditionSidePanels
