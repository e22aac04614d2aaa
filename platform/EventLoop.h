#pragma once
// The application's event loop on SDL2: timers that fire on the main thread (intervals in
// seconds), event records of the old toolbox shape carrying the platform's virtual key codes
// and modifier flags, and a few questions about the mouse and the keyboard.
//
// The loop needs only SDL's timer and event subsystems, so it runs without a display; the
// window code initialises the video subsystem beside it.
//
// Keyboard convention on this platform: the Ctrl key plays the part of the Command key, the
// Alt key that of Option, and the Super (Windows) key that of Control.

#include "platform/MacTypes.h"

union SDL_Event;

// ---------------------------------------------------------------------------------------
// Event records

enum : UInt16 {
  nullEvent = 0,
  mouseDown = 1,
  mouseUp = 2,
  keyDown = 3,
  keyUp = 4,
  autoKey = 5,
};

// Modifier flags of EventRecord::modifiers and GetCurrentKeyModifiers().
enum : UInt16 {
  btnState = 0x0080,    // set while the mouse button is up
  cmdKey = 0x0100,      // Ctrl
  shiftKey = 0x0200,
  alphaLock = 0x0400,   // Caps Lock
  optionKey = 0x0800,   // Alt
  controlKey = 0x1000,  // Super
};

struct EventRecord {
  UInt16 what = nullEvent;
  UInt32 message = 0;  // keys: character code in bits 0-7, virtual key code in bits 8-15
  UInt32 when = 0;     // ticks (1/60 s) of TickCount()
  Point where;         // global coordinates of the mouse
  UInt16 modifiers = 0;
};

// Virtual key codes of the platform (positions on a US keyboard). Those the program names:
enum : UInt16 {
  kVK_ANSI_E = 0x0E,
  kVK_ANSI_R = 0x0F,
  kVK_ANSI_N = 0x2D,
  kVK_ANSI_Period = 0x2F,
  kVK_Return = 0x24,
  kVK_Tab = 0x30,
  kVK_Space = 0x31,
  kVK_Delete = 0x33,
  kVK_Escape = 0x35,
  kVK_Command = 0x37,
  kVK_Shift = 0x38,
  kVK_CapsLock = 0x39,
  kVK_Option = 0x3A,
  kVK_Control = 0x3B,
  kVK_F10 = 0x6D,
  kVK_F11 = 0x67,
  kVK_Home = 0x73,
  kVK_PageUp = 0x74,
  kVK_ForwardDelete = 0x75,
  kVK_End = 0x77,
  kVK_PageDown = 0x79,
  kVK_LeftArrow = 0x7B,
  kVK_RightArrow = 0x7C,
  kVK_DownArrow = 0x7D,
  kVK_UpArrow = 0x7E,
};
constexpr UInt16 kNoVirtualKey = 0xFFFF;

// The virtual key code of an SDL scancode; kNoVirtualKey for keys the platform has not.
UInt16 VirtualKeyFromScancode(int sdlScancode);
// The SDL scancode of a virtual key code; 0 (unknown) when there is none.
int ScancodeFromVirtualKey(UInt16 virtualKey);
// The modifier flags of an SDL key-modifier state (SDL_Keymod).
UInt16 ModifiersFromSDLKeymod(int sdlKeymod);

// Fills the record from a keyboard or mouse event; false (record untouched) for other events.
// Key events: what is keyDown, autoKey (a repeat) or keyUp, the message carries the character
// (ASCII for printable keys, control codes for Return, Tab, Escape, Delete) and the virtual key.
bool MakeEventRecord(const SDL_Event& event, EventRecord& record);

UInt32 TickCount();                 // ticks of 1/60 s since the program started
double GetCurrentEventTime();       // seconds since the program started, on the same clock
UInt16 GetCurrentKeyModifiers();    // modifier flags of the keys held now (no btnState)
Point GetGlobalMouse();             // the mouse in global (screen) coordinates
// The mouse as the events taken so far left it, without those still waiting: where it was
// when the event being handled happened.
Point GetMouseOfTakenEvents();
bool IsVirtualKeyDown(UInt16 virtualKey);  // the keyboard map, as the toolbox's GetKeys gives it
bool MouseButtonStillDown();        // the button is down and no release waits in the queue
// Waits at most the seconds for another mouse event to arrive, leaving it queued; true when
// one came. For loops that read the mouse while the button is held (GetGlobalMouse and
// MouseButtonStillDown then see it) without handing events to the application.
bool WaitForMouseEvent(double maxSeconds);

// ---------------------------------------------------------------------------------------
// The loop and its timers

using EventLoopRef = struct OpaqueEventLoop*;
using EventLoopTimerRef = UInt64;   // 0 for none
using EventLoopTimerProc = void (*)(EventLoopTimerRef timer, void* userData);
// Events that the loop takes from the queue; true when handled.
using EventLoopEventHandler = bool (*)(const SDL_Event& event, void* userData);

// Initialises SDL's timer and event subsystems once; false (with SDL's error) when it fails.
bool InitEventLoop();
EventLoopRef GetMainEventLoop();

