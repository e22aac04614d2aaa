// The application driven through the event loop's queue, as the window system would drive
// it: clicks, keys, text, menu commands (chosen in the strip or by Ctrl keys), the required
// events and quitting.

#include "framework/LCarbonApp.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkTestFixture.h"
#include "foundation/files/LFile.h"
#include "framework/LEditText.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LMenuDropdown.h"
#include "framework/PopUpMenus.h"
#include "framework/LMenuStrip.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "platform/GLContext.h"
#include "platform/LException.h"
#include "platform/WindowSystem.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/UDesktop.h"
#include "tests/platform/SDLEventTestSupport.h"

namespace {

// What the panes, handlers and application did, in order. Tests compare the whole list, so an
// unexpected extra entry fails them as surely as a lacking one.
std::vector<std::string> gLog;

// A pane that notes its clicks and obeys command 2001 while its switch is on.
class Target : public LPane, public LCommander {
 public:
  explicit Target(LStream* stream) : LPane(stream), LCommander() {}
  // Besides noting the point, the click makes this pane the target, which is how tests choose
  // where later keys and commands go.
  void ClickSelf(const SMouseDownEvent& e) override {
    gLog.push_back("click " + std::to_string(fPaneID) + " at " + std::to_string(e.whereLocal.h) + "," +
                   std::to_string(e.whereLocal.v));
    SwitchTarget(this);
  }
  // The character is the low byte of the message. Every key is taken, so none climbs from here to
  // the window or the application.
  bool HandleKeyPress(const EventRecord& e) override {
    gLog.push_back(std::string("key ") + char(e.message & 0xFF));
    return true;
  }
  bool ObeyCommand(CommandT command, void* param) override {
    if (command == 2001) {
      gLog.push_back("obey 2001");
      return true;
    }
    return LCommander::ObeyCommand(command, param);
  }
  // For 2001 only the enabled flag is written; mark and name stay as the caller passed them. Other
  // commands, such as Quit, get their answer further up the chain.
  void FindCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark, StringPtr name) override {
    if (command == 2001) {
      enabled = sEnabled;
      return;
    }
    LCommander::FindCommandStatus(command, enabled, usesMark, mark, name);
  }
  // Shared by all the panes of this class in the layout, so one assignment switches the command
  // whichever of them is the target. SetUp turns it on again for the next test.
  static bool sEnabled;
};
bool Target::sEnabled = true;

// Logs under a different word from its subpanes, so that a test can tell a click the view took
// itself from one that went deeper.
class TargetView : public LView {
 public:
  explicit TargetView(LStream* stream) : LView(stream) {}
  void ClickSelf(const SMouseDownEvent& e) override {
    gLog.push_back("click view " + std::to_string(fPaneID) + " at " + std::to_string(e.whereLocal.h) + "," +
                   std::to_string(e.whereLocal.v));
  }
};

// Refuses to quit while its flag says so.
class Stubborn : public LCommander {
 public:
  explicit Stubborn(LCommander* super) : LCommander(super) {}
  bool AttemptQuitSelf(SInt32) override { return !fRefuses; }
  bool fRefuses = true;
};

// Positions are relative to the enclosing view: pane 3 at 10,10 in view 2 at 20,20 covers 30 to 70
// of the content both ways, and pane 4 covers 70 to 110. The click tests depend on these numbers.
constexpr const char* kDocumentWindow = R"(
object 'wind'
  pane id='Doc ' size=320,240 at=0,0
  view
  window attributes=regular,closeBox,targetable,menuStrip title="Document"
  begin
    object 'oglv'
      pane id=100 size=320,240 bind=1,1,1,1
      view
      begin
        object 'tgt '
          pane id=1 size=200,150 at=10,10
        object 'tgtv'
          pane id=2 size=100,100 at=20,20
          view
          begin
            object 'tgt '
              pane id=3 size=40,40 at=10,10
            object 'tgt '
              pane id=4 size=40,40 at=50,50 disabled
          end
        object 'etxt'
          pane id='Name' size=100,20 at=10,200
          text ""
      end
  end
)";

constexpr const char* kFloatingWindow = R"(
object 'wind'
  pane id='Flot' size=260,240 at=0,0
  view
  window attributes=floating title="Floater"
)";

