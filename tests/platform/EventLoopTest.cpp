/*
 * Drives the event loop from outside and checks what comes of it: timers, quits, queued events,
 * key codes, event records and mouse tracking. Tests push made-up SDL events or install timers,
 * run the loop for a short slice, then read what the callbacks noted through their data pointer.
 * SDL's queue and modifier state belong to the whole process, so the fixture empties them before
 * and after each test. Tests that track the mouse call it directly, and it takes its events from
 * the same queue.
 */
#include "platform/EventLoop.h"

#include <SDL.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/SDLEventTestSupport.h"

namespace {

// Runs the loop in short slices until the condition holds or two seconds have passed.
bool RunUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 200 && !condition(); ++i) RunEventLoopFor(0.01);
  // Asked once more after the last slice, so a condition met during that slice still counts.
  return condition();
}

// Data for CountCall: a counter, and an optional action for tests that do something inside the
// tick. A timer holds a bare pointer to it, so the timer must be gone before the object is.
struct Calls {
  int count = 0;
  std::function<void(EventLoopTimerRef)> action;
};

void CountCall(EventLoopTimerRef timer, void* data) {
  auto* calls = static_cast<Calls*>(data);
  // Counted before the action runs, so an action that runs a nested loop is already included.
  ++calls->count;
  if (calls->action) calls->action(timer);
}

// The code tells the pushed events apart when they are read back.
void PushUserEvent(Sint32 code) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = code;
  SDL_PushEvent(&e);
}

class EventLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitEventLoop()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
  }
  void TearDown() override {
    // The handler goes first, since its data pointer may lead to a local of the test that has just
    // ended.
    SetEventLoopEventHandler(nullptr, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_SetModState(KMOD_NONE);
    RunEventLoopFor(0);  // forgets a quit that a test left asked for
  }
};

}  // namespace

TEST_F(EventLoopTest, RepeatingTimerFiresUntilRemoved) {
  Calls calls;
  const EventLoopTimerRef t = InstallEventLoopTimer(GetMainEventLoop(), 0.005, 0.005, &CountCall, &calls);
  EXPECT_TRUE(IsEventLoopTimerInstalled(t));
  ASSERT_TRUE(RunUntil([&] { return calls.count >= 3; }));
  EXPECT_TRUE(RemoveEventLoopTimer(t));
  // The reference is stale after the first removal, and a second one answers false and does no
  // harm to the loop.
  EXPECT_FALSE(RemoveEventLoopTimer(t));
  const int seen = calls.count;
  // Room for about six more beats of 0.005 s, had the timer survived.
  RunEventLoopFor(0.03);
  EXPECT_EQ(calls.count, seen);
}

// An interval of zero makes a single shot. The timer uninstalls itself after firing, so the test
// has nothing to remove.
TEST_F(EventLoopTest, TimerWithoutIntervalFiresOnce) {
  Calls calls;
  const EventLoopTimerRef t = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.0, &CountCall, &calls);
  ASSERT_TRUE(RunUntil([&] { return calls.count >= 1; }));
  RunEventLoopFor(0.03);
  EXPECT_EQ(calls.count, 1);
  EXPECT_FALSE(IsEventLoopTimerInstalled(t));
}

TEST_F(EventLoopTest, TimersDoNotFireBeforeTheirDelay) {
  Calls calls;
  const EventLoopTimerRef t = InstallEventLoopTimer(GetMainEventLoop(), 30.0, 30.0, &CountCall, &calls);
  RunEventLoopFor(0.05);
  EXPECT_EQ(calls.count, 0);
  RemoveEventLoopTimer(t);
}

