#pragma once
// LPopupButton: a control that shows a pop-up menu. Its value is the number of the chosen
// item (1 up to the number of items; 0 while the menu is empty), and a click pops the menu up
// over the button with the chosen item under the mouse (through the pop-up menus of
// PopUpMenus.h). Choosing an item makes it the value and broadcasts the value message, also
// when the same item is chosen again, so that a listener can put its text back. The button
// draws the chosen item's text and a down arrow; a button too narrow for text (the menu
// button of a combo box) draws the arrow alone. Its menu is its own, or one it shares with
// others (the font menu of the font pop-ups), which it never deletes.

#include <memory>

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LMenu;

class LPopupButton : public LControl {
 public:
  // Control kinds: the standard pop-up button and the one of fixed width.
  static constexpr SInt16 kControlPopupButtonProc = 400;
  static constexpr SInt16 kControlPopupFixedWidthVariant = 401;

  // The menu is the menu resource menuID's (none and an empty menu for 0); throws
  // LException (resNotFound) when there is no such resource.
  LPopupButton(const SPaneInfo& info, MessageT valueMessage, ResIDT menuID, SInt16 controlKind = kControlPopupButtonProc,
               ConstStr255Param title = nullptr, SInt32 initialItem = 1);
  // SPaneInfo, SControlInfo (the value is the item chosen at first, the minimum the menu
  // resource id), then optionally the title (Pascal string) and the control kind (16 bits).
  explicit LPopupButton(LStream* stream);
  ~LPopupButton() override;

  LMenu* GetMenu() const { return fMenu; }
  // Shows that menu from now on, deleting it with the button when owns is true, else leaving
  // it to its owner (no menu: an empty one of the button's own). The value is kept to the new
  // items without a broadcast.
  void SetMenu(LMenu* menu, bool owns);
  ResIDT GetMenuID() const { return fMenuID; }
  SInt16 GetControlKind() const { return fControlKind; }
  SInt16 CountMenuItems() const;
  // The item's text (Mac Roman); empty out of range.
  StringPtr GetMenuItemText(SInt16 item, Str255 outText) const;
  void SetMenuItemText(SInt16 item, ConstStr255Param text);
  // Appends an item; the maximum value follows the number of items, and the first item of an
  // empty menu becomes the value.
  void AppendMenu(ConstStr255Param text);
  void DeleteMenuItem(SInt16 item);
  void DeleteAllMenuItems();
  SInt32 GetCurrentMenuItem() const { return GetValue(); }
  void SetCurrentMenuItem(SInt32 item) { SetValue(item); }

  // Kept to 1..the number of items (0 for an empty menu); broadcasts when it changes.
  void SetValue(SInt32 value) override;
  StringPtr GetDescriptor(Str255 outDescriptor) const override;  // the title
  void SetDescriptor(ConstStr255Param title) override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

 protected:
  // Shows the menu and answers the item chosen (0 for none).
  virtual SInt16 PopUpMenu();
  void AdaptMaxValue();

  LMenu* fMenu = nullptr;               // never null once made
  std::unique_ptr<LMenu> fOwnedMenu;    // fMenu when the button owns it
  ResIDT fMenuID = 0;
  SInt16 fControlKind = kControlPopupButtonProc;
  LStr255 fTitle;

 private:
  LPopupButton(LStream* stream, SControlInfo&& info);
};
