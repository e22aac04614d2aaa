#pragma once
// Pop-up menus: a menu shown at a point of a window, outside the menu strip (contextual
// menus, the pop-ups of list headers and displays). PopUpMenuSelect draws the menu in
// OpenGL over the window under the point and tracks the mouse modally until an item is
// chosen or the menu is dismissed. Items that open a submenu (LMenu::SetItemSubmenu, or an
// item naming a submenu of the menu bar) open it to their right when the mouse rests on
// them; marks are drawn; disabled items (headings) and separators cannot be chosen.
//
// The answer packs the menu that holds the chosen item and the item: (menu id << 16) |
// item; 0 when nothing was chosen.
//
// The mouse: pressed and held, the item released on is chosen; after a quick click (or a
// release where the menu opened, before the mouse moved) the menu stays open until the next
// click, which chooses the item under it or, outside the menu, dismisses it.

#include <functional>

#include "framework/LMenu.h"

class LMenuDropdown;

using MenuID = SInt16;
using MenuAttributes = UInt32;

// A new empty menu of the id, no title; the caller owns it.
OSStatus CreateNewMenu(MenuID menuID, MenuAttributes attributes, MenuRef* outMenu);

// Shows the menu with the item popUpItem (0: the menu's top) at the global point and tracks
// it; see above. A null or empty menu, or no window to show it in, answers 0 at once.
SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, SInt16 popUpItem);

// The same for the submenu of a menu that is itself being tracked (the menu strip's): when
// the mouse leaves the pop-up for a point of the parent's that `parentArea` claims (a port
// point of the window), the pop-up closes and answers kBackToParent, and the parent goes on
// tracking.
constexpr SInt32 kBackToParent = -1;
SInt32 PopUpMenuSelect(MenuRef menu, SInt16 top, SInt16 left, SInt16 popUpItem,
                       const std::function<bool(Point portWhere)>& parentArea);

namespace UPopUpMenus {

// A scripted answer, for tests: while set, PopUpMenuSelect shows nothing and answers what
// the function answers for the menu, the global point and the item under it.
using AnswerProc = std::function<SInt32(LMenu* menu, Point globalWhere, SInt16 popUpItem)>;
void SetScriptedAnswer(AnswerProc answer);

// Called with every menu's dropdown once it is up (the pop-up itself, then each submenu as
// it opens); tests answer through it by posting mouse events to the queue.
using ShownProc = std::function<void(LMenuDropdown* dropdown)>;
void SetShownProc(ShownProc proc);

// The packed answer and its parts.
constexpr SInt32 MakeAnswer(SInt16 menuID, SInt16 item) { return SInt32((UInt32(UInt16(menuID)) << 16) | UInt16(item)); }
constexpr SInt16 AnswerMenuID(SInt32 answer) { return SInt16(UInt32(answer) >> 16); }
constexpr SInt16 AnswerItem(SInt32 answer) { return SInt16(answer & 0xFFFF); }

}  // namespace UPopUpMenus
