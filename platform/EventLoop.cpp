#include "platform/EventLoop.h"

#include <SDL.h>

#include <atomic>
#include <bitset>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/KeyCharacters.h"
#include "platform/WindowSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kProgramStart = Clock::now();

double NowSeconds() {
  return std::chrono::duration<double>(Clock::now() - kProgramStart).count();
}

struct Timer {
  double due = 0.0;       // seconds of NowSeconds()
  double interval = 0.0;  // seconds; 0 or less fires once
  EventLoopTimerProc proc = nullptr;
  void* userData = nullptr;
  bool firing = false;
};

// Timers and handlers belong to the loop's thread; only the quit flag crosses threads.
std::map<EventLoopTimerRef, Timer> sTimers;
EventLoopTimerRef sLastTimerID = 0;
EventLoopEventHandler sHandler = nullptr;
void* sHandlerData = nullptr;
std::atomic<bool> sQuitRequested{false};
std::atomic<Uint32> sWakeEventType{0};  // wakes a waiting loop after a quit from elsewhere
bool sInitialised = false;

// Messages posted from other threads, run on the loop's thread.
std::mutex sMessagesMutex;
std::deque<std::pair<EventLoopMessageProc, void*>> sMessages;

// The mouse as the events that passed through here left it. Events pushed into the queue
// (scripts, tests) never reach SDL's own mouse state, so once a mouse event has passed,
// these are what the program reads; before that, SDL's state (or nothing without video).
bool sButtonDown = false;
Point sMouse;
bool sMouseNoted = false;

// The keys whose press has passed through the loop and whose release has not: events pushed
// into the queue (scripts, tests) never reach SDL's own keyboard state either. A window that
// loses the focus gets no releases, so every key counts as up then.
std::bitset<SDL_NUM_SCANCODES> sKeysHeld;

void NoteKeyEvent(const SDL_Event& e) {
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    const int scancode = e.key.keysym.scancode;
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES) sKeysHeld[std::size_t(scancode)] = e.type == SDL_KEYDOWN;
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    sKeysHeld.reset();
  }
}

struct OpaqueEventLoopTag {};
OpaqueEventLoopTag sMainLoop;

bool VideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

SInt16 ClampToShort(int v) {
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return static_cast<SInt16>(v);
}

Point GlobalPoint(Uint32 windowID, int x, int y) {
  if (VideoIsUp()) {
    if (SDL_Window* window = SDL_GetWindowFromID(windowID)) {
      int wx = 0;
      int wy = 0;
      SDL_GetWindowPosition(window, &wx, &wy);
      x += wx;
      y += wy;
    }
  }
  Point p;
  p.h = ClampToShort(x);
  p.v = ClampToShort(y);
  return p;
}

// What a mouse event tells about the button and the position, applied to a state.
void ApplyMouseEvent(const SDL_Event& e, Point& mouse, bool& buttonDown) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      mouse = GlobalPoint(e.motion.windowID, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      buttonDown = true;
      mouse = GlobalPoint(e.button.windowID, e.button.x, e.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      buttonDown = false;
      mouse = GlobalPoint(e.button.windowID, e.button.x, e.button.y);
      break;
    default:
      break;
  }
}

// A point in no window: where the pointer counts as being once it has left the program's
// windows (no event says where it went).
constexpr Point kOutsideEveryWindow{-32768, -32768};

void NoteMouseEvent(const SDL_Event& e) {
  // The pointer left a window. A held button keeps the drag's last place: the window system
  // goes on reporting the drag to the window it started in.
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
    if (!sButtonDown) {
      sMouse = kOutsideEveryWindow;
      sMouseNoted = true;
    }
    return;
  }
  if (e.type != SDL_MOUSEMOTION && e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) return;
  ApplyMouseEvent(e, sMouse, sButtonDown);
  sMouseNoted = true;
  if (e.type == SDL_MOUSEMOTION) RevealObscuredCursor();
}

constexpr int kQueuePeekLimit = 256;

// The mouse events waiting in the queue, oldest first (at most kQueuePeekLimit).
int PeekMouseEvents(SDL_Event* events) {
  if (!sInitialised) return 0;
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(events, kQueuePeekLimit, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP);
  return std::max(count, 0);
}

