#pragma once
// One item of an object's contextual menu, as a selection contributes it: the popup helper
// that asked for it owns it, sorts the items by order (then by upper-cased title), puts a
// separator wherever order / 1000 changes, sets the marks, disables the items that are not
// enabled and hands the chosen command back to the selection. An item with a builder opens
// a submenu that the builder makes.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TMenuBuilderMixin;

// The mark of a checked item.
constexpr UInt16 kMenuCheckMark = 0x12;

struct TContextualMenuItem {
  TMenuBuilderMixin* fBuilder = nullptr;  // not owned; null for a plain command
  LStr255 fTitle;
  SInt32 fCommand = 0;
  UInt8 fEnabled = 1;
  UInt16 fMark = 0;  // 0 none, kMenuCheckMark
  SInt32 fOrder = 0;
};
