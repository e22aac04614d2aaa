// The application's handlers of the event loop's handler tables: the window system's own
// handling at the bottom, and the class library's above it.

#include <cstring>

#include "framework/LCarbonApp.h"
#include "framework/LEditText.h"
#include "framework/LHelpTags.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "render/LWindow.h"
#include "render/UDesktop.h"

namespace {

// Asks for exactly sizeof(T) bytes of the given type, so T must match the layout of that type.
// False means the event did not yield the value. Several callers ignore the result and rely on
// what they put into the variable beforehand.
template <class T>
bool Param(EventRef event, EventParamName name, EventParamType type, T& value) {
  return GetEventParameter(event, name, type, nullptr, sizeof(T), nullptr, &value) == noErr;
}

// The event record of a keyboard event: what = key down (also for repeats) or up, message =
// the character in bits 0-7 and the key code in bits 8-15.
EventRecord KeyRecord(EventRef event, UInt16 what) {
  EventRecord record;
  record.what = what;
  char character = 0;
  UInt32 keyCode = 0, modifiers = 0;
  Param(event, kEventParamKeyMacCharCodes, typeChar, character);
  Param(event, kEventParamKeyCode, typeUInt32, keyCode);
  Param(event, kEventParamKeyModifiers, typeUInt32, modifiers);
  Param(event, kEventParamMouseLocation, typeQDPoint, record.where);
  // The cast to UInt8 keeps a character above 127 from being sign-extended over the key code bits.
  // Character 13 with key code 0x24 gives 0x240D.
  record.message = UInt32(UInt8(character)) | ((keyCode & 0xFF) << 8);
  record.modifiers = UInt16(modifiers);
  record.when = UInt32(GetEventTime(event) * 60.0);  // ticks as TickCount counts them
  return record;
}

// The window of a mouse event and the point in its port.
LWindow* MouseWindow(EventRef event, Point& portPoint) {
  UInt32 id = 0;
  Param(event, kEventParamWindowID, typeUInt32, id);
  Point global;
  Param(event, kEventParamMouseLocation, typeQDPoint, global);
  LWindow* window = LWindow::FindWindowBySystemID(id);
  // The window-relative point is used only when the ID also named a known window. Otherwise the
  // global point is converted further down, for the window found by ID or, failing that, the one
  // under the mouse.
  if (window != nullptr && Param(event, kEventParamWindowMouseLocation, typeQDPoint, portPoint)) return window;
  if (window == nullptr) window = UDesktop::FindWindowAt(global);
  if (window == nullptr) return nullptr;
  portPoint = global;
  window->GlobalToPortPoint(portPoint);
  return window;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The window system's own handling

OSStatus LCarbonApp::StandardKeyHandler(EventHandlerCallRef, EventRef event, void*) {
  // Ctrl key equivalents of the menus, for items that are enabled once the menu has been
  // brought up to date.
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  UInt32 modifiers = 0;
  char character = 0;
  // Without the command key or a character this cannot be a key equivalent, so the event goes on
  // as an ordinary key.
  if (bar == nullptr || !Param(event, kEventParamKeyModifiers, typeUInt32, modifiers) || (modifiers & cmdKey) == 0 ||
      !Param(event, kEventParamKeyMacCharCodes, typeChar, character)) {
    return eventNotHandledErr;
  }
  SInt16 menuID = 0, item = 0;
  // The command key was checked above, so only the extra modifiers that tell one equivalent from
  // another go into the search.
  const UInt16 further = UInt16(modifiers & (shiftKey | optionKey | controlKey));
  if (!bar->FindKeyCommand(character, further, menuID, item)) return eventNotHandledErr;
  LMenu* menu = bar->FetchMenu(menuID);
  // The enabling event is sent and handled before IsItemEnabled is asked. MenuEnableHandler
  // answers it through UpdateMenuEnabling; without this step the item would show the state of the
  // last update, which may be stale.
  EventRef enable = CreateEvent(kEventClassMenu, kEventMenuEnableItems);
  MenuRef ref = menu;
  SetEventParameter(enable, kEventParamDirectObject, typeMenuRef, sizeof ref, &ref);
  SendEventToEventTarget(enable, GetApplicationEventTarget());
  // CreateEvent gave this function its own reference, and sending the event does not use it up.
  ReleaseEvent(enable);
  if (!menu->IsItemEnabled(item)) return eventNotHandledErr;
  SendMenuCommand(menu, item);
  return noErr;
}

// Quitting is passed on as the quit Apple event instead of being carried out here. Other kinds of
// application event are left unhandled.
OSStatus LCarbonApp::StandardAppHandler(EventHandlerCallRef, EventRef event, void*) {
  if (GetEventKind(event) == kEventAppQuit) {
    SendAppleEvent(kAEQuitApplication);
    return noErr;
  }
  return eventNotHandledErr;
}

// ---------------------------------------------------------------------------------------
// The class library's handlers

void LCarbonApp::InstallEventHandlers() {
  // One row for each handler. The vector supplies both the count and the array that
  // InstallEventHandler takes, so the two cannot disagree.
  struct Entry {
    EventHandlerUPP handler;
    std::vector<EventTypeSpec> types;
  };
  const Entry entries[] = {
      {&KeyHandler,
       {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat},
        {kEventClassKeyboard, kEventRawKeyUp}}},
      {&TextHandler, {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}}},
      {&CommandHandler, {{kEventClassCommand, kEventCommandProcess}}},
      {&MenuEnableHandler, {{kEventClassMenu, kEventMenuEnableItems}}},
      {&ActivationHandler, {{kEventClassApplication, kEventAppActivated}, {kEventClassApplication, kEventAppDeactivated}}},
      {&MouseHandler,
       {{kEventClassMouse, kEventMouseDown}, {kEventClassMouse, kEventMouseMoved}, {kEventClassMouse, kEventMouseDragged},
        {kEventClassMouse, kEventMouseWheelMoved}}},
      {&WindowHandler,
       {{kEventClassWindow, kEventWindowUpdate}, {kEventClassWindow, kEventWindowActivated},
        {kEventClassWindow, kEventWindowBoundsChanged}, {kEventClassWindow, kEventWindowClose},
        {kEventClassWindow, kEventWindowCollapsed}, {kEventClassWindow, kEventWindowExpanded}}},
      {&AppleEventHandler, {{kEventClassAppleEvent, kEventAppleEvent}}},
  };
  // Removing what is already installed makes a repeated call harmless: otherwise each event would
  // run its handler twice.
  RemoveEventHandlers();
  for (const Entry& e : entries) {
    EventHandlerRef ref = nullptr;
    // The application object travels along as user data, which AppleEventHandler casts back. The
    // object must therefore outlive the installed handlers.
    InstallEventHandler(GetApplicationEventTarget(), e.handler, UInt32(e.types.size()), e.types.data(), this, &ref);
    fHandlers.push_back(ref);
  }
}