TEST_F(EventLoopTest, MissedFiringsFoldIntoOne) {
  Calls calls;
  // Five periods missed while the program is busy; then one pass of the loop. The busy
  // spell ends half-way between two beats (the beats fall at 0.005 s + k 0.2 s), so that the
  // next beat is some 0.1 s away while the loop runs.
  const EventLoopTimerRef t = InstallEventLoopTimer(GetMainEventLoop(), 0.005, 0.2, &CountCall, &calls);
  // The beats at 0.005, 0.205, 0.405, 0.605, 0.805 and 1.005 s fall due during this sleep, and the
  // next is at 1.205 s. One call must stand for all six.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const auto start = std::chrono::steady_clock::now();
  RunEventLoopOnce(0);
  const std::chrono::duration<double> pass = std::chrono::steady_clock::now() - start;
  // A pass that reached the next beat (a machine loaded by other work) may rightly fire it
  // too: nothing can be said about the folding then.
  if (pass.count() >= 0.09) {
    // Removed on this way out too, as the timer points at a local of the test.
    RemoveEventLoopTimer(t);
    GTEST_SKIP() << "the pass of the loop took " << pass.count() << " s, into the timer's next beat";
  }
  EXPECT_EQ(calls.count, 1);
  RemoveEventLoopTimer(t);
}

// Both timers are due in the same pass. The first to be installed is called first and removes the
// other, which must then be skipped although its time had come.
TEST_F(EventLoopTest, TimerRemovedByAnEarlierCallbackDoesNotFire) {
  Calls first, second;
  EventLoopTimerRef secondTimer = 0;
  const EventLoopTimerRef t1 = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.01, &CountCall, &first);
  secondTimer = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.01, &CountCall, &second);
  // Captures the variable by reference. On the later beats the timer is already gone and the call
  // merely answers false.
  first.action = [&](EventLoopTimerRef) { RemoveEventLoopTimer(secondTimer); };
  ASSERT_TRUE(RunUntil([&] { return first.count >= 2; }));
  EXPECT_EQ(second.count, 0);
  RemoveEventLoopTimer(t1);
}

TEST_F(EventLoopTest, TimerIsNotReenteredFromANestedLoop) {
  Calls outer, other;
  int depth = 0;
  int deepest = 0;
  outer.action = [&](EventLoopTimerRef) {
    ++depth;
    deepest = std::max(deepest, depth);
    RunEventLoopFor(0.05);  // a modal loop inside the tick
    --depth;
  };
  const EventLoopTimerRef t1 = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.002, &CountCall, &outer);
  const EventLoopTimerRef t2 = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.002, &CountCall, &other);
  ASSERT_TRUE(RunUntil([&] { return outer.count >= 2; }));
  EXPECT_EQ(deepest, 1);
  // The outer timer gets at most one call per nested run, while the other one fires throughout it.
  EXPECT_GT(other.count, outer.count);  // other timers still fire inside the modal loop
  RemoveEventLoopTimer(t1);
  RemoveEventLoopTimer(t2);
}

// This loop has no time limit, so only the quit from the tick lets the test go on. The quit is
// used up on return, and a later loop would start afresh.
TEST_F(EventLoopTest, QuitFromATimerEndsTheApplicationLoop) {
  Calls calls;
  calls.action = [](EventLoopTimerRef) { QuitApplicationEventLoop(); };
  InstallEventLoopTimer(GetMainEventLoop(), 0.01, 0.0, &CountCall, &calls);
  RunApplicationEventLoop();
  EXPECT_EQ(calls.count, 1);
  EXPECT_FALSE(IsQuitRequested());
}

// The limit of 60 s is far beyond the 20 ms after which the quit comes: a loop that slept without
// being woken would show as a very long test.
TEST_F(EventLoopTest, QuitFromAnotherThreadWakesTheLoop) {
  std::thread quitter([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QuitApplicationEventLoop();
  });
  EXPECT_TRUE(RunEventLoopFor(60.0));
  // A thread object destroyed while still joinable ends the process, so the join must come before
  // the test returns.
  quitter.join();
}

// With no handler the quit ends the run. With one that answers true it is used up, and the second
// run lasts its full 0.05 s. That second run also shows that the first quit did not linger.
TEST_F(EventLoopTest, QuitEventEndsTheLoopUnlessTheHandlerTakesIt) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(RunEventLoopFor(5.0));

  int quits = 0;
  SetEventLoopEventHandler(
      [](const SDL_Event& e, void* data) {
        if (e.type != SDL_QUIT) return false;
        ++*static_cast<int*>(data);
        return true;
      },
      &quits);
  SDL_PushEvent(&quit);
  EXPECT_FALSE(RunEventLoopFor(0.05));
  EXPECT_EQ(quits, 1);
}

