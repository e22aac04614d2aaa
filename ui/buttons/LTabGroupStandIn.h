#pragma once
// STAND-IN for the class library's tab group (being built beside this with the text
// controls), with only the keyboard access of buttons, as the platform's full keyboard access
// gave it: the group keeps its controls in order, Tab moves the focus to the next one
// (Shift-Tab to the one before), and Space acts on the focused check box or radio button as a
// click would. Other keys go up the commander chain.

#include <vector>

#include "render/LCommander.h"

class LControl;

class LTabGroup : public LCommander {
 public:
  explicit LTabGroup(LCommander* superCommander);

  // Appends the control to the order; the first one added has the focus.
  void AddControl(LControl* control);
  void FocusControl(LControl* control);
  LControl* GetFocusedControl() const;

  bool HandleKeyPress(const EventRecord& keyEvent) override;

 private:
  std::vector<LControl*> fControls;  // not owned
  std::size_t fFocus = 0;
};
