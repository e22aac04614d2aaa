#pragma once
// What a document needs of the side panels of a sky window, which are built above it: once
// the window's scene is made, the tab strip 'TabP' and the panels' view 'Mult' are bound to
// the scene, the edition adds its panels, and the window's other views are made to follow
// the strip. The side-panel library installs its own; the default stands for a window
// without a tab strip: the edition adds its panels with no strip to put them in.

class LWindow;
class TScene;

class TSkyWindowSideTabs {
 public:
  virtual ~TSkyWindowSideTabs();

  virtual void SetUpSideTabs(LWindow* window, TScene* scene);

  static TSkyWindowSideTabs& Get();
  static void Set(TSkyWindowSideTabs* setUp);  // not owned; null restores the default
};
