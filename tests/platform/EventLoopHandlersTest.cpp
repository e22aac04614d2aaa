// The handler tables of the event loop: the order in which handlers are asked, passing an
// event on, parameters, and the events made of SDL's queue.

#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/EventLoop.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace {

// One list shared by the handlers of a test, so that it shows the order between them.
struct Log {
  std::vector<std::string> calls;
};

// Handed to Record as its user data: what to answer, and whether to run the rest of the chain
// first. The event target keeps only a pointer to it, so it must live as long as events are sent.
struct Handler {
  std::string name;
  OSStatus answer = noErr;
  bool callNextFirst = false;
  Log* log = nullptr;
  OSStatus nextAnswer = 0;  // what CallNextEventHandler answered, when asked
};

// The name is logged after the optional call down the chain, so a handler that calls the next one
// appears behind it in the log.
OSStatus Record(EventHandlerCallRef next, EventRef event, void* data) {
  auto* h = static_cast<Handler*>(data);
  if (h->callNextFirst) h->nextAnswer = CallNextEventHandler(next, event);
  h->log->calls.push_back(h->name);
  return h->answer;
}

constexpr EventTypeSpec kTestEvent{'test', 1};

class EventHandlerTables : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(InitEventLoop()) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // The handlers' data are locals of the test body and gone by now, so the handlers are removed
  // before the loop runs again. The run of zero length drops a quit that a test left asked for.
  void TearDown() override {
    for (EventHandlerRef ref : fInstalled) RemoveEventHandler(ref);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    RunEventLoopFor(0);
  }
  // Sets the log here, so that tests can build a Handler from its name and answers alone. The
  // reference is kept for TearDown to remove.
  void Install(Handler& h, EventTypeSpec eventType = kTestEvent) {
    h.log = &fLog;
    EventHandlerRef ref = nullptr;
    ASSERT_EQ(InstallEventHandler(GetApplicationEventTarget(), &Record, 1, &eventType, &h, &ref), noErr);
    fInstalled.push_back(ref);
  }
  // Goes straight to the application target, without SDL's queue or the loop, and returns what the
  // chain answered. The event is the caller's own and is released after the send.
  OSStatus Send(UInt32 eventClass = 'test', UInt32 kind = 1) {
    EventRef event = CreateEvent(eventClass, kind);
    const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
    ReleaseEvent(event);
    return status;
  }

  Log fLog;
  std::vector<EventHandlerRef> fInstalled;
};

}  // namespace

// "second" is asked first and answers eventNotHandledErr; "first" then answers noErr, and that
// last answer is what the sender gets.
TEST_F(EventHandlerTables, TheHandlerInstalledLastIsAskedFirstAndNotHandledPassesTheEventOn) {
  Handler first{"first", noErr};
  Handler second{"second", eventNotHandledErr};
  Install(first);
  Install(second);
  EXPECT_EQ(Send(), noErr);
  EXPECT_EQ(fLog.calls, (std::vector<std::string>{"second", "first"}));
}

TEST_F(EventHandlerTables, AHandlerThatTakesTheEventEndsTheChain) {
  Handler first{"first", noErr};
  Handler second{"second", noErr};
  Install(first);
  Install(second);
  EXPECT_EQ(Send(), noErr);
  EXPECT_EQ(fLog.calls, std::vector<std::string>{"second"});
}

// The 123 goes to the top handler alone; the sender gets the top handler's own eventNotHandledErr.
TEST_F(EventHandlerTables, CallingTheNextHandlerRunsTheRestOfTheChainOnce) {
  Handler bottom{"bottom", 123};
  Handler top{"top", eventNotHandledErr, true};
  Install(bottom);
  Install(top);
  // The top handler asked the bottom one, then declined: the bottom one is not asked again.
  EXPECT_EQ(Send(), eventNotHandledErr);
  EXPECT_EQ(top.nextAnswer, 123);
  EXPECT_EQ(fLog.calls, (std::vector<std::string>{"bottom", "top"}));
}

// The class is the same and only the kind differs, 2 against 1, so a match on the class alone
// would fail here.
TEST_F(EventHandlerTables, OnlyHandlersOfTheEventsClassAndKindAreAsked) {
  Handler other{"other", noErr};
  Install(other, EventTypeSpec{'test', 2});
  EXPECT_EQ(Send('test', 1), eventNotHandledErr);
  EXPECT_TRUE(fLog.calls.empty());
}

TEST_F(EventHandlerTables, ARemovedHandlerIsNotAsked) {
  Handler h{"h", noErr};
  Install(h);
  ASSERT_EQ(RemoveEventHandler(fInstalled.back()), noErr);
  // Taken off the list so that TearDown does not remove the same reference twice.
  fInstalled.pop_back();
  EXPECT_EQ(Send(), eventNotHandledErr);
  EXPECT_TRUE(fLog.calls.empty());
}