// Logs the steps of starting up. StartUp and OpenDocument also ask the loop to end, since Run
// would otherwise go on waiting for events and the test would not return.
class TestApp : public LCarbonApp {
 public:
  void MakeMenuBar() override {
    gLog.push_back("menu bar");
    LCarbonApp::MakeMenuBar();
  }
  void MakeModelDirector() override { gLog.push_back("model director"); }
  void Initialize() override {
    gLog.push_back("initialize");
    // Thrown after the entry is logged, so the log shows that the step was reached even when it
    // fails.
    if (fThrowInInitialize) Throw_(err_NilPointer);
  }
  void StartUp() override {
    gLog.push_back("start up");
    QuitApplicationEventLoop();
  }
  // Opens nothing: it notes the path, or an empty string where the file has none, and returns
  // null. The files named in a test therefore need not exist.
  LDocument* OpenDocument(const LFile& file) override {
    gLog.push_back("open " + (file.GetPathPtr() != nullptr ? *file.GetPathPtr() : std::string()));
    QuitApplicationEventLoop();
    return nullptr;
  }
  bool fThrowInInitialize = false;
};

// Records the menu-tracking events and passes them on.
OSStatus NoteTracking(EventHandlerCallRef, EventRef event, void*) {
  gLog.push_back(GetEventKind(event) == kEventMenuBeginTracking ? "tracking begins" : "tracking ends");
  // Reporting the event as not handled lets the handlers installed earlier see it too.
  return eventNotHandledErr;
}

OSStatus NoteKeyAndPass(EventHandlerCallRef, EventRef, void*) {
  gLog.push_back("handler before");
  return eventNotHandledErr;
}

// Unlike the handler above, it answers noErr, which ends the event's journey: neither an earlier
// handler nor the target gets the key.
OSStatus TakeKey(EventHandlerCallRef, EventRef, void*) {
  gLog.push_back("handler takes it");
  return noErr;
}

class Application : public frameworktest::ResourcesFixture {
 protected:
  // The order matters. The base makes the scratch folder that WriteResource needs, and the two
  // test classes must be registered before the window is built from a layout that names them.
  void SetUp() override {
    ResourcesFixture::SetUp();
    // The base has just turned system windows off; this gives the derived fixture its choice back.
    LWindow::sMakeSystemWindows = fSystemWindows;
    gLog.clear();
    Target::sEnabled = true;
    WriteResource("layouts", 3000, kDocumentWindow);
    WriteResource("layouts", 3001, kFloatingWindow);
    WriteResource("menubars", 128, "menu 200\nmenu 201\n");
    WriteResource("menus", 200, "title \"File\"\nitem \"Act\" command=2001 key=\"K\"\nitem \"Quit\" command=110 key=\"Q\"\n");
    WriteResource("menus", 201, "title \"Edit\"\nitem \"Copy\" command=113 key=\"C\"\n");
    URegistrar::RegisterClass<Target>('tgt ');
    URegistrar::RegisterClass<TargetView>('tgtv');
    // The SDL queue belongs to the process, so events left by an earlier test would otherwise be
    // delivered in this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    app = std::make_unique<TestApp>();
    app->InstallEventHandlers();
    app->MakeMenuBar();
    window = LWindow::CreateLWindow(3000, app.get());
    ASSERT_NE(window, nullptr) << UReanimator::GetLastError();
    window->Select();
    app->DoIdleWork();
    // Drops what the set-up itself logged, such as the menu bar entry, so that each test starts
    // from an empty list.
    gLog.clear();
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The application goes before the base's TearDown, which then deletes any windows still in the
    // list and removes the folder.
    app.reset();
    ResourcesFixture::TearDown();
    RunEventLoopFor(0);
  }
  // A click at a point of the window's content (the strip takes the top rows).
  void Click(int h, int v) {
    // Press and release are both queued before the loop runs, so whoever handles the press finds
    // the release already waiting and takes it as a plain click.
    sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, h, v);
    sdltest::PushMouse(SDL_MOUSEBUTTONUP, h, v);
    RunEventLoopFor(0.05);
  }
  // Sends the key going down only. Neither the key up nor the text that a real keyboard would add
  // follows; tests that need them push them separately.
  void Key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    RunEventLoopFor(0.05);
  }
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event was zeroed and one byte is held back, so the text stays terminated even when it
    // fills the array; anything longer is cut.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    RunEventLoopFor(0.05);
  }
  LMenu* Menu(SInt16 id) { return LMenuBar::GetCurrentMenuBar()->FetchMenu(id); }

  std::unique_ptr<TestApp> app;
  LWindow* window = nullptr;
  bool fSystemWindows = false;  // windows of the window system, for what is stacked over what
};