// Clearing the list after the removal keeps a second call from removing the same references again.
void LCarbonApp::RemoveEventHandlers() {
  for (EventHandlerRef ref : fHandlers) RemoveEventHandler(ref);
  fHandlers.clear();
}

// A key press goes through the window system, the help tags, the key-down peek and then the
// target, in that order. If the next handler takes the event, none of the later steps sees it.
OSStatus LCarbonApp::KeyHandler(EventHandlerCallRef next, EventRef event, void*) {
  // The window system first (key equivalents).
  if (CallNextEventHandler(next, event) == noErr) return noErr;
  // Releases reach only the peek function, and are reported as unhandled even after it has seen
  // them.
  if (GetEventKind(event) == kEventRawKeyUp) {
    if (sKeyUpPeek != nullptr) {
      const EventRecord up = KeyRecord(event, keyUp);
      sKeyUpPeek(char(up.message & 0xFF), up);
    }
    return eventNotHandledErr;
  }
  // Repeats arrive here as well and are recorded as keyDown, so the target sees a held key as a
  // series of presses.
  const EventRecord record = KeyRecord(event, keyDown);
  LHelpTags::Get().Dismiss();
  if (sKeyDownPeek != nullptr) sKeyDownPeek(char(record.message & 0xFF), record);
  LCommander* target = GetTarget();
  return target != nullptr && target->ProcessKeyPress(record) ? noErr : eventNotHandledErr;
}

