// The handler tables of the event loop: event objects with typed parameters, targets with
// chains of handlers, and the events made of what SDL delivers.

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "platform/EventLoop.h"

// Turns SDL events into reference-counted event objects and offers them to handlers held by a
// target. MakeEventFromSDL picks a class and kind and stores the details as named byte copies,
// which handlers read back through GetEventParameter. SendEventToEventTarget gathers the matching
// handlers, newest first, into a call record on its stack, and CallFrom walks that record until
// one answers something other than eventNotHandledErr. A handler may continue the same walk itself
// through CallNextEventHandler. Sending does not release the event; whoever created or retained it
// must do so.
struct OpaqueEventRef {
  struct Parameter {
    // Compared with the type the reader asks for; the bytes themselves are never converted.
    EventParamType type = 0;
    std::vector<UInt8> bytes;
  };
  UInt32 eventClass = 0;
  UInt32 eventKind = 0;
  double time = 0.0;
  // Starts at 1 for the creator. It is a plain int, so threads must not retain or release the same
  // event at the same time.
  int references = 1;
  std::map<EventParamName, Parameter> parameters;
};

struct OpaqueEventHandlerRef {
  // Lets RemoveEventHandler find the list to search from the handler reference alone.
  OpaqueEventTargetRef* target = nullptr;
  EventHandlerUPP proc = nullptr;
  std::vector<EventTypeSpec> types;
  void* userData = nullptr;
  // Set on removal so that a dispatch whose chain was built earlier skips this handler.
  bool removed = false;

  bool Handles(UInt32 eventClass, UInt32 eventKind) const {
    return std::any_of(types.begin(), types.end(), [&](const EventTypeSpec& t) {
      return t.eventClass == eventClass && t.eventKind == eventKind;
    });
  }
};

struct OpaqueEventTargetRef {
  std::vector<std::shared_ptr<OpaqueEventHandlerRef>> handlers;  // oldest first
};

// One dispatch in progress: the handlers that the event is offered to, newest first.
struct OpaqueEventHandlerCallRef {
  // Shared ownership keeps a handler's memory alive when it removes itself, or another in the
  // chain, during the dispatch.
  std::vector<std::shared_ptr<OpaqueEventHandlerRef>> chain;
  std::size_t next = 0;
};

namespace {

OpaqueEventTargetRef sApplicationTarget;

// Shared by the first send and by CallNextEventHandler, both moving the same position. With chain
// A, B, C, if A asks for the next and B and C both decline, next is already 3; when A then
// declines too, the loop ends without asking B or C again.
OSStatus CallFrom(OpaqueEventHandlerCallRef& call, EventRef event) {
  while (call.next < call.chain.size()) {
    // The position advances before the call, so a handler that asks for the next one does not
    // reach itself again.
    const std::shared_ptr<OpaqueEventHandlerRef> handler = call.chain[call.next++];
    if (handler->removed || handler->proc == nullptr) continue;
    const OSStatus status = handler->proc(&call, event, handler->userData);
    // Any other status, errors included, counts as an answer and stops the chain.
    if (status != eventNotHandledErr) return status;
  }
  return eventNotHandledErr;
}

template <class T>
void Set(EventRef event, EventParamName name, EventParamType type, const T& value) {
  SetEventParameter(event, name, type, sizeof(T), &value);
}

// Point holds 16-bit coordinates; a value such as 40000 becomes 32767 instead of wrapping to a
// negative one.
SInt16 Clamp16(int v) { return SInt16(std::clamp(v, -32768, 32767)); }

// Adds the window's position before clamping. For a window at x 100, y 50, the point x 10, y 20
// gives v 70, h 110. Without the video subsystem or a known window, the coordinates come back
// unshifted.
Point WindowToGlobal(Uint32 windowID, int x, int y) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowID)) {
      int wx = 0;
      int wy = 0;
      SDL_GetWindowPosition(window, &wx, &wy);
      x += wx;
      y += wy;
    }
  }
  return Point{Clamp16(y), Clamp16(x)};
}

// SDL numbers the middle button 2 and the right one 3, the reverse of the event parameter, so the
// two are swapped; further buttons keep SDL's number.
UInt16 ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return UInt16(sdlButton);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Events

EventRef CreateEvent(UInt32 eventClass, UInt32 eventKind) {
  auto* event = new OpaqueEventRef;
  event->eventClass = eventClass;
  event->eventKind = eventKind;
  event->time = GetCurrentEventTime();
  return event;
}

EventRef RetainEvent(EventRef event) {
  if (event != nullptr) ++event->references;
  return event;
}

void ReleaseEvent(EventRef event) {
  // The count must reach exactly 0 to delete, after which every copy of the pointer is invalid.
  if (event != nullptr && --event->references == 0) delete event;
}

UInt32 GetEventClass(EventRef event) { return event != nullptr ? event->eventClass : 0; }
UInt32 GetEventKind(EventRef event) { return event != nullptr ? event->eventKind : 0; }
double GetEventTime(EventRef event) { return event != nullptr ? event->time : 0.0; }

