#pragma once
// The application's handlers of the event loop's handler tables: activation and
// deactivation of the application, commands, the menus' enabling and the raw keyboard. They
// turn the loop's events into the class library's world: commands go to the target's chain,
// keys become key presses after the sky document has peeked at them, and menus are enabled
// item by item from the commanders' status. TXApplication installs them in place of the
// class library's own (TXApplication::InstallEventHandlers).
//
// Every handler answers noErr (handled) or eventNotHandledErr, which lets the next handler
// of the chain act.

#include "platform/EventLoop.h"
#include "render/LCommander.h"

class UCarbonEvents {
 public:
  // what and message 0; when: the event's time in ticks (1/60 s, rounded); where: its mouse
  // location (zero without one); modifiers: the low 16 bits of its key modifiers (zero
  // without them).
  static void MakeOldEventRecord(EventRef event, EventRecord& record);

  // The application goes to the background: no menu highlighted, floating windows hidden,
  // no target, and every scene recomputes its frame rate.
  static OSStatus DoSuspend(EventHandlerCallRef next, EventRef event, void* data);
  // The application comes to the front: floating windows shown, the target restored, and
  // every scene recomputes its frame rate.
  static OSStatus DoResume(EventHandlerCallRef next, EventRef event, void* data);
  // Both activation kinds through one table entry.
  static OSStatus DoActivation(EventHandlerCallRef next, EventRef event, void* data);
  // The target's chain obeys the command: the standard Quit and Preferences commands become
  // 110 and 127, a menu item without a command id its class-library command (the item's
  // index its parameter).
  static OSStatus DoProcessCommand(EventHandlerCallRef next, EventRef event, void* data);
  // Key down and repeat: the next handler first (the menus' key equivalents), then the sky
  // document's peek, then the target's chain.
  static OSStatus DoKeyDown(EventHandlerCallRef next, EventRef event, void* data);
  // Key up: the next handler first, then the sky document's peek; never handled here.
  static OSStatus DoKeyUp(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus DoKeyboard(EventHandlerCallRef next, EventRef event, void* data);
  // Before a menu opens: each command item enabled, marked and named from the target's
  // status (disabled without a target); the title follows its items and the menu bar is
  // redrawn only when the title changes.
  static OSStatus DoMenuEnableItems(EventHandlerCallRef next, EventRef event, void* data);
  // The first menu item of the bar that carries the command takes its status from the
  // target's chain.
  static void UpdateCommandMenuItem(CommandT command);
};
