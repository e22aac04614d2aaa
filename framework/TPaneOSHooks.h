#pragma once
// What the operating-system layer (gOS) asks of the panes: global points into a pane's port,
// and the view that had the focus around mouse tracking, which is brought up to date after.

#include "foundation/system/TOstrelOS.h"

class TPaneOSHooks : public TOstrelOSHooks {
 public:
  void GlobalToPortLocal(LPane* pane, Point& where) override;
  void* NoteFocusView() override;
  void UpdateFocusView(void* focusView) override;
  // A pane's tooltip goes to the program's help tags.
  void ShowHelpTag(const LStr255& text, const Rect& localArea) override;
  void HideHelpTag() override;
};