void SetEventTime(EventRef event, double seconds) {
  if (event != nullptr) event->time = seconds;
}

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, UInt32 size,
                           const void* data) {
  if (event == nullptr || (data == nullptr && size > 0)) return paramErr;
  // Creates the entry or reuses the one of that name, so setting a name twice leaves only the
  // later type and bytes.
  OpaqueEventRef::Parameter& p = event->parameters[name];
  p.type = type;
  p.bytes.assign(static_cast<const UInt8*>(data), static_cast<const UInt8*>(data) + size);
  return noErr;
}

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, UInt32 bufferSize, UInt32* actualSize, void* data) {
  if (event == nullptr) return paramErr;
  const auto it = event->parameters.find(name);
  if (it == event->parameters.end()) return eventParameterNotFoundErr;
  const OpaqueEventRef::Parameter& p = it->second;
  if (desiredType != typeWildCard && desiredType != p.type) return eventParameterNotFoundErr;
  if (actualType != nullptr) *actualType = p.type;
  // Reports the full stored size even when fewer bytes are copied: a 10-byte parameter read into a
  // 4-byte buffer copies 4 and reports 10, which is how a caller detects truncation.
  if (actualSize != nullptr) *actualSize = UInt32(p.bytes.size());
  if (data != nullptr && !p.bytes.empty()) std::memcpy(data, p.bytes.data(), std::min<std::size_t>(bufferSize, p.bytes.size()));
  return noErr;
}

// ---------------------------------------------------------------------------------------
// Targets and handlers

EventTargetRef GetApplicationEventTarget() { return &sApplicationTarget; }

// Copies the type list, so the caller's array need not outlive the call. With no types the handler
// is installed but matches nothing. Installing the same procedure twice makes two separate
// entries.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, UInt32 numTypes,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef) {
  if (target == nullptr || handler == nullptr || (numTypes > 0 && types == nullptr)) return paramErr;
  auto entry = std::make_shared<OpaqueEventHandlerRef>();
  entry->target = target;
  entry->proc = handler;
  entry->types.assign(types, types + numTypes);
  entry->userData = userData;
  target->handlers.push_back(entry);
  // A borrowed pointer: the target's list owns the entry, and the reference is good only until the
  // handler is removed.
  if (outRef != nullptr) *outRef = entry.get();
  return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
  if (handler == nullptr || handler->target == nullptr) return paramErr;
  auto& list = handler->target->handlers;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.get() == handler; });
  if (it == list.end()) return paramErr;
  (*it)->removed = true;  // a dispatch in progress still holds it, and passes it by
  // Drops the list's share, which frees the handler unless a running dispatch still holds it;
  // hence the flag is set first.
  list.erase(it);
  return noErr;
}

OSStatus CallNextEventHandler(EventHandlerCallRef nextHandler, EventRef event) {
  if (nextHandler == nullptr || event == nullptr) return paramErr;
  return CallFrom(*nextHandler, event);
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
  if (event == nullptr || target == nullptr) return paramErr;
  // The chain is fixed before the first handler runs, so handlers installed during the dispatch
  // see only later events. The record lives on this stack frame, so a handler must not keep its
  // nextHandler reference after returning.
  OpaqueEventHandlerCallRef call;
  for (auto it = target->handlers.rbegin(); it != target->handlers.rend(); ++it) {
    if ((*it)->Handles(event->eventClass, event->eventKind)) call.chain.push_back(*it);
  }
  return CallFrom(call, event);
}

// ---------------------------------------------------------------------------------------
// Events made of SDL's

