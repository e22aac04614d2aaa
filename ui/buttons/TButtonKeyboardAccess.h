#pragma once
// TButtonKeyboardAccess: what makes a button reachable from the keyboard in its window's tab
// group, as the platform's full keyboard access did. The button is a commander of the group:
// Tab gives it the keyboard when it can act on Space (msg_TabSelect), and Space then acts on
// it as a click would. Other keys and commands go on up the chain to the group and the
// window, so a dialog's Return and Escape still reach its default and cancel buttons.
//
// A button made from a layout inside a tab group joins that group; one made elsewhere joins
// no commander (code puts it in a group with SetSuperCommander).

#include "render/LCommander.h"

class TButtonKeyboardAccess : public LCommander {
 public:
  TButtonKeyboardAccess();

  // Acts on the button as a click would; false when the key is not the button's.
  virtual bool HandleSpaceKey() = 0;

  bool ObeyCommand(CommandT command, void* ioParam) override;
  bool HandleKeyPress(const EventRecord& keyEvent) override;

 protected:
  // Whether the button would act on Space now (shown, enabled, of a kind that takes it).
  virtual bool TakesSpaceKey() const = 0;
};
