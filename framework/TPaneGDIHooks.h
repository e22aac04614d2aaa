#pragma once
// What the drawing layer (gGDI) asks of the panes and the menus: regions to draw again in a
// pane's window, and the menu bar shown or hidden (the menu strips of the document windows).

#include "render/TOstrelGDI.h"

class TPaneGDIHooks : public TOstrelGDIHooks {
 public:
  void InvalidateWindowRegion(LPane* pane, RgnHandle region) override;
  void HideMenuBar() override;
  void ShowMenuBar() override;
  bool IsMenuBarVisible() override;
};