// Where the pointer is once the mouse events already waiting have been taken: a motion
// that has happened is where the mouse is, whether or not the program has handled it (SDL
// keeps its own state the same way for the events it queues).
Point QueuedMousePosition() {
  Point mouse = sMouse;
  bool buttonDown = sButtonDown;
  SDL_Event events[kQueuePeekLimit];
  const int count = PeekMouseEvents(events);
  for (int i = 0; i < count; ++i) ApplyMouseEvent(events[i], mouse, buttonDown);
  return mouse;
}

// Whether a release of the button waits in the queue.
bool ReleaseWaiting() {
  SDL_Event events[kQueuePeekLimit];
  const int count = PeekMouseEvents(events);
  for (int i = 0; i < count; ++i)
    if (events[i].type == SDL_MOUSEBUTTONUP) return true;
  return false;
}

void Dispatch(const SDL_Event& e) {
  // The dropped file's path is SDL's to free once the event has been handled.
  struct DropFileFree {
    const SDL_Event& event;
    ~DropFileFree() {
      if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    }
  } dropFileFree{e};
  NoteMouseEvent(e);
  NoteKeyEvent(e);
  if (e.type == sWakeEventType.load() && e.user.data1 == &sMainLoop) return;
  if (sHandler != nullptr && sHandler(e, sHandlerData)) return;
  // Then the handler tables; what no handler takes falls back to the loop's own handling.
  if (EventRef event = MakeEventFromSDL(e)) {
    const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
    ReleaseEvent(event);
    if (status != eventNotHandledErr) return;
  }
  if (e.type == SDL_QUIT) sQuitRequested = true;
}

void FireDueTimers() {
  const double now = NowSeconds();
  std::vector<EventLoopTimerRef> due;
  for (const auto& [id, t] : sTimers) {
    if (t.due <= now && !t.firing) due.push_back(id);
  }
  for (EventLoopTimerRef id : due) {
    auto it = sTimers.find(id);  // an earlier callback may have removed it
    if (it == sTimers.end() || it->second.firing) continue;
    Timer& t = it->second;
    EventLoopTimerProc proc = t.proc;
    void* data = t.userData;
    if (t.interval <= 0.0) {
      sTimers.erase(it);
    } else {
      // The next firing in the future on the timer's own beat; missed ones fold into this one.
      const double missed = std::floor((now - t.due) / t.interval);
      t.due += t.interval * (missed + 1.0);
      t.firing = true;
    }
    if (proc != nullptr) proc(id, data);
    auto after = sTimers.find(id);
    if (after != sTimers.end()) after->second.firing = false;
  }
}

double SecondsToNextTimer() {
  double next = -1.0;
  for (const auto& [id, t] : sTimers) {
    if (t.firing) continue;
    if (next < 0.0 || t.due < next) next = t.due;
  }
  return next < 0.0 ? -1.0 : std::max(0.0, next - NowSeconds());
}

// Mac character codes of the keys that have no printable character.
UInt8 CharacterOfKey(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN: return keychar::kReturn;
    case SDLK_KP_ENTER: return keychar::kEnter;
    case SDLK_TAB: return keychar::kTab;
    case SDLK_ESCAPE: return keychar::kEscape;
    case SDLK_BACKSPACE: return keychar::kBackspace;
    case SDLK_DELETE: return keychar::kForwardDelete;
    case SDLK_LEFT: return keychar::kLeft;
    case SDLK_RIGHT: return keychar::kRight;
    case SDLK_UP: return keychar::kUp;
    case SDLK_DOWN: return keychar::kDown;
    case SDLK_HOME: return keychar::kHome;
    case SDLK_END: return keychar::kEnd;
    case SDLK_PAGEUP: return keychar::kPageUp;
    case SDLK_PAGEDOWN: return keychar::kPageDown;
    default: break;
  }
  if (key.sym >= 32 && key.sym < 127) {
    char c = static_cast<char>(key.sym);
    const bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return static_cast<UInt8>(c);
  }
  return 0;
}

struct KeyPair {
  SDL_Scancode scancode;
  UInt16 virtualKey;
};

