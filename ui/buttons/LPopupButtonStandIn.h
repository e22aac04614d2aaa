#pragma once
// STAND-IN for the class library's pop-up button (being built beside this with the text
// controls): a control whose value is the index (from 1) of the current item of its menu; a
// click shows the menu at the button and takes the chosen item. Only what the font pop-up
// needs. The menu is owned or not, as set.

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LMenu;

class LPopupButton : public LControl {
 public:
  LPopupButton(const SPaneInfo& paneInfo, MessageT valueMessage);
  // LControl's data.
  explicit LPopupButton(LStream* stream);
  ~LPopupButton() override;

  // The range becomes 1 to the menu's item count (the value is kept within it).
  void SetMenu(LMenu* menu, bool owns);
  LMenu* GetMenu() const { return fMenu; }
  // The text of the current item (Mac Roman); empty without one.
  LStr255 GetCurrentItemText() const;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

 private:
  LMenu* fMenu = nullptr;
  bool fOwnsMenu = false;
};