class ApplicationOnScreen : public Application {
 protected:
  // The constructor runs before SetUp, which reads the flag; setting it in a test body would come
  // after the window was made.
  ApplicationOnScreen() { fSystemWindows = true; }
};

// Added to a height in the layout to get one in the window: the layout's 45 is clicked at kStrip +
// 45.
constexpr int kStrip = LMenuStrip::kHeight;

}  // namespace

TEST_F(Application, AClickFromTheQueueReachesTheDeepestEnabledPaneUnderIt) {
  struct Case {
    int h, v;
    const char* expected;
  };
  // The layout lies below the strip; panes 3 and 4 (disabled) are inside view 2, which lies
  // over pane 1. Local points are in the superview's image (a view's own image for a view).
  const Case cases[] = {
      {45, kStrip + 45, "click 3 at 25,25"},
      {15, kStrip + 15, "click 1 at 15,15"},
      {25, kStrip + 95, "click view 2 at 5,75"},
      {85, kStrip + 85, "click view 2 at 65,65"},  // pane 4 is disabled: its view takes the click
      {150, kStrip + 100, "click 1 at 150,100"},
  };
  // The log is emptied for each case, and the list must hold exactly one entry, so a click that
  // reached both a pane and the view around it would fail.
  for (const Case& c : cases) {
    gLog.clear();
    Click(c.h, c.v);
    EXPECT_EQ(gLog, std::vector<std::string>{c.expected}) << c.h << "," << c.v;
  }
}

// The handler installed last is called first. NoteKeyAndPass therefore logs ahead of the target,
// and TakeKey, installed after it, keeps the second key even from NoteKeyAndPass.
TEST_F(Application, AKeyReachesTheTargetAfterTheHandlersBeforeIt) {
  Click(45, kStrip + 45);  // pane 3 becomes the target
  gLog.clear();
  const EventTypeSpec keyDown{kEventClassKeyboard, kEventRawKeyDown};
  EventHandlerRef ref = nullptr;
  InstallEventHandler(GetApplicationEventTarget(), &NoteKeyAndPass, 1, &keyDown, nullptr, &ref);
  Key(SDL_SCANCODE_A, SDLK_a);
  EXPECT_EQ(gLog, (std::vector<std::string>{"handler before", "key a"}));

  EventHandlerRef taker = nullptr;
  InstallEventHandler(GetApplicationEventTarget(), &TakeKey, 1, &keyDown, nullptr, &taker);
  gLog.clear();
  Key(SDL_SCANCODE_B, SDLK_b);
  EXPECT_EQ(gLog, std::vector<std::string>{"handler takes it"});
  // The handlers sit on the application's event target rather than on the fixture, so the test
  // takes off what it put on.
  RemoveEventHandler(taker);
  RemoveEventHandler(ref);
}

TEST_F(Application, ACtrlKeyObeysAnEnabledMenuCommandAndNotADisabledOne) {
  Click(45, kStrip + 45);
  gLog.clear();
  // K is the key of the item Act in menu 200, whose command is 2001. Pane 3, made the target by
  // the click, obeys it, and no plain key is logged.
  Key(SDL_SCANCODE_K, SDLK_k, KMOD_LCTRL);
  EXPECT_EQ(gLog, std::vector<std::string>{"obey 2001"});

  Target::sEnabled = false;
  gLog.clear();
  Key(SDL_SCANCODE_K, SDLK_k, KMOD_LCTRL);
  // Not obeyed: the key goes on to the target as a plain key.
  EXPECT_EQ(gLog, std::vector<std::string>{"key k"});
  // Nothing here asks for a menu update, so the item can only have been disabled in the course of
  // handling the key.
  EXPECT_FALSE(Menu(200)->IsItemEnabled(1));
}