// The handler answers true for everything, so the loop does nothing of its own with these events.
// It notes user events only, as others may be in the queue.
TEST_F(EventLoopTest, HandlerSeesQueuedEventsInOrder) {
  std::vector<Sint32> codes;
  SetEventLoopEventHandler(
      [](const SDL_Event& e, void* data) {
        if (e.type == SDL_USEREVENT) static_cast<std::vector<Sint32>*>(data)->push_back(e.user.code);
        return true;
      },
      &codes);
  PushUserEvent(1);
  PushUserEvent(2);
  RunEventLoopFor(0.02);
  EXPECT_EQ(codes, (std::vector<Sint32>{1, 2}));
}

// Each pair is checked in both directions. Two scancodes that share a key code cannot both stand
// in this table, since the way back gives only one of them: left Ctrl is listed for kVK_Command,
// and right Ctrl could not be added.
TEST(VirtualKeys, ScancodesMapToThePlatformKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    UInt16 virtualKey;
  };
  constexpr Case kCases[] = {
      {SDL_SCANCODE_A, 0x00},      {SDL_SCANCODE_E, kVK_ANSI_E},     {SDL_SCANCODE_R, kVK_ANSI_R},
      {SDL_SCANCODE_N, kVK_ANSI_N}, {SDL_SCANCODE_PERIOD, 47},       {SDL_SCANCODE_SPACE, 49},
      {SDL_SCANCODE_RETURN, 0x24}, {SDL_SCANCODE_ESCAPE, 0x35},      {SDL_SCANCODE_F10, 0x6D},
      {SDL_SCANCODE_F11, 0x67},    {SDL_SCANCODE_LEFT, 0x7B},        {SDL_SCANCODE_UP, 0x7E},
      {SDL_SCANCODE_LCTRL, kVK_Command}, {SDL_SCANCODE_LALT, kVK_Option}, {SDL_SCANCODE_KP_0, 0x52},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
    EXPECT_EQ(ScancodeFromVirtualKey(c.virtualKey), c.scancode);
  }
  EXPECT_EQ(VirtualKeyFromScancode(SDL_SCANCODE_UNKNOWN), kNoVirtualKey);
  EXPECT_FALSE(IsVirtualKeyDown(kVK_Space));  // no keyboard focus without a window
}

