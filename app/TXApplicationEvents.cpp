// The application's handlers on the event loop's application target: its own for the
// keyboard, commands, the menus' enabling and activation (UCarbonEvents), the class
// library's for typed text, the mouse, the windows and the required events.

#include <string>
#include <vector>

#include "app/TDocDropper.h"
#include "app/TXApplication.h"
#include "app/UCarbonEvents.h"

namespace {

// A file from the desktop dropped on one of the program's windows: a drag of that file onto
// the drop area under the mouse.
OSStatus DoFileDropped(EventHandlerCallRef, EventRef event, void*) {
  UInt32 size = 0;
  if (GetEventParameter(event, kEventParamDroppedFilePath, typeUTF8Text, nullptr, 0, &size, nullptr) != noErr)
    return eventNotHandledErr;
  std::string path(size, '\0');
  Point where{};
  UInt32 modifiers = 0;
  if (GetEventParameter(event, kEventParamDroppedFilePath, typeUTF8Text, nullptr, size, nullptr, path.data()) != noErr ||
      GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where) != noErr)
    return eventNotHandledErr;
  UInt32 window = 0;
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, sizeof modifiers, nullptr, &modifiers);
  GetEventParameter(event, kEventParamWindowID, typeUInt32, nullptr, sizeof window, nullptr, &window);
  TDocDropper::DropFileFromDesktop(path, where, UInt16(modifiers), window);
  return noErr;
}

}  // namespace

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
      {&DoFileDropped, {{kEventClassWindow, kEventWindowFileDropped}}},
  };
  RemoveEventHandlers();
  for (const Entry& e : entries) {
    EventHandlerRef ref = nullptr;
    InstallEventHandler(GetApplicationEventTarget(), e.handler, UInt32(e.types.size()), e.types.data(), this, &ref);
    fHandlers.push_back(ref);
  }
}