// Typed text is taken here only while the target is an edit field. For another target the event
// stays unhandled, and its keys come through KeyHandler.
OSStatus LCarbonApp::TextHandler(EventHandlerCallRef, EventRef event, void*) {
  auto* field = dynamic_cast<LEditText*>(GetTarget());
  if (field == nullptr) return eventNotHandledErr;
  UInt32 size = 0;
  // This first call has no buffer and only asks for the length in bytes. The second call fills a
  // string of that size.
  if (GetEventParameter(event, kEventParamTextUTF8, typeUTF8Text, nullptr, 0, &size, nullptr) != noErr) {
    return eventNotHandledErr;
  }
  std::string text(size, '\0');
  GetEventParameter(event, kEventParamTextUTF8, typeUTF8Text, nullptr, size, nullptr, text.data());
  field->TypeUTF8(text);
  return noErr;
}

// The result is the class library's command number. Quit and Preferences are translated, an item
// without a command ID is looked up by menu and position, and another ID is used as it is. The
// parameter is the item's index only in the looked-up case, such as 3 for the third item, and 0
// otherwise.
CommandT LCarbonApp::CommandOfHICommand(const HICommand& hi, SInt32& parameter) {
  parameter = 0;
  if (hi.commandID == kHICommandQuit) return cmd_Quit;
  if (hi.commandID == kHICommandPreferences) return cmd_Preferences;
  // The menu fields of the record hold something meaningful only when the from-menu attribute is
  // set, so it is tested before they are read.
  if (hi.commandID == 0 && (hi.attributes & kHICommandFromMenu) != 0) {
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    parameter = hi.menu.menuItemIndex;
    return bar != nullptr ? bar->FindCommand(GetMenuID(hi.menu.menuRef), SInt16(hi.menu.menuItemIndex)) : cmd_Nothing;
  }
  return CommandT(hi.commandID);
}

// This keeps the address of the caller's variable, not a copy, so the variable must outlive the
// object. CommandHandler declares the parameter first for that reason. A command that did not come
// from a menu leaves the pointer as it was.
LCarbonApp::StMenuChoiceParameter::StMenuChoiceParameter(const HICommand& hi, const SInt32& parameter)
    : fFormer(sMenuItemParameter) {
  if ((hi.attributes & kHICommandFromMenu) != 0) sMenuItemParameter = &parameter;
}

OSStatus LCarbonApp::CommandHandler(EventHandlerCallRef, EventRef event, void*) {
  LCommander* target = GetTarget();
  HICommand hi;
  if (target == nullptr || !Param(event, kEventParamDirectObject, typeHICommand, hi)) return eventNotHandledErr;
  SInt32 parameter = 0;
  const CommandT command = CommandOfHICommand(hi, parameter);
  if (command == cmd_Nothing) return eventNotHandledErr;
  const StMenuChoiceParameter fromMenu(hi, parameter);
  if (!target->ProcessCommand(command, &parameter)) return eventNotHandledErr;
  // Only a command the target accepted gets this far; a refused one has already returned as
  // unhandled.
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) bar->HiliteMenu(0);
  return noErr;
}

// Besides the system's own requests, this serves the event that StandardKeyHandler sends before it
// tests a key equivalent.
OSStatus LCarbonApp::MenuEnableHandler(EventHandlerCallRef, EventRef event, void*) {
  MenuRef menu = nullptr;
  if (LMenuBar::GetCurrentMenuBar() == nullptr || !Param(event, kEventParamDirectObject, typeMenuRef, menu) ||
      menu == nullptr) {
    return eventNotHandledErr;
  }
  UpdateMenuEnabling(menu);
  return noErr;
}

OSStatus LCarbonApp::ActivationHandler(EventHandlerCallRef, EventRef event, void*) {
  if (GetEventKind(event) == kEventAppDeactivated) {
    if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) bar->HiliteMenu(0);
    // The target is taken away before the windows are suspended. On the way back the windows
    // resume first, and the top commander restores a target only if none has been set by then.
    ForceTargetSwitch(nullptr);
    UDesktop::Suspend();
  } else {
    UDesktop::Resume();
    if (GetTarget() == nullptr && sTopCommander != nullptr) sTopCommander->RestoreTarget();
  }
  return noErr;
}