// Left and right keys give the same bit, combinations are joined with OR, and Num Lock adds
// nothing.
TEST(VirtualKeys, CtrlIsCommandAltIsOptionSuperIsControl) {
  struct Case {
    int keymod;
    UInt16 modifiers;
  };
  constexpr Case kCases[] = {
      {KMOD_NONE, 0},           {KMOD_LCTRL, cmdKey},        {KMOD_RCTRL, cmdKey},
      {KMOD_LSHIFT, shiftKey},  {KMOD_RALT, optionKey},      {KMOD_LGUI, controlKey},
      {KMOD_CAPS, alphaLock},   {KMOD_LCTRL | KMOD_LSHIFT, cmdKey | shiftKey},
      {KMOD_NUM, 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(ModifiersFromSDLKeymod(c.keymod), c.modifiers) << c.keymod;
}

TEST_F(EventLoopTest, KeyEventsBecomeEventRecords) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_R;
  e.key.keysym.sym = SDLK_r;
  e.key.keysym.mod = KMOD_LCTRL;
  EventRecord r;
  ASSERT_TRUE(MakeEventRecord(e, r));
  EXPECT_EQ(r.what, keyDown);
  // The character is in the low byte and the key code in the byte above it. Return, further down,
  // gives 13 and 0x24, which make 0x240D.
  EXPECT_EQ(r.message, UInt32('r') | (UInt32(kVK_ANSI_R) << 8));
  // The button bit depends on the mouse and not on this key, so it is masked out.
  EXPECT_EQ(r.modifiers & ~btnState, cmdKey);

  e.key.repeat = 1;
  e.key.keysym.mod = KMOD_LSHIFT;
  ASSERT_TRUE(MakeEventRecord(e, r));
  EXPECT_EQ(r.what, autoKey);
  // Shift alone makes the capital: the keysym is still the plain r.
  EXPECT_EQ(r.message & 0xFF, UInt32('R'));

  // The repeat flag and Shift are still set from the step before. A release is keyUp all the same,
  // and Return stays 13.
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.sym = SDLK_RETURN;
  ASSERT_TRUE(MakeEventRecord(e, r));
  EXPECT_EQ(r.what, keyUp);
  EXPECT_EQ(r.message, 13u | (0x24u << 8));

  SDL_Event other{};
  other.type = SDL_USEREVENT;
  EXPECT_FALSE(MakeEventRecord(other, r));
}

TEST_F(EventLoopTest, MouseEventsBecomeEventRecords) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.x = 120;
  e.button.y = 45;
  EventRecord r;
  ASSERT_TRUE(MakeEventRecord(e, r));
  EXPECT_EQ(r.what, mouseDown);
  EXPECT_EQ(r.where.h, 120);
  EXPECT_EQ(r.where.v, 45);
  // The bit works the other way round from its name: clear while the button is pressed, set once
  // it is up.
  EXPECT_EQ(r.modifiers & btnState, 0);
  e.type = SDL_MOUSEBUTTONUP;
  ASSERT_TRUE(MakeEventRecord(e, r));
  EXPECT_EQ(r.what, mouseUp);
  EXPECT_EQ(r.modifiers & btnState, btnState);
}

using sdltest::PushMouse;

// The cases form one gesture and depend on their order. A motion without the button is a move, and
// the same event type with the left button in its mask is a drag. Each call takes one event and
// reports its position.
TEST_F(EventLoopTest, TrackingReportsPressDragAndRelease) {
  struct Case {
    Uint32 type;
    int x, y;
    Uint32 buttons;
    UInt16 result;
  };
  constexpr Case kCases[] = {
      {SDL_MOUSEMOTION, 5, 6, 0, kMouseTrackingMouseMoved},
      {SDL_MOUSEBUTTONDOWN, 10, 20, 0, kMouseTrackingMouseDown},
      {SDL_MOUSEMOTION, 15, 25, SDL_BUTTON_LMASK, kMouseTrackingMouseDragged},
      {SDL_MOUSEBUTTONUP, 16, 26, 0, kMouseTrackingMouseUp},
  };
  for (const Case& c : kCases) {
    PushMouse(c.type, c.x, c.y, c.buttons);
    Point where;
    UInt16 result = 0;
    EXPECT_EQ(TrackMouseLocation(&where, &result), noErr);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(where.h, c.x);
    EXPECT_EQ(where.v, c.y);
  }
  EXPECT_FALSE(MouseButtonStillDown());
}

// The user event is ahead of the motion in the queue, yet tracking reaches past it. It must still
// be there afterwards, for the loop to take. A null location is allowed when only the result
// matters.
TEST_F(EventLoopTest, TrackingLeavesOtherEventsQueued) {
  PushUserEvent(7);
  PushMouse(SDL_MOUSEMOTION, 1, 1);
  UInt16 result = 0;
  TrackMouseLocation(nullptr, &result);
  EXPECT_EQ(result, kMouseTrackingMouseMoved);
  SDL_Event e;
  ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT), 1);
  EXPECT_EQ(e.user.code, 7);
}

// The button state takes account of a release that is still queued, but only looks at it: the
// tracking call after it still finds the release and reports it.
TEST_F(EventLoopTest, ReleaseWaitingInTheQueueMeansTheButtonIsUp) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 0, 0);
  UInt16 result = 0;
  TrackMouseLocation(nullptr, &result);
  EXPECT_TRUE(MouseButtonStillDown());
  PushMouse(SDL_MOUSEBUTTONUP, 0, 0);
  EXPECT_FALSE(MouseButtonStillDown());
  TrackMouseLocation(nullptr, &result);
  EXPECT_EQ(result, kMouseTrackingMouseUp);
}