// Positions of the keys on a US keyboard, by the platform's virtual key codes.
constexpr KeyPair kKeys[] = {
    {SDL_SCANCODE_A, 0x00}, {SDL_SCANCODE_S, 0x01}, {SDL_SCANCODE_D, 0x02},
    {SDL_SCANCODE_F, 0x03}, {SDL_SCANCODE_H, 0x04}, {SDL_SCANCODE_G, 0x05},
    {SDL_SCANCODE_Z, 0x06}, {SDL_SCANCODE_X, 0x07}, {SDL_SCANCODE_C, 0x08},
    {SDL_SCANCODE_V, 0x09}, {SDL_SCANCODE_NONUSBACKSLASH, 0x0A}, {SDL_SCANCODE_B, 0x0B},
    {SDL_SCANCODE_Q, 0x0C}, {SDL_SCANCODE_W, 0x0D}, {SDL_SCANCODE_E, 0x0E},
    {SDL_SCANCODE_R, 0x0F}, {SDL_SCANCODE_Y, 0x10}, {SDL_SCANCODE_T, 0x11},
    {SDL_SCANCODE_1, 0x12}, {SDL_SCANCODE_2, 0x13}, {SDL_SCANCODE_3, 0x14},
    {SDL_SCANCODE_4, 0x15}, {SDL_SCANCODE_6, 0x16}, {SDL_SCANCODE_5, 0x17},
    {SDL_SCANCODE_EQUALS, 0x18}, {SDL_SCANCODE_9, 0x19}, {SDL_SCANCODE_7, 0x1A},
    {SDL_SCANCODE_MINUS, 0x1B}, {SDL_SCANCODE_8, 0x1C}, {SDL_SCANCODE_0, 0x1D},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1E}, {SDL_SCANCODE_O, 0x1F}, {SDL_SCANCODE_U, 0x20},
    {SDL_SCANCODE_LEFTBRACKET, 0x21}, {SDL_SCANCODE_I, 0x22}, {SDL_SCANCODE_P, 0x23},
    {SDL_SCANCODE_RETURN, 0x24}, {SDL_SCANCODE_L, 0x25}, {SDL_SCANCODE_J, 0x26},
    {SDL_SCANCODE_APOSTROPHE, 0x27}, {SDL_SCANCODE_K, 0x28}, {SDL_SCANCODE_SEMICOLON, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2A}, {SDL_SCANCODE_COMMA, 0x2B}, {SDL_SCANCODE_SLASH, 0x2C},
    {SDL_SCANCODE_N, 0x2D}, {SDL_SCANCODE_M, 0x2E}, {SDL_SCANCODE_PERIOD, 0x2F},
    {SDL_SCANCODE_TAB, 0x30}, {SDL_SCANCODE_SPACE, 0x31}, {SDL_SCANCODE_GRAVE, 0x32},
    {SDL_SCANCODE_BACKSPACE, 0x33}, {SDL_SCANCODE_ESCAPE, 0x35},
    {SDL_SCANCODE_LCTRL, 0x37}, {SDL_SCANCODE_LSHIFT, 0x38}, {SDL_SCANCODE_CAPSLOCK, 0x39},
    {SDL_SCANCODE_LALT, 0x3A}, {SDL_SCANCODE_LGUI, 0x3B}, {SDL_SCANCODE_RSHIFT, 0x3C},
    {SDL_SCANCODE_RALT, 0x3D}, {SDL_SCANCODE_RGUI, 0x3E}, {SDL_SCANCODE_RCTRL, 0x36},
    {SDL_SCANCODE_F17, 0x40}, {SDL_SCANCODE_KP_PERIOD, 0x41}, {SDL_SCANCODE_KP_MULTIPLY, 0x43},
    {SDL_SCANCODE_KP_PLUS, 0x45}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x47},
    {SDL_SCANCODE_VOLUMEUP, 0x48}, {SDL_SCANCODE_VOLUMEDOWN, 0x49}, {SDL_SCANCODE_MUTE, 0x4A},
    {SDL_SCANCODE_KP_DIVIDE, 0x4B}, {SDL_SCANCODE_KP_ENTER, 0x4C}, {SDL_SCANCODE_KP_MINUS, 0x4E},
    {SDL_SCANCODE_F18, 0x4F}, {SDL_SCANCODE_F19, 0x50}, {SDL_SCANCODE_KP_EQUALS, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_1, 0x53}, {SDL_SCANCODE_KP_2, 0x54},
    {SDL_SCANCODE_KP_3, 0x55}, {SDL_SCANCODE_KP_4, 0x56}, {SDL_SCANCODE_KP_5, 0x57},
    {SDL_SCANCODE_KP_6, 0x58}, {SDL_SCANCODE_KP_7, 0x59}, {SDL_SCANCODE_F20, 0x5A},
    {SDL_SCANCODE_KP_8, 0x5B}, {SDL_SCANCODE_KP_9, 0x5C}, {SDL_SCANCODE_F5, 0x60},
    {SDL_SCANCODE_F6, 0x61}, {SDL_SCANCODE_F7, 0x62}, {SDL_SCANCODE_F3, 0x63},
    {SDL_SCANCODE_F8, 0x64}, {SDL_SCANCODE_F9, 0x65}, {SDL_SCANCODE_F11, 0x67},
    {SDL_SCANCODE_F13, 0x69}, {SDL_SCANCODE_F16, 0x6A}, {SDL_SCANCODE_F14, 0x6B},
    {SDL_SCANCODE_F10, 0x6D}, {SDL_SCANCODE_F12, 0x6F}, {SDL_SCANCODE_F15, 0x71},
    {SDL_SCANCODE_HELP, 0x72}, {SDL_SCANCODE_INSERT, 0x72}, {SDL_SCANCODE_HOME, 0x73},
    {SDL_SCANCODE_PAGEUP, 0x74}, {SDL_SCANCODE_DELETE, 0x75}, {SDL_SCANCODE_F4, 0x76},
    {SDL_SCANCODE_END, 0x77}, {SDL_SCANCODE_F2, 0x78}, {SDL_SCANCODE_PAGEDOWN, 0x79},
    {SDL_SCANCODE_F1, 0x7A}, {SDL_SCANCODE_LEFT, 0x7B}, {SDL_SCANCODE_RIGHT, 0x7C},
    {SDL_SCANCODE_DOWN, 0x7D}, {SDL_SCANCODE_UP, 0x7E},
};

}  // namespace

