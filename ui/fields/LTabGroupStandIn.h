#pragma once
// STAND-IN for the class library's tab group, which the edit-field work provides: a
// commander whose sub-commanders take the keyboard in turn. Tab moves the target to the next
// sub-commander that may be selected by tabbing (it obeys command 201), Shift+Tab to the
// previous one, wrapping round. The entry fields' sub-fields sit in one so that the arrow
// keys move between them. Drop this file when the tab group exists.

#include "render/LCommander.h"

class LTabGroup : public LCommander {
 public:
  // The command with which a tab group asks a commander whether it may take the target.
  static constexpr CommandT msg_TabSelect = 201;

  LTabGroup();
  explicit LTabGroup(LCommander* superCommander);

  bool HandleKeyPress(const EventRecord& event) override;
  // Moves the target to the next (or previous) sub-commander that accepts; nothing when
  // none does.
  virtual void RotateTarget(bool backward);
};