TEST_F(Application, MenusAreEnabledFromTheCommandersAndTheTitleFollowsItsItems) {
  Click(45, kStrip + 45);
  // The menus follow the commanders in two steps: the flag is raised, then idle work acts on it.
  // After sEnabled changes below, both steps are repeated before the menus are looked at.
  LCommander::SetUpdateCommandStatus(true);
  app->DoIdleWork();
  EXPECT_TRUE(Menu(200)->IsItemEnabled(1));
  EXPECT_TRUE(Menu(200)->IsItemEnabled(2));  // Quit, from the application
  EXPECT_FALSE(Menu(201)->IsItemEnabled(1));  // nobody copies
  EXPECT_FALSE(Menu(201)->IsItemEnabled(0));  // so the Edit title is disabled
  Target::sEnabled = false;
  LCommander::SetUpdateCommandStatus(true);
  app->DoIdleWork();
  EXPECT_FALSE(Menu(200)->IsItemEnabled(1));
  // Item 0 is the title. It stays enabled although Act is off, because Quit in the same menu is
  // still on.
  EXPECT_TRUE(Menu(200)->IsItemEnabled(0));

  // With no target there is no chain to ask, so even Quit, which the application enabled above,
  // goes off and the title with it.
  LCommander::ForceTargetSwitch(nullptr);  // in the background: nothing is enabled
  LCarbonApp::UpdateMenus();
  EXPECT_FALSE(Menu(200)->IsItemEnabled(2));
  EXPECT_FALSE(Menu(200)->IsItemEnabled(0));
}

TEST_F(Application, AnItemChosenInTheStripIsObeyedOnlyWhenEnabledBetweenTrackingEvents) {
  const EventTypeSpec tracking[] = {{kEventClassMenu, kEventMenuBeginTracking}, {kEventClassMenu, kEventMenuEndTracking}};
  EventHandlerRef ref = nullptr;
  InstallEventHandler(GetApplicationEventTarget(), &NoteTracking, 2, tracking, nullptr, &ref);
  Click(45, kStrip + 45);
  SInt16 top = 0, bottom = 0;
  {
    // A dropdown made only to measure where the item's rows lie; it is gone before the real menu
    // opens.
    LMenuDropdown probe(Menu(200));
    probe.ItemBounds(1, top, bottom);
  }
  // The middle of the item, moved down by the strip's height because the menu hangs below the
  // strip.
  const int itemV = kStrip + (top + bottom) / 2;
  for (bool enabled : {true, false}) {
    Target::sEnabled = enabled;
    gLog.clear();
    // A quick click on the title, then a click on the item.
    sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, 20, 10);
    sdltest::PushMouse(SDL_MOUSEBUTTONUP, 20, 10);
    // All four events are queued before the loop runs. The first click opens the menu and leaves
    // it open, and the second chooses the item under it.
    sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, 30, itemV);
    sdltest::PushMouse(SDL_MOUSEBUTTONUP, 30, itemV);
    RunEventLoopFor(0.05);
    if (enabled) {
      // The command comes after the end of tracking, so it is obeyed with the menu already closed.
      // In the disabled case the menu opens and closes just the same, but nothing is obeyed.
      EXPECT_EQ(gLog, (std::vector<std::string>{"tracking begins", "tracking ends", "obey 2001"}));
    } else {
      EXPECT_EQ(gLog, (std::vector<std::string>{"tracking begins", "tracking ends"}));
    }
  }
  RemoveEventHandler(ref);
}