// ---------------------------------------------------------------------------------------

UInt16 VirtualKeyFromScancode(int sdlScancode) {
  for (const KeyPair& k : kKeys) {
    if (k.scancode == sdlScancode) return k.virtualKey;
  }
  return kNoVirtualKey;
}

int ScancodeFromVirtualKey(UInt16 virtualKey) {
  for (const KeyPair& k : kKeys) {
    if (k.virtualKey == virtualKey) return k.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

UInt16 ModifiersFromSDLKeymod(int sdlKeymod) {
  UInt16 m = 0;
  if (sdlKeymod & KMOD_CTRL) m |= cmdKey;
  if (sdlKeymod & KMOD_SHIFT) m |= shiftKey;
  if (sdlKeymod & KMOD_CAPS) m |= alphaLock;
  if (sdlKeymod & KMOD_ALT) m |= optionKey;
  if (sdlKeymod & KMOD_GUI) m |= controlKey;
  return m;
}

bool MakeEventRecord(const SDL_Event& event, EventRecord& record) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      const UInt16 vk = VirtualKeyFromScancode(key.scancode);
      record.what = event.type == SDL_KEYUP ? keyUp : (event.key.repeat ? autoKey : keyDown);
      record.message = UInt32(CharacterOfKey(key)) | (UInt32(vk & 0xFF) << 8);
      record.modifiers = ModifiersFromSDLKeymod(key.mod) | (sButtonDown ? 0 : btnState);
      record.where = GetGlobalMouse();
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      record.what = event.type == SDL_MOUSEBUTTONDOWN ? mouseDown : mouseUp;
      record.message = 0;
      record.modifiers = ModifiersFromSDLKeymod(SDL_GetModState()) |
                         (event.type == SDL_MOUSEBUTTONUP ? btnState : 0);
      record.where = GlobalPoint(event.button.windowID, event.button.x, event.button.y);
      break;
    default:
      return false;
  }
  record.when = TickCount();
  return true;
}

UInt32 TickCount() { return static_cast<UInt32>(NowSeconds() * 60.0); }

double GetCurrentEventTime() { return NowSeconds(); }