TEST_F(EventLoopTest, PushedMouseEventsMoveTheButtonAndThePointerWithVideoUp) {
  // With a display, SDL keeps a mouse state of its own that pushed events never change:
  // the program reads the state the events left, the waiting ones included.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // This press goes through the loop, so the state has to come from what the loop took. The
  // motions further down are read while they still wait.
  PushMouse(SDL_MOUSEBUTTONDOWN, 40, 30);
  RunEventLoopOnce(0);
  EXPECT_TRUE(MouseButtonStillDown());
  EXPECT_EQ(GetGlobalMouse().h, 40);
  EXPECT_EQ(GetGlobalMouse().v, 30);

  PushMouse(SDL_MOUSEMOTION, 52, 33, SDL_BUTTON_LMASK);
  PushMouse(SDL_MOUSEMOTION, 61, 37, SDL_BUTTON_LMASK);
  EXPECT_EQ(GetGlobalMouse().h, 61) << "a motion that waits has happened";
  EXPECT_EQ(GetGlobalMouse().v, 37);
  EXPECT_TRUE(MouseButtonStillDown());
  RunEventLoopOnce(0);
  // Taking the two motions must not move the pointer again or back: it stays at 61, where the
  // waiting events had already put it.
  EXPECT_EQ(GetGlobalMouse().h, 61);
  EXPECT_TRUE(MouseButtonStillDown());

  PushMouse(SDL_MOUSEBUTTONUP, 61, 37);
  EXPECT_FALSE(MouseButtonStillDown());
  RunEventLoopOnce(0);
  EXPECT_FALSE(MouseButtonStillDown());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The wheel event is pushed without a position of its own. It belongs at 10, 12, the motion before
// it, and not at 50, 60, the motion queued behind it.
TEST_F(EventLoopTest, TheWheelTurnsWhereTheMouseWasNotWhereItGoesNext) {
  PushMouse(SDL_MOUSEMOTION, 10, 12);
  RunEventLoopOnce(0);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  PushMouse(SDL_MOUSEMOTION, 50, 60);
  SDL_Event taken;
  // Takes the wheel out by its type and leaves the second motion waiting, which is the state in
  // which a careless lookup would answer 50, 60.
  ASSERT_EQ(SDL_PeepEvents(&taken, 1, SDL_GETEVENT, SDL_MOUSEWHEEL, SDL_MOUSEWHEEL), 1);
  EventRef event = MakeEventFromSDL(taken);
  ASSERT_NE(event, nullptr);
  Point where{};
  EXPECT_EQ(GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, nullptr, sizeof where, nullptr, &where),
            noErr);
  ReleaseEvent(event);
  EXPECT_EQ(where.h, 10);
  EXPECT_EQ(where.v, 12);
  EXPECT_EQ(GetGlobalMouse().h, 50) << "the motion after it has happened too";
}

// Changing the modifier state pushes no event, so tracking has to look at the state itself while
// it waits. The quit, in contrast, is only seen and not taken.
TEST_F(EventLoopTest, TrackingEndsOnAModifierChangeOrAQuit) {
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SDL_SetModState(KMOD_LSHIFT);
  });
  UInt16 result = 0;
  TrackMouseLocation(nullptr, &result);
  // Joined before the checks, so the thread has ended whatever they find.
  presser.join();
  EXPECT_EQ(result, kMouseTrackingKeyModifiersChanged);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  TrackMouseLocation(nullptr, &result);
  EXPECT_EQ(result, kMouseTrackingUserCancelled);
  EXPECT_TRUE(RunEventLoopFor(1.0));  // the quit event is still there for the loop
}

