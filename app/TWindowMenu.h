#pragma once
// The Window menu's list of open windows: after the menu's own items (the screen
// arrangements, the program's windows) and the plug-ins' window items, one item a visible
// document or tool window, named by its title, the front one checked. The list is made
// afresh each time the menu is about to show, so it never names a window that has gone;
// choosing an item brings its window to the front.

#include "platform/MacTypes.h"
#include "render/LCommander.h"

class LMenu;
class LWindow;

class TWindowMenu {
 public:
  // Replaces the menu's window items with the windows open now.
  static void ListOpenWindows(LMenu* menu);
  // The window of a command of the Window menu's list; null for another command or for a
  // window that has gone since the list was made.
  static LWindow* WindowOfCommand(CommandT command);
  // Whether the command is one of the list's (enabled), and whether its window is the front one.
  static bool FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark);
  // Brings the command's window to the front; false for a command that is not the list's.
  static bool ObeyCommand(CommandT command);
};