UInt16 GetCurrentKeyModifiers() { return ModifiersFromSDLKeymod(SDL_GetModState()); }

Point GetGlobalMouse() {
  SDL_Event waiting[kQueuePeekLimit];
  if (sMouseNoted || !VideoIsUp() || PeekMouseEvents(waiting) > 0) return QueuedMousePosition();
  {
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    Point p;
    p.h = ClampToShort(x);
    p.v = ClampToShort(y);
    return p;
  }
}

Point GetMouseOfTakenEvents() { return sMouseNoted || !VideoIsUp() ? sMouse : GetGlobalMouse(); }

bool IsVirtualKeyDown(UInt16 virtualKey) {
  const int scancode = ScancodeFromVirtualKey(virtualKey);
  if (scancode == SDL_SCANCODE_UNKNOWN) return false;
  if (scancode < SDL_NUM_SCANCODES && sKeysHeld[std::size_t(scancode)]) return true;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state != nullptr && scancode < count && state[scancode] != 0;
}

bool MouseButtonStillDown() {
  if (ReleaseWaiting()) return false;
  if (!sMouseNoted && VideoIsUp()) return SDL_GetMouseState(nullptr, nullptr) != 0;
  return sButtonDown;
}

bool WaitForMouseEvent(double maxSeconds) {
  InitEventLoop();
  const double end = NowSeconds() + std::max(0.0, maxSeconds);
  SDL_Event waiting[kQueuePeekLimit];
  const int before = PeekMouseEvents(waiting);
  for (;;) {
    if (PeekMouseEvents(waiting) > before) return true;
    if (NowSeconds() >= end) return false;
    SDL_Delay(1);
  }
}

// ---------------------------------------------------------------------------------------

bool InitEventLoop() {
  if (sInitialised) return true;
  if (SDL_InitSubSystem(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) return false;
  const Uint32 wake = SDL_RegisterEvents(1);
  if (wake != Uint32(-1)) sWakeEventType = wake;
  sInitialised = true;
  return true;
}

EventLoopRef GetMainEventLoop() {
  InitEventLoop();
  return reinterpret_cast<EventLoopRef>(&sMainLoop);
}

EventLoopTimerRef InstallEventLoopTimer(EventLoopRef, double delaySeconds,
                                        double intervalSeconds, EventLoopTimerProc proc,
                                        void* userData) {
  InitEventLoop();
  Timer t;
  t.due = NowSeconds() + std::max(0.0, delaySeconds);
  t.interval = intervalSeconds;
  t.proc = proc;
  t.userData = userData;
  const EventLoopTimerRef id = ++sLastTimerID;
  sTimers.emplace(id, t);
  return id;
}

bool RemoveEventLoopTimer(EventLoopTimerRef timer) { return sTimers.erase(timer) > 0; }

bool IsEventLoopTimerInstalled(EventLoopTimerRef timer) { return sTimers.count(timer) > 0; }

void SetEventLoopEventHandler(EventLoopEventHandler handler, void* userData) {
  sHandler = handler;
  sHandlerData = userData;
}

void PostEventLoopMessage(EventLoopMessageProc proc, void* userData) {
  if (proc == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(sMessagesMutex);
    sMessages.emplace_back(proc, userData);
  }
  const Uint32 wake = sWakeEventType.load();
  if (wake != 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = wake;
    e.user.data1 = &sMainLoop;
    SDL_PushEvent(&e);
  }
}

int RunPostedEventLoopMessages() {
  int run = 0;
  // Only what waits now: a message that posts another leaves it for the next pass.
  std::deque<std::pair<EventLoopMessageProc, void*>> waiting;
  {
    const std::lock_guard<std::mutex> lock(sMessagesMutex);
    waiting.swap(sMessages);
  }
  for (const auto& [proc, data] : waiting) {
    proc(data);
    ++run;
  }
  return run;
}

void RunEventLoopOnce(double maxWaitSeconds) {
  InitEventLoop();
  RunPostedEventLoopMessages();
  FireDueTimers();
  if (sQuitRequested) return;

  double wait = std::max(0.0, maxWaitSeconds);
  const double toTimer = SecondsToNextTimer();
  if (toTimer >= 0.0 && toTimer < wait) wait = toTimer;

  SDL_Event e;
  // Rounded up, so that the loop never wakes just before a timer is due and spins.
  const int ms = static_cast<int>(std::ceil(wait * 1000.0));
  const int got = ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e);
  if (got) {
    Dispatch(e);
    // Take what else is queued now, but not what keeps arriving while handling it.
    for (int i = 0; i < 256 && !sQuitRequested && SDL_PollEvent(&e); ++i) Dispatch(e);
  }
  RunPostedEventLoopMessages();
  FireDueTimers();
}

