#pragma once
// LTabGroup: a commander that moves the keyboard among its sub-commanders (the edit fields of a
// window or dialog, made inside it in the layout) with Tab, forward in the order they joined
// it, which is their order in the layout, and with Shift+Tab backward, wrapping round at the
// ends. A sub-commander takes the keyboard when it answers msg_TabSelect (an edit field that
// is shown and enabled does, and selects all its text); the others are passed over. Other keys
// go on up the chain. When the group itself becomes the target it hands the keyboard on to
// the field that last had it, or to the first that takes it.

#include "render/LCommander.h"

class LStream;

// The question a tab group asks a sub-commander before giving it the keyboard: ObeyCommand
// answers true when it takes it.
constexpr CommandT msg_TabSelect = 211;

class LTabGroup : public LCommander {
 public:
  // Joins the super-commander (the default commander when null).
  explicit LTabGroup(LCommander* superCommander = nullptr);
  // A layout's tab group reads no data; it joins the default commander.
  explicit LTabGroup(LStream* stream);

  bool HandleKeyPress(const EventRecord& event) override;
  // Gives the keyboard to the next sub-commander that takes it (backward: the previous one);
  // false when none does.
  virtual bool RotateTarget(bool backward);

 protected:
  void BeTarget() override;
};