TEST_F(Application, MovingToAnotherItemOfTheStripsMenuSwitchesTheOpenSubmenu) {
  LMenu* file = Menu(200);
  auto* first = new LMenu(250, nullptr);
  first->InsertCommand(reinterpret_cast<ConstStr255Param>("\x05" "Other"), 2999, 99);
  auto* second = new LMenu(251, nullptr);
  // A Pascal string, its first byte the length. The literal is in two parts because A and c are
  // hex digits and would otherwise be read as part of the escape.
  second->InsertCommand(reinterpret_cast<ConstStr255Param>("\x03" "Act"), 2001, 99);
  file->InsertCommand(reinterpret_cast<ConstStr255Param>("\x05" "First"), 0, 99);
  // The position 99 lies past the end of this short menu, so the new item becomes the last and the
  // count is its number.
  const SInt16 firstItem = file->CountItems();
  file->SetItemSubmenu(firstItem, first);
  file->InsertCommand(reinterpret_cast<ConstStr255Param>("\x06" "Second"), 0, 99);
  const SInt16 secondItem = file->CountItems();
  file->SetItemSubmenu(secondItem, second);

  SInt16 firstTop = 0, firstBottom = 0, secondTop = 0, secondBottom = 0;
  SDimension16 size{};
  {
    LMenuDropdown probe(file);
    probe.ItemBounds(firstItem, firstTop, firstBottom);
    probe.ItemBounds(secondItem, secondTop, secondBottom);
    probe.GetFrameSize(size);
  }
  // Each submenu, once up, is answered: from the first, the mouse goes back over the second
  // item of the menu; in the second, its item is clicked.
  std::vector<SInt16> shown;
  // Called as each submenu comes up, while the loop is inside menu tracking, so this is where the
  // next mouse events can be queued. It captures locals of the test by reference.
  UPopUpMenus::SetShownProc([&](LMenuDropdown* sub) {
    shown.push_back(sub->GetMenu()->GetMenuID());
    const SPoint32 at = sub->GetPortLocation();
    if (sub->GetMenu() == first) {
      // The submenu opens to the right of the menu, so the menu's left edge is found by going back
      // its width from the submenu's, less 2. Ten further in, the mouse is well inside the item.
      const int menuLeft = at.h - size.width + 2;
      sdltest::PushMouse(SDL_MOUSEMOTION, menuLeft + 10, kStrip + (secondTop + secondBottom) / 2);
    } else {
      SInt16 top = 0, bottom = 0;
      sub->ItemBounds(1, top, bottom);
      SDimension16 subSize;
      sub->GetFrameSize(subSize);
      const int ah = at.h + subSize.width / 2, av = at.v + (top + bottom) / 2;
      // The mouse moves onto the item before the click that chooses it, and that click ends the
      // tracking.
      sdltest::PushMouse(SDL_MOUSEMOTION, ah, av);
      sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, ah, av);
      sdltest::PushMouse(SDL_MOUSEBUTTONUP, ah, av);
    }
  });
  gLog.clear();
  sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  sdltest::PushMouse(SDL_MOUSEBUTTONUP, 20, 10);
  // Queued together with the click on the title, this motion over the first item brings up submenu
  // 250 and so starts the sequence above.
  sdltest::PushMouse(SDL_MOUSEMOTION, 30, kStrip + (firstTop + firstBottom) / 2);
  RunEventLoopFor(0.1);
  // Removed before the locals it refers to go out of scope.
  UPopUpMenus::SetShownProc(nullptr);
  EXPECT_EQ(shown, (std::vector<SInt16>{250, 251})) << "back over the second item, its submenu opened";
}

TEST_F(Application, TypedTextGoesIntoTheEditFieldAsMacRoman) {
  // The field lies at 10,200 and is 100 by 20, so this point is inside it and the click makes it
  // the target.
  Click(20, kStrip + 205);
  auto* field = dynamic_cast<LEditText*>(window->FindPaneByID('Name'));
  ASSERT_EQ(LCommander::GetTarget(), field);
  Type("V\xC3\xA9ga");  // Véga
  // The two UTF-8 bytes of the accented letter become the single Mac Roman byte 8E, so the text is
  // four bytes long and backspace below removes just the last letter.
  EXPECT_EQ(field->GetText(), "V\x8Ega");
  Key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
  EXPECT_EQ(field->GetText(), "V\x8Eg");
  Key(SDL_SCANCODE_X, SDLK_x);  // the key of typed text inserts nothing by itself
  EXPECT_EQ(field->GetText(), "V\x8Eg");
}