// A repeating timer of the loop: it fires first after delay seconds, then every interval
// seconds (an interval of 0 or less fires once). Callbacks run on the loop's thread from
// within the loop and must not throw; a timer is never re-entered from a nested loop, and
// missed firings while the loop was busy fold into one.
EventLoopTimerRef InstallEventLoopTimer(EventLoopRef loop, double delaySeconds,
                                        double intervalSeconds, EventLoopTimerProc proc,
                                        void* userData);
bool RemoveEventLoopTimer(EventLoopTimerRef timer);  // false when it was not installed
bool IsEventLoopTimerInstalled(EventLoopTimerRef timer);

void SetEventLoopEventHandler(EventLoopEventHandler handler, void* userData);

// A message to the loop from any thread: the procedure runs once on the loop's thread, in the
// order posted, from within the next pass of the loop (a waiting loop is woken). Messages
// still waiting when the program ends are never run.
using EventLoopMessageProc = void (*)(void* userData);
void PostEventLoopMessage(EventLoopMessageProc proc, void* userData);
// Runs the messages that wait now (the loop does this on each pass); the number run.
int RunPostedEventLoopMessages();

// Runs until QuitApplicationEventLoop.
void RunApplicationEventLoop();
// Runs for at most the given seconds; true when it ended because quitting was asked.
bool RunEventLoopFor(double seconds);
// Handles what is due now and waits at most maxWaitSeconds for one event; for modal loops.
void RunEventLoopOnce(double maxWaitSeconds);
// Ends the running loop (callable from any thread). An SDL quit event asks for this too.
void QuitApplicationEventLoop();
bool IsQuitRequested();

// ---------------------------------------------------------------------------------------
// Mouse tracking

enum : UInt16 {
  kMouseTrackingMouseDown = 1,
  kMouseTrackingMouseUp = 2,
  kMouseTrackingMouseExited = 3,
  kMouseTrackingMouseEntered = 4,
  kMouseTrackingMouseDragged = 5,
  kMouseTrackingKeyModifiersChanged = 6,
  kMouseTrackingUserCancelled = 7,
  kMouseTrackingTimedOut = 8,
  kMouseTrackingMouseMoved = 9,
};

// Waits for the next mouse event (or a change of the modifier keys) and reports it, with the
// mouse in global coordinates. Other events stay queued for the loop. A quit that is asked for
// meanwhile ends the wait with kMouseTrackingUserCancelled.
OSStatus TrackMouseLocation(Point* where, UInt16* result);
// The same, but gives up after the time given (seconds; negative waits for ever) with
// kMouseTrackingTimedOut and the mouse where the events taken so far left it.
OSStatus TrackMouseLocationWithTimeout(Point* where, UInt16* result, double timeoutSeconds);

// ---------------------------------------------------------------------------------------
// Handler tables by event class and kind
//
// Every event the loop takes from SDL's queue becomes an event object of a class and a kind
// with named, typed parameters, and is sent to the application's event target. A target
// holds handlers, each for a set of (class, kind) pairs; the handler installed last is asked
// first. A handler answers noErr when it handled the event and eventNotHandledErr (-9874) to
// let the next handler of the target act; CallNextEventHandler asks the rest of the chain
// from within a handler. An event that no handler takes falls back to the loop's own
// handling (a quit from the window system then ends the loop).
//
// Events that the loop makes, and their parameters (name, type):
//   keyboard 'keyb'  1 raw key down, 2 repeat, 3 up: 'kchr' 'TEXT' (1 byte, Mac Roman),
//                    'kcod' 'magn' (virtual key code), 'kmod' 'magn' (modifier flags),
//                    'mloc' 'QDpt' (global mouse), 'wind' 'magn' (window id)
//   text 'text'      2 text typed: 'tutf' 'utf8' (the UTF-8 bytes), 'wind'
//   mouse 'mous'     1 down, 2 up, 5 moved, 6 dragged, 10 wheel: 'mloc' 'QDpt' (global),
//                    'wmou' 'QDpt' (within the window's content), 'kmod', 'wind',
//                    'mbtn' 'mbtn' (UInt16: 1 left, 2 right, 3 middle), 'ccnt' 'magn'
//                    (click count); wheel: 'mwax' 'mwax' (UInt16: 0 horizontal, 1
//                    vertical), 'mwdl' 'long' (steps, positive up or right)
//   window 'wind'    1 update, 5 activated, 6 deactivated, 27 bounds changed ('wsiz'
//                    'QDpt' the new content size, height in v), 67 collapsed, 70
//                    expanded, 72 close asked: each with 'wind'; 1001 a file from the
//                    desktop dropped on it: 'path' 'utf8' (the file's path), 'mloc'
//                    (global mouse), 'kmod', 'wind'
//   application 'appl' 3 quit asked by the window system
// Window ids are those of GLContext::GetWindow (SDL_GetWindowID); 0 for none.