bool RunEventLoopFor(double seconds) {
  InitEventLoop();
  const double end = NowSeconds() + seconds;
  for (;;) {
    if (sQuitRequested.exchange(false)) return true;
    const double remaining = end - NowSeconds();
    if (remaining <= 0.0) return false;
    RunEventLoopOnce(remaining);
  }
}

void RunApplicationEventLoop() {
  InitEventLoop();
  while (!sQuitRequested) RunEventLoopOnce(1.0);
  sQuitRequested = false;
}

void QuitApplicationEventLoop() {
  sQuitRequested = true;
  const Uint32 wake = sWakeEventType.load();
  if (wake != 0 && SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e{};
    e.type = wake;
    e.user.data1 = &sMainLoop;  // marks it as ours, whoever else uses the type
    SDL_PushEvent(&e);
  }
}

bool IsQuitRequested() { return sQuitRequested; }

// ---------------------------------------------------------------------------------------

namespace {

// Takes a press of Escape when it is the next key press waiting; any other key press stays
// queued for the loop, and so does everything behind it.
bool EscapeWaiting() {
  SDL_Event key;
  if (SDL_PeepEvents(&key, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) <= 0 || key.key.keysym.sym != SDLK_ESCAPE)
    return false;
  return SDL_PeepEvents(&key, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0;
}

}  // namespace

OSStatus TrackMouseLocation(Point* where, UInt16* result) { return TrackMouseLocationWithTimeout(where, result, -1.0); }

OSStatus TrackMouseLocationWithTimeout(Point* where, UInt16* result, double timeoutSeconds) {
  InitEventLoop();
  const UInt16 startModifiers = GetCurrentKeyModifiers();
  const double end = timeoutSeconds >= 0.0 ? NowSeconds() + timeoutSeconds : 0.0;
  UInt16 what = 0;
  Point at = GetGlobalMouse();
  while (what == 0) {
    if (sQuitRequested) {
      what = kMouseTrackingUserCancelled;
      break;
    }
    SDL_PumpEvents();
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) > 0) {
      NoteMouseEvent(e);
      // A drag that the program fell behind, whose release already waits: it goes at once
      // to the last place the mouse reached, then ends with the release.
      if (e.type == SDL_MOUSEMOTION && ReleaseWaiting()) {
        SDL_Event next;
        while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP) > 0 &&
               next.type == SDL_MOUSEMOTION && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0)
          NoteMouseEvent(e);
      }
      if (e.type == SDL_MOUSEMOTION) {
        what = (e.motion.state != 0 || sButtonDown) ? kMouseTrackingMouseDragged
                                                    : kMouseTrackingMouseMoved;
        at = GlobalPoint(e.motion.windowID, e.motion.x, e.motion.y);
      } else {
        what = e.type == SDL_MOUSEBUTTONDOWN ? kMouseTrackingMouseDown : kMouseTrackingMouseUp;
        at = GlobalPoint(e.button.windowID, e.button.x, e.button.y);
      }
    } else if (GetCurrentKeyModifiers() != startModifiers) {
      what = kMouseTrackingKeyModifiersChanged;
    } else if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) {
      what = kMouseTrackingUserCancelled;  // the quit event stays for the loop
    } else if (EscapeWaiting()) {
      what = kMouseTrackingUserCancelled;  // Escape cancels what the mouse is doing; the key is used up
    } else if (timeoutSeconds >= 0.0 && NowSeconds() >= end) {
      what = kMouseTrackingTimedOut;
      at = GetGlobalMouse();
    } else {
      SDL_Delay(timeoutSeconds >= 0.0 ? 1 : 2);
    }
  }
  if (where != nullptr) *where = at;
  if (result != nullptr) *result = what;
  return noErr;
}