TEST_F(Application, DraggingAcrossTheEditFieldSelectsTheTextUnderTheMouse) {
  Click(20, kStrip + 205);
  auto* field = dynamic_cast<LEditText*>(window->FindPaneByID('Name'));
  ASSERT_EQ(LCommander::GetTarget(), field);
  Type("Betelgeuse");
  // From just inside the field's left edge to well past its text.
  sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, 12, kStrip + 210);
  sdltest::PushMouse(SDL_MOUSEMOTION, 60, kStrip + 210, SDL_BUTTON_LMASK);
  // Still inside the field, whose right edge is at 110, but beyond the end of the ten letters, so
  // the selection should run from 0 to 10.
  sdltest::PushMouse(SDL_MOUSEMOTION, 105, kStrip + 212, SDL_BUTTON_LMASK);
  // The button comes up a moment later, while the field follows the mouse (a release already
  // waiting would make the press a plain click).
  const SDL_TimerID release = SDL_AddTimer(
      60,
      [](Uint32, void*) -> Uint32 {
        // SDL runs timer callbacks on a thread of its own, so this only pushes an event, which SDL
        // allows from any thread. Returning 0 keeps the timer from firing again.
        sdltest::PushMouse(SDL_MOUSEBUTTONUP, 105, kStrip + 212);
        return 0;
      },
      nullptr);
  // Long enough for the release, due after 60 milliseconds, to arrive while the loop is still
  // running.
  RunEventLoopFor(0.3);
  SDL_RemoveTimer(release);
  EXPECT_EQ(field->GetSelectionStart(), 0);
  EXPECT_EQ(field->GetSelectionEnd(), 10);
  // Typing over a selection replaces it, so none of the first word is left.
  Type("Rigel");
  EXPECT_EQ(field->GetText(), "Rigel");
}

// The layout's content is bound to all four sides of the window, so it grows to the full 240 rows
// as it moves up to 0, and shrinks by the strip's height when the bar returns.
TEST_F(Application, HidingTheMenuBarHidesTheStripAndGivesItsRowsToTheLayout) {
  LPane* content = window->FindPaneByID(100);
  EXPECT_EQ(content->GetPortLocation().v, kStrip);
  gGDI.HideMenuBar();
  EXPECT_FALSE(LMenuStrip::FindStrip(window)->IsShownSelf());
  EXPECT_EQ(content->GetPortLocation().v, 0);
  SDimension16 size;
  content->GetFrameSize(size);
  EXPECT_EQ(size.height, 240);
  gGDI.ShowMenuBar();
  EXPECT_EQ(content->GetPortLocation().v, kStrip);
  content->GetFrameSize(size);
  EXPECT_EQ(size.height, 240 - kStrip);
}

TEST_F(Application, AQuitFromTheWindowSystemEndsTheLoopOnlyWhenEveryCommanderAgrees) {
  // Placed under the window, which is itself under the application, so the refusal comes from deep
  // in the chain and not from the application.
  auto* stubborn = new Stubborn(window);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // False means the time ran out with the loop still going; true, below, means that the quit ended
  // it. The same event can be pushed twice because SDL copies it into its queue.
  EXPECT_FALSE(RunEventLoopFor(0.2));
  stubborn->fRefuses = false;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(RunEventLoopFor(1.0));
}

// SetUp has already made one menu bar, but its entry was cleared, so the one expected here comes
// from Run. The start up entry shows that the exception thrown in Initialize did not stop the
// sequence.
TEST_F(Application, RunMakesTheMenuBarDirectorAndInitialisesDroppingTheirExceptionsThenStartsUp) {
  app->fThrowInInitialize = true;
  app->Run();
  EXPECT_EQ(gLog, (std::vector<std::string>{"menu bar", "model director", "initialize", "start up"}));
}

TEST_F(Application, DocumentsGivenOnTheCommandLineAreOpenedInsteadOfStartingUp) {
  app->SetStartupDocuments({"/tmp/a.xdoc", "/tmp/b.xdoc"});
  // The first document already asks the loop to end, yet the second must still be opened, and the
  // start up entry must be absent.
  app->Run();
  EXPECT_EQ(gLog, (std::vector<std::string>{"menu bar", "model director", "initialize", "open /tmp/a.xdoc",
                                            "open /tmp/b.xdoc"}));
}

TEST_F(Application, TheKeyPeeksSeeKeysGoingDownAndUpBeforeTheTarget) {
  Click(45, kStrip + 45);  // pane 3 becomes the target
  gLog.clear();
  // Both functions see the key's character, here a space, which is why the expected entries end in
  // two spaces.
  LCarbonApp::SetKeyPeeks([](char key, const EventRecord&) { gLog.push_back(std::string("down ") + key); },
                          [](char key, const EventRecord&) { gLog.push_back(std::string("up ") + key); });
  Key(SDL_SCANCODE_SPACE, SDLK_SPACE);
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  e.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&e);
  RunEventLoopFor(0.05);
  // The peeks are set on the class and not on this application object, so they are cleared before
  // the test ends.
  LCarbonApp::SetKeyPeeks(nullptr, nullptr);
  EXPECT_EQ(gLog, (std::vector<std::string>{"down  ", "key  ", "up  "}));
}