using EventRef = struct OpaqueEventRef*;
using EventTargetRef = struct OpaqueEventTargetRef*;
using EventHandlerRef = struct OpaqueEventHandlerRef*;
using EventHandlerCallRef = struct OpaqueEventHandlerCallRef*;
using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef nextHandler, EventRef event, void* userData);
using EventHandlerUPP = EventHandlerProcPtr;
using EventParamName = OSType;
using EventParamType = OSType;

struct EventTypeSpec {
  UInt32 eventClass;
  UInt32 eventKind;
};

constexpr OSStatus eventNotHandledErr = -9874;
constexpr OSStatus eventParameterNotFoundErr = -9870;
constexpr OSStatus eventHandlerAlreadyInstalledErr = -9876;
constexpr OSStatus eventInternalErr = -9868;

enum : UInt32 {
  kEventClassKeyboard = 'keyb',
  kEventClassTextInput = 'text',
  kEventClassMouse = 'mous',
  kEventClassWindow = 'wind',
  kEventClassApplication = 'appl',
  kEventClassCommand = 'cmds',
  kEventClassMenu = 'menu',
  kEventClassAppleEvent = 'eppc',
};

enum : UInt32 {
  kEventRawKeyDown = 1,
  kEventRawKeyRepeat = 2,
  kEventRawKeyUp = 3,
  kEventTextInputUnicodeForKeyEvent = 2,
  kEventMouseDown = 1,
  kEventMouseUp = 2,
  kEventMouseMoved = 5,
  kEventMouseDragged = 6,
  kEventMouseWheelMoved = 10,
  kEventWindowUpdate = 1,
  kEventWindowActivated = 5,
  kEventWindowDeactivated = 6,
  kEventWindowBoundsChanged = 27,
  kEventWindowCollapsed = 67,
  kEventWindowExpanded = 70,
  kEventWindowClose = 72,
  kEventWindowFileDropped = 1001,
  kEventAppActivated = 1,
  kEventAppDeactivated = 2,
  kEventAppQuit = 3,
  kEventCommandProcess = 1,
  kEventMenuBeginTracking = 1,
  kEventMenuEndTracking = 2,
  kEventMenuEnableItems = 8,
  kEventAppleEvent = 1,
};

enum : EventParamName {
  kEventParamKeyMacCharCodes = 'kchr',
  kEventParamKeyCode = 'kcod',
  kEventParamKeyModifiers = 'kmod',
  kEventParamMouseLocation = 'mloc',
  kEventParamWindowMouseLocation = 'wmou',
  kEventParamMouseButton = 'mbtn',
  kEventParamClickCount = 'ccnt',
  kEventParamMouseWheelAxis = 'mwax',
  kEventParamMouseWheelDelta = 'mwdl',
  kEventParamWindowID = 'wind',
  kEventParamWindowSize = 'wsiz',
  kEventParamTextUTF8 = 'tutf',
  kEventParamDroppedFilePath = 'path',
  kEventParamDirectObject = '----',
  kEventParamAEEventClass = 'evcl',
  kEventParamAEEventID = 'evid',
};

enum : EventParamType {
  typeChar = 'TEXT',
  typeUTF8Text = 'utf8',
  typeUInt32 = 'magn',
  typeSInt32 = 'long',
  typeUInt16 = 'ushr',
  typeQDPoint = 'QDpt',
  typeMouseButton = 'mbtn',
  typeMouseWheelAxis = 'mwax',
  typeHICommand = 'hcmd',
  typeMenuRef = 'menu',
  typeType = 'type',
  typeFileList = 'flst',  // file paths, UTF-8, each ended by a zero byte
  typeWildCard = '****',  // as the desired type: whatever the parameter holds
};

// A new event of the class and kind, timed now; the caller releases it.
EventRef CreateEvent(UInt32 eventClass, UInt32 eventKind);
EventRef RetainEvent(EventRef event);
void ReleaseEvent(EventRef event);
UInt32 GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
double GetEventTime(EventRef event);  // seconds since the program started
void SetEventTime(EventRef event, double seconds);

// Stores a parameter (replacing one of the same name). paramErr for a null event or data.
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, UInt32 size,
                           const void* data);
// Copies at most bufferSize bytes of the parameter into data (data may be null to ask only its
// size). eventParameterNotFoundErr when the event has no such parameter or it is of another
// type than desiredType (typeWildCard accepts any).
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType desiredType,
                           EventParamType* actualType, UInt32 bufferSize, UInt32* actualSize, void* data);

EventTargetRef GetApplicationEventTarget();
// Handler for the listed (class, kind) pairs; asked before the handlers installed earlier.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, UInt32 numTypes,
                             const EventTypeSpec* types, void* userData, EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef handler);
// From within a handler: asks the handlers after it; eventNotHandledErr when none takes it.
OSStatus CallNextEventHandler(EventHandlerCallRef nextHandler, EventRef event);
// Asks the target's handlers for the event, newest first, until one takes it.
OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);

// The event that the loop made of the SDL event, or null for events it does not pass on
// (the caller releases it).
EventRef MakeEventFromSDL(const SDL_Event& event);

// Text input (the 'text' events): on while an editable field is the keyboard's target.
void StartTextInput();
void StopTextInput();
