#pragma once
// The sky window's set-up of its side panels, as the document calls it for each new sky
// window: the panels' view and the tab strip receive the scene, the strip joins the window's
// chain of command below the scene, the edition adds its panels, the window's divider, top
// view, sky and scroller follow the strip, and the strip starts collapsed (or on the start
// tab). A window without a strip only lets the edition add its panels.

#include "document/TSkyWindowSideTabs.h"

class TSceneTabsWindowSetUp : public TSkyWindowSideTabs {
 public:
  void SetUpSideTabs(LWindow* window, TScene* scene) override;

  // Makes it the document's set-up of sky windows (once, at start).
  static void Install();
};
