// The application's handlers on the event loop's application target: its own for the
// keyboard, commands, the menus' enabling and activation (UCarbonEvents), the class
// library's for typed text, the mouse, the windows and the required events.

#include <vector>

#include "app/TXApplication.h"
#include "app/UCarbonEvents.h"

void TXApplication::InstallEventHandlers() {
  struct Entry {
    EventHandlerUPP handler;
    std::vector<EventTypeSpec> types;
  };
  const Entry entries[] = {
      {&UCarbonEvents::DoKeyboard,
       {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat},
        {kEventClassKeyboard, kEventRawKeyUp}}},
      {&LCarbonApp::TextHandler, {{kEventClassTextInput, kEventTextInputUnicodeForKeyEvent}}},
      {&UCarbonEvents::DoProcessCommand, {{kEventClassCommand, kEventCommandProcess}}},
      {&UCarbonEvents::DoMenuEnableItems, {{kEventClassMenu, kEventMenuEnableItems}}},
      {&UCarbonEvents::DoActivation,
       {{kEventClassApplication, kEventAppActivated}, {kEventClassApplication, kEventAppDeactivated}}},
      {&LCarbonApp::MouseHandler,
       {{kEventClassMouse, kEventMouseDown}, {kEventClassMouse, kEventMouseMoved}, {kEventClassMouse, kEventMouseDragged},
        {kEventClassMouse, kEventMouseWheelMoved}}},
      {&LCarbonApp::WindowHandler,
       {{kEventClassWindow, kEventWindowUpdate}, {kEventClassWindow, kEventWindowActivated},
        {kEventClassWindow, kEventWindowBoundsChanged}, {kEventClassWindow, kEventWindowClose},
        {kEventClassWindow, kEventWindowCollapsed}, {kEventClassWindow, kEventWindowExpanded}}},
      {&LCarbonApp::AppleEventHandler, {{kEventClassAppleEvent, kEventAppleEvent}}},
  };
  RemoveEventHandlers();
  for (const Entry& e : entries) {
    EventHandlerRef ref = nullptr;
    InstallEventHandler(GetApplicationEventTarget(), e.handler, UInt32(e.types.size()), e.types.data(), this, &ref);
    fHandlers.push_back(ref);
  }
}