TEST(EventParameters, AreReadBackByNameAndType) {
  EventRef event = CreateEvent('test', 1);
  const Point where{12, 34};
  ASSERT_EQ(SetEventParameter(event, kEventParamMouseLocation, typeQDPoint, sizeof where, &where), noErr);
  Point read;
  UInt32 size = 0;
  EventParamType type = 0;
  ASSERT_EQ(GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, &type, sizeof read, &size, &read), noErr);
  EXPECT_EQ(read, where);
  EXPECT_EQ(size, sizeof where);
  EXPECT_EQ(type, UInt32(typeQDPoint));
  // The name is there but was stored as a point: asking for another type counts as not found, with
  // no conversion.
  EXPECT_EQ(GetEventParameter(event, kEventParamMouseLocation, typeUInt32, nullptr, sizeof read, nullptr, &read),
            eventParameterNotFoundErr);
  // The wildcard accepts any type, so this miss can only come from the name, which was not set.
  EXPECT_EQ(GetEventParameter(event, kEventParamKeyCode, typeWildCard, nullptr, 0, nullptr, nullptr),
            eventParameterNotFoundErr);
  ReleaseEvent(event);
}

namespace {

// Holds the values of the latest key event, and a count that tells one delivery from several.
struct KeySeen {
  int count = 0;
  char character = 0;
  UInt32 keyCode = 0;
  UInt32 modifiers = 0;
  UInt32 kind = 0;
};

// The sizes 1 and 4 are those of the char and UInt32 fields written to. Answering noErr takes the
// key, so no handler below sees it.
OSStatus SeeKey(EventHandlerCallRef, EventRef event, void* data) {
  auto* seen = static_cast<KeySeen*>(data);
  ++seen->count;
  seen->kind = GetEventKind(event);
  GetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, nullptr, 1, nullptr, &seen->character);
  GetEventParameter(event, kEventParamKeyCode, typeUInt32, nullptr, 4, nullptr, &seen->keyCode);
  GetEventParameter(event, kEventParamKeyModifiers, typeUInt32, nullptr, 4, nullptr, &seen->modifiers);
  return noErr;
}

OSStatus TakeQuit(EventHandlerCallRef, EventRef, void* data) {
  ++*static_cast<int*>(data);
  return noErr;
}

}  // namespace

// One installation covers two kinds, and the handler tells them apart by the kind it reads. The
// left Ctrl key set here must arrive as cmdKey.
TEST_F(EventHandlerTables, AKeyFromTheQueueArrivesWithCharacterKeyCodeAndModifiers) {
  KeySeen seen;
  const EventTypeSpec keyEvents[] = {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat}};
  EventHandlerRef ref = nullptr;
  ASSERT_EQ(InstallEventHandler(GetApplicationEventTarget(), &SeeKey, 2, keyEvents, &seen, &ref), noErr);
  fInstalled.push_back(ref);

  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_N;
  e.key.keysym.sym = SDLK_n;
  e.key.keysym.mod = KMOD_LCTRL;
  SDL_PushEvent(&e);
  RunEventLoopFor(0.05);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.kind, UInt32(kEventRawKeyDown));
  EXPECT_EQ(seen.character, 'n');
  EXPECT_EQ(seen.keyCode, UInt32(kVK_ANSI_N));
  EXPECT_TRUE(seen.modifiers & cmdKey);

  // The rest of the event stays as it was, so the repeat flag alone turns the kind from down to
  // repeat.
  e.key.repeat = 1;
  SDL_PushEvent(&e);
  RunEventLoopFor(0.05);
  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(seen.kind, UInt32(kEventRawKeyRepeat));
}

TEST_F(EventHandlerTables, AQuitThatAHandlerTakesDoesNotEndTheLoop) {
  int quits = 0;
  const EventTypeSpec quitEvent{kEventClassApplication, kEventAppQuit};
  EventHandlerRef ref = nullptr;
  ASSERT_EQ(InstallEventHandler(GetApplicationEventTarget(), &TakeQuit, 1, &quitEvent, &quits, &ref), noErr);
  fInstalled.push_back(ref);
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // False means the time ran out without a quit: the handler's noErr used it up.
  EXPECT_FALSE(RunEventLoopFor(0.05));
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(IsQuitRequested());
}

TEST_F(EventHandlerTables, AQuitThatNoHandlerTakesEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // True says that the quit ended the run, not the half second.
  EXPECT_TRUE(RunEventLoopFor(0.5));
}