TEST_F(ApplicationOnScreen, AnOpenMenuOfTheStripLiesAboveAFloatingWindowOverItUntilItCloses) {
  // A floating window over the right of the document window, where the File menu's submenu
  // opens.
  LWindow* floater = LWindow::CreateLWindow(3001, app.get());
  ASSERT_NE(floater, nullptr) << UReanimator::GetLastError();
  ASSERT_NE(window->GetWindowContext(), nullptr);
  ASSERT_NE(floater->GetWindowContext(), nullptr);
  Rect doc;
  window->GetContentRect(doc);
  // The floater covers the document from 60 to its right edge at 320, leaving the File title at 20
  // and the items at 30 free for the mouse while the submenu opens beneath it.
  floater->DoSetBounds(Rect{doc.top, SInt16(doc.left + 60), doc.bottom, SInt16(doc.left + 320)});
  UDesktop::ShowDeskWindow(floater);
  // Selecting the document does not bring it over a floating window, which the assertion below
  // confirms as the starting point.
  window->Select();
  const UInt32 docID = GetWindowSystemID(window->GetWindowContext()->GetWindow());
  const UInt32 floaterID = GetWindowSystemID(floater->GetWindowContext()->GetWindow());
  // The stacking lists the front window first, so the smaller position wins. An ID not in the list
  // counts as behind everything.
  const auto inFront = [&] {
    const std::vector<UInt32> order = GetAskedWindowStacking();
    const auto d = std::find(order.begin(), order.end(), docID), f = std::find(order.begin(), order.end(), floaterID);
    return d < f ? "document" : "floater";
  };
  ASSERT_STREQ(inFront(), "floater");

  LMenu* file = Menu(200);
  auto* sub = new LMenu(250, nullptr);
  sub->InsertCommand(reinterpret_cast<ConstStr255Param>("\x03" "Act"), 2001, 99);
  file->InsertCommand(reinterpret_cast<ConstStr255Param>("\x04" "More"), 0, 99);
  const SInt16 moreItem = file->CountItems();
  file->SetItemSubmenu(moreItem, sub);
  SInt16 top = 0, bottom = 0;
  {
    LMenuDropdown probe(file);
    probe.ItemBounds(moreItem, top, bottom);
  }
  // Once the submenu is up: which window is in front, and which window it is drawn in; then
  // a click ends the menu.
  std::string frontWhileOpen;
  LWindow* drawnIn = nullptr;
  // Looks at the stacking while the submenu is open, the only moment at which the document should
  // be in front, then queues the click that closes it.
  UPopUpMenus::SetShownProc([&](LMenuDropdown* dropdown) {
    frontWhileOpen = inFront();
    drawnIn = dropdown->GetWindow();
    const SPoint32 at = dropdown->GetPortLocation();
    SInt16 itemTop = 0, itemBottom = 0;
    dropdown->ItemBounds(1, itemTop, itemBottom);
    const int h = at.h + 10, v = at.v + (itemTop + itemBottom) / 2;
    sdltest::PushMouse(SDL_MOUSEMOTION, h, v);
    sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, h, v);
    sdltest::PushMouse(SDL_MOUSEBUTTONUP, h, v);
  });
  gLog.clear();
  sdltest::PushMouse(SDL_MOUSEBUTTONDOWN, 20, 10);
  sdltest::PushMouse(SDL_MOUSEBUTTONUP, 20, 10);
  sdltest::PushMouse(SDL_MOUSEMOTION, 30, kStrip + (top + bottom) / 2);
  RunEventLoopFor(0.1);
  UPopUpMenus::SetShownProc(nullptr);
  // The string is still empty if no submenu came up, so this fails in that case as well.
  EXPECT_EQ(frontWhileOpen, "document");
  EXPECT_EQ(drawnIn, window) << "the submenu opens in its menu's window, not in the floater over it";
  EXPECT_STREQ(inFront(), "floater") << "closed, the menu gives the floater its place back";
  EXPECT_EQ(UDesktop::GetMenuWindow(), nullptr);
  // Deleted while the application it was created under still exists.
  delete floater;
}
