#pragma once
// TPopupHelper: the base of every pop-up and contextual menu shown outside the menu bar.
// A user makes a helper (usually a subclass) when the mouse goes down, calls ShowAndTrack
// once and deletes the helper afterwards. The subclass fills the menu in BuildPopup (once
// per helper: a menu that already has items is shown as it stands) and acts on the chosen
// item's command in DoPopup.
//
// Menus: given a menu, the helper uses it and never deletes it; given none, it makes an
// empty menu of id 63 and owns it. Submenus that a subclass hangs under the menu's items go
// with the menu; the subclass lists them in fSubmenus so that a chosen submenu item is
// looked up in its own menu (by menu id; an id found nowhere is looked up in the main
// menu). The helper deletes none of the listed submenus.

#include <vector>

#include "platform/MacTypes.h"

class LMenu;
class LPane;

class TPopupHelper {
 public:
  static constexpr SInt16 kOwnMenuID = 63;

  // The first argument has no effect; the flag is kept for subclasses.
  TPopupHelper(SInt16 unused, UInt8 flag, LMenu* menu);
  virtual ~TPopupHelper();
  TPopupHelper(const TPopupHelper&) = delete;
  TPopupHelper& operator=(const TPopupHelper&) = delete;

  // Keeps the command as the chosen one; answers true.
  virtual bool DoPopup(SInt32 command);
  virtual LMenu* GetMenu() { return fMenu; }
  // Fills an empty menu; the base adds nothing.
  virtual void BuildPopup(LMenu* menu);

  // Builds the menu when it is empty, pops it up with fItemUnderMouse at the pane's local
  // point and hands the chosen item's command to DoPopup; nothing when no item is chosen.
  void ShowAndTrack(LPane* pane, Point where);

  SInt32 GetChosenCommand() const { return fChosenCommand; }
  SInt16 GetItemUnderMouse() const { return fItemUnderMouse; }
  // The item placed under the pop-up point (0: the menu's top); set before ShowAndTrack.
  void SetItemUnderMouse(SInt16 item) { fItemUnderMouse = item; }
  UInt8 GetFlag() const { return fFlag; }
  bool OwnsMenu() const { return fOwnsMenu; }
  const std::vector<LMenu*>& GetSubmenus() const { return fSubmenus; }

 protected:
  SInt16 fItemUnderMouse = 1;
  SInt32 fChosenCommand = 0;
  std::vector<LMenu*> fSubmenus;  // not owned
  bool fOwnsMenu = false;
  LMenu* fMenu = nullptr;
  UInt8 fFlag = 0;
};