OSStatus LCarbonApp::MouseHandler(EventHandlerCallRef, EventRef event, void*) {
  Point portPoint;
  LWindow* window = MouseWindow(event, portPoint);
  // An event over none of the library's windows is left to others, before any help tag or click
  // handling.
  if (window == nullptr) return eventNotHandledErr;
  UInt32 modifiers = 0;
  Param(event, kEventParamKeyModifiers, typeUInt32, modifiers);
  EventRecord record;
  Param(event, kEventParamMouseLocation, typeQDPoint, record.where);
  record.modifiers = UInt16(modifiers);
  record.when = UInt32(GetEventTime(event) * 60.0);  // ticks as TickCount counts them
  switch (GetEventKind(event)) {
    case kEventMouseDown: {
      // These values stand when the event lacks the parameters: a single click of button 1.
      UInt16 button = 1;
      UInt32 clicks = 1;
      Param(event, kEventParamMouseButton, typeMouseButton, button);
      Param(event, kEventParamClickCount, typeUInt32, clicks);
      record.what = mouseDown;
      LHelpTags::Get().Dismiss();
      window->HandleClick(record, portPoint, button, SInt16(clicks));
      return noErr;
    }
    case kEventMouseWheelMoved: {
      UInt16 axis = 1;
      SInt32 delta = 0;
      Param(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, axis);
      Param(event, kEventParamMouseWheelDelta, typeSInt32, delta);
      LHelpTags::Get().Dismiss();
      window->HandleScrollWheel(portPoint, modifiers, axis, delta);
      return noErr;
    }
    // By the table in InstallEventHandlers, moves and drags end up here. Both update the cursor
    // and feed the help tags, which get the current tick count along with the position.
    default:
      window->AdjustCursor(record, portPoint);
      LHelpTags::Get().MouseMoved(window, portPoint, TickCount());
      return noErr;
  }
}

OSStatus LCarbonApp::WindowHandler(EventHandlerCallRef, EventRef event, void*) {
  UInt32 id = 0;
  Param(event, kEventParamWindowID, typeUInt32, id);
  LWindow* window = LWindow::FindWindowBySystemID(id);
  if (window == nullptr) return eventNotHandledErr;
  switch (GetEventKind(event)) {
    case kEventWindowUpdate: {
      SDimension16 size;
      window->GetFrameSize(size);
      // The whole frame is invalidated before the update, so everything is redrawn. Rect takes
      // top, left, bottom, right: a frame 400 wide and 300 high gives 0, 0, 300, 400.
      window->InvalPortRect(Rect{0, 0, size.height, size.width});
      window->UpdatePort();
      break;
    }
    // A window that is already active is not selected again, and while a modal window is up no
    // window is selected from here.
    case kEventWindowActivated:
      // The window system brought it to the front (a click on its frame, a shortcut).
      if (!window->IsActive() && UDesktop::FetchTopModal() == nullptr) window->Select();
      break;
    case kEventWindowBoundsChanged: {
      Point size;
      // The size comes as a point, with h the width and v the height. An event without it changes
      // nothing.
      if (Param(event, kEventParamWindowSize, typeQDPoint, size)) window->ContentResized(size.h, size.v);
      break;
    }
    case kEventWindowClose:
      // Closing goes through the window's command handling. Without a close box the request is
      // dropped, yet still reported as handled.
      if (window->HasAttribute(windAttr_CloseBox)) window->ProcessCommand(cmd_Close);
      break;
    case kEventWindowCollapsed:
      window->OnWindowCollapsed();
      break;
    case kEventWindowExpanded:
      window->OnWindowExpanded();
      break;
    default:
      return eventNotHandledErr;
  }
  return noErr;
}

OSStatus LCarbonApp::AppleEventHandler(EventHandlerCallRef, EventRef event, void* data) {
  auto* app = static_cast<LCarbonApp*>(data);
  UInt32 eventClass = 0, eventID = 0;
  if (!Param(event, kEventParamAEEventClass, typeType, eventClass) || !Param(event, kEventParamAEEventID, typeType, eventID)) {
    return eventNotHandledErr;
  }
  std::vector<std::string> files;
  UInt32 size = 0;
  // The list is optional: an Apple event without files is still passed on, with an empty vector.
  if (GetEventParameter(event, kEventParamDirectObject, typeFileList, nullptr, 0, &size, nullptr) == noErr && size > 0) {
    std::string list(size, '\0');
    GetEventParameter(event, kEventParamDirectObject, typeFileList, nullptr, size, nullptr, list.data());
    std::size_t start = 0;
    // Names are separated by zero bytes. For "a", zero, "b" the first pass takes "a" and moves
    // start to 2; the second finds no further zero, takes the rest and stops. A zero at the very
    // end adds no empty name.
    while (start < list.size()) {
      const std::size_t end = list.find('\0', start);
      files.push_back(list.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return app->HandleAppleEvent(eventClass, eventID, files) ? noErr : eventNotHandledErr;
}