EventRef MakeEventFromSDL(const SDL_Event& e) {
  EventRef event = nullptr;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      EventRecord record;
      // Checked before anything is created, so a refused key event leaves nothing to release.
      if (!MakeEventRecord(e, record)) return nullptr;
      const UInt32 kind = e.type == SDL_KEYUP ? kEventRawKeyUp : (e.key.repeat ? kEventRawKeyRepeat : kEventRawKeyDown);
      event = CreateEvent(kEventClassKeyboard, kind);
      const char character = char(record.message & 0xFF);
      SetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, 1, &character);
      // The message packs two values: 0x0E65 splits into character 0x65 ('e') and virtual key
      // 0x0E.
      Set(event, kEventParamKeyCode, typeUInt32, UInt32((record.message >> 8) & 0xFF));
      Set(event, kEventParamKeyModifiers, typeUInt32, UInt32(record.modifiers));
      Set(event, kEventParamMouseLocation, typeQDPoint, record.where);
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.key.windowID));
      break;
    }
    case SDL_TEXTINPUT: {
      event = CreateEvent(kEventClassTextInput, kEventTextInputUnicodeForKeyEvent);
      // The length leaves out the terminating zero, so readers must rely on the reported size.
      SetEventParameter(event, kEventParamTextUTF8, typeUTF8Text, UInt32(std::strlen(e.text.text)), e.text.text);
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.text.windowID));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      event = CreateEvent(kEventClassMouse, e.type == SDL_MOUSEBUTTONDOWN ? kEventMouseDown : kEventMouseUp);
      // Uses the position carried by the event, not the current mouse, which may have moved while
      // the event was queued.
      Set(event, kEventParamMouseLocation, typeQDPoint, WindowToGlobal(e.button.windowID, e.button.x, e.button.y));
      Set(event, kEventParamWindowMouseLocation, typeQDPoint, Point{Clamp16(e.button.y), Clamp16(e.button.x)});
      Set(event, kEventParamKeyModifiers, typeUInt32, UInt32(ModifiersFromSDLKeymod(SDL_GetModState())));
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.button.windowID));
      Set(event, kEventParamMouseButton, typeMouseButton, ButtonOf(e.button.button));
      Set(event, kEventParamClickCount, typeUInt32, UInt32(std::max<int>(1, e.button.clicks)));
      break;
    }
    case SDL_MOUSEMOTION: {
      // The state is a mask of held buttons, so motion with any button down is a drag.
      event = CreateEvent(kEventClassMouse, e.motion.state != 0 ? kEventMouseDragged : kEventMouseMoved);
      Set(event, kEventParamMouseLocation, typeQDPoint, WindowToGlobal(e.motion.windowID, e.motion.x, e.motion.y));
      Set(event, kEventParamWindowMouseLocation, typeQDPoint, Point{Clamp16(e.motion.y), Clamp16(e.motion.x)});
      Set(event, kEventParamKeyModifiers, typeUInt32, UInt32(ModifiersFromSDLKeymod(SDL_GetModState())));
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.motion.windowID));
      break;
    }
    case SDL_MOUSEWHEEL: {
      event = CreateEvent(kEventClassMouse, kEventMouseWheelMoved);
      const bool flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED;
      // One event carries one axis, and vertical wins: x 2, y 1 reports vertical 1. When both are
      // 0 it reports vertical with delta 0.
      const bool vertical = e.wheel.y != 0 || e.wheel.x == 0;
      SInt32 delta = vertical ? e.wheel.y : e.wheel.x;
      // SDL negates the values when the direction is flipped, so a flipped y of -3 is reported as
      // 3.
      if (flipped) delta = -delta;
      Set(event, kEventParamMouseWheelAxis, typeMouseWheelAxis, UInt16(vertical ? 1 : 0));
      Set(event, kEventParamMouseWheelDelta, typeSInt32, delta);
      Set(event, kEventParamMouseLocation, typeQDPoint, GetMouseOfTakenEvents());
      Set(event, kEventParamKeyModifiers, typeUInt32, UInt32(ModifiersFromSDLKeymod(SDL_GetModState())));
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.wheel.windowID));
      break;
    }
    case SDL_WINDOWEVENT: {
      UInt32 kind = 0;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED: kind = kEventWindowUpdate; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: kind = kEventWindowActivated; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: kind = kEventWindowDeactivated; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED: kind = kEventWindowBoundsChanged; break;
        case SDL_WINDOWEVENT_MINIMIZED: kind = kEventWindowCollapsed; break;
        case SDL_WINDOWEVENT_RESTORED: kind = kEventWindowExpanded; break;
        case SDL_WINDOWEVENT_CLOSE: kind = kEventWindowClose; break;
        default: return nullptr;
      }
      event = CreateEvent(kEventClassWindow, kind);
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.window.windowID));
      // Moves share this kind but carry a position in data1 and data2, so only size changes get
      // the size parameter; handlers must accept its absence.
      if (kind == kEventWindowBoundsChanged && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Set(event, kEventParamWindowSize, typeQDPoint, Point{Clamp16(e.window.data2), Clamp16(e.window.data1)});
      }
      break;
    }
    case SDL_DROPFILE: {
      if (e.drop.file == nullptr) return nullptr;
      event = CreateEvent(kEventClassWindow, kEventWindowFileDropped);
      // Copies the path into the event, which then no longer depends on SDL's string; that string
      // is not freed here.
      SetEventParameter(event, kEventParamDroppedFilePath, typeUTF8Text, UInt32(std::strlen(e.drop.file)), e.drop.file);
      Set(event, kEventParamMouseLocation, typeQDPoint, GetGlobalMouse());
      Set(event, kEventParamKeyModifiers, typeUInt32, UInt32(ModifiersFromSDLKeymod(SDL_GetModState())));
      Set(event, kEventParamWindowID, typeUInt32, UInt32(e.drop.windowID));
      break;
    }
    case SDL_QUIT:
      event = CreateEvent(kEventClassApplication, kEventAppQuit);
      break;
    default:
      return nullptr;
  }
  return event;
}

void StartTextInput() {
  // Does nothing when the loop runs without the video subsystem.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StartTextInput();
}

void StopTextInput() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_StopTextInput();
}