// Tracking removes the Escape from the queue, so the loop cannot act on it a second time. The
// other key is passed over for the motion behind it, and is still queued afterwards.
TEST_F(EventLoopTest, EscapeCancelsTrackingAndIsUsedUpWhileOtherKeysWaitForTheLoop) {
  auto pushKey = [](SDL_Keycode sym) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = sym;
    SDL_PushEvent(&key);
  };
  SDL_Event e;
  pushKey(SDLK_ESCAPE);
  UInt16 result = 0;
  TrackMouseLocation(nullptr, &result);
  EXPECT_EQ(result, kMouseTrackingUserCancelled);
  EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0) << "the Escape reached the loop too";

  pushKey(SDLK_a);
  PushMouse(SDL_MOUSEMOTION, 3, 4);
  TrackMouseLocation(nullptr, &result);
  EXPECT_EQ(result, kMouseTrackingMouseMoved) << "a key other than Escape does not cancel";
  ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
  EXPECT_EQ(e.key.keysym.sym, SDLK_a);
}

TEST(TickCount, CountsSixtiethsOfASecond) {
  const UInt32 start = TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // 60 ms is 3.6 ticks of a sixtieth, so at least 3 whole ones pass wherever in a tick the start
  // fell. The unsigned difference holds across a wrap of the counter.
  EXPECT_GE(TickCount() - start, 3u);
}

// A file dropped from the desktop reaches the application's handlers as a window event with
// its path, and SDL's copy of the path is freed once the loop has handled it.
namespace {
// Asks twice: first with no buffer, only for the size, then for the bytes into a string of that
// size. The size leaves out a closing NUL, or the comparison in the test would fail.
OSStatus NoteDroppedFile(EventHandlerCallRef, EventRef event, void* data) {
  UInt32 size = 0;
  GetEventParameter(event, kEventParamDroppedFilePath, typeUTF8Text, nullptr, 0, &size, nullptr);
  auto* path = static_cast<std::string*>(data);
  path->assign(size, '\0');
  GetEventParameter(event, kEventParamDroppedFilePath, typeUTF8Text, nullptr, size, nullptr, path->data());
  return noErr;
}
}  // namespace

TEST_F(EventLoopTest, AFileDroppedFromTheDesktopArrivesWithItsPath) {
  std::string path;
  const EventTypeSpec types[] = {{kEventClassWindow, kEventWindowFileDropped}};
  EventHandlerRef handler = nullptr;
  ASSERT_EQ(InstallEventHandler(GetApplicationEventTarget(), &NoteDroppedFile, 1, types, &path, &handler), noErr);
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // Allocated by SDL because the loop frees it as SDL's own. The accented letter takes two bytes
  // in UTF-8, so a size counted in characters would cut the path short.
  drop.drop.file = SDL_strdup("/home/someone/Évening sky.corvantis");
  SDL_PushEvent(&drop);
  RunEventLoopOnce(0);
  // This fixture keeps no list of handlers, so the test removes its own, before the string it
  // writes to is gone.
  RemoveEventHandler(handler);
  EXPECT_EQ(path, "/home/someone/Évening sky.corvantis");
}

// The state follows the events that the loop has taken, unlike the mouse button, for which waiting
// events count as well. The code 0x7B is that of the left arrow.
TEST_F(EventLoopTest, AKeyIsHeldFromItsPressToItsReleaseAsTheLoopTakesThem) {
  auto push = [](Uint32 type, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  };
  ASSERT_FALSE(IsVirtualKeyDown(0x7B));
  push(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  EXPECT_FALSE(IsVirtualKeyDown(0x7B)) << "a press still waiting in the queue has not happened to the program";
  RunEventLoopOnce(0);
  EXPECT_TRUE(IsVirtualKeyDown(0x7B));
  EXPECT_FALSE(IsVirtualKeyDown(0x7C)) << "only the key pressed";
  push(SDL_KEYUP, SDL_SCANCODE_LEFT);
  RunEventLoopOnce(0);
  EXPECT_FALSE(IsVirtualKeyDown(0x7B));

  // A window that loses the focus hears of no release: every key counts as up.
  push(SDL_KEYDOWN, SDL_SCANCODE_A);
  RunEventLoopOnce(0);
  // Zero is the real key code of A, not a mark for "no key".
  ASSERT_TRUE(IsVirtualKeyDown(0x00));
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  RunEventLoopOnce(0);
  EXPECT_FALSE(IsVirtualKeyDown(0x00));
}
