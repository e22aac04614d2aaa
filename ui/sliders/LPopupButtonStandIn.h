#pragma once
// STAND-IN (sliders): the least of the class library's pop-up menu button that the pop-up
// clusters need, until the text-entry share's LPopupButton arrives; drop this file pair then.
//
// LPopupButton: a control whose value is the selected item (1-based; 0 none) of its menu
// (a menu resource) and whose maximum is the menu's item count; it draws the selected item's
// text on a face. Choosing an item from the menu is left to the real class.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LPopupButton : public LControl {
 public:
  LPopupButton(const SPaneInfo& info, MessageT valueMessage, SInt16 titleOptions, SInt16 menuID, SInt16 titleWidth,
               SInt16 popupKind, SInt16 textTraits, ConstStr255Param title, OSType resourceType, SInt16 initialItem);

  SInt16 GetMenuID() const { return fMenuID; }
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void DrawSelf() override;

 protected:
  SInt16 fMenuID = 0;
  LStr255 fTitle;
};
