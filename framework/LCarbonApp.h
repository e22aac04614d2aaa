#pragma once
// LCarbonApp: the application, the top of the chain of command. Run installs the event
// handlers, makes the menu bar (MakeMenuBar), the scripting model's director
// (MakeModelDirector) and calls Initialize, swallowing any exception these throw; then it
// sends itself the required event that starts the program (open the documents given on the
// command line, else open the application: StartUp) and runs the event loop until DoQuit ends
// it. A quit asked by the window system arrives as the quit event.
//
// Events reach the program through the handler tables of the event loop. At the bottom, the
// window system's own handling: Ctrl key equivalents of enabled menu items become commands,
// and the required events. Above it, the class library's handlers (InstallEventHandlers,
// replaceable by the application's): keys to the target's chain, typed text to an edit field,
// commands to the target's chain, the menus' enabling from the commanders' status,
// activation and deactivation of the application, clicks, the cursor and the wheel to the
// window under the mouse, and the window system's window events. Between events the
// application updates its windows and menus and gives time to idling periodicals.

#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "render/LCommander.h"

class LDocument;
class LFile;
class TOpenGLDrawerHooks;
class TOstrelGDIHooks;
class TOstrelOSHooks;
class LMenu;
struct HICommand;
class LMenuBar;

// Save options of quitting and closing.
constexpr SInt32 kAEAsk = 'ask ';
constexpr SInt32 kAEYes = 'yes ';
constexpr SInt32 kAENo = 'no  ';

// The required events ('eppc' kind 1, class 'aevt').
constexpr UInt32 kCoreEventClass = 'aevt';
constexpr UInt32 kAEOpenApplication = 'oapp';
constexpr UInt32 kAEOpenDocuments = 'odoc';
constexpr UInt32 kAEQuitApplication = 'quit';
constexpr UInt32 kAEReopenApplication = 'rapp';

class LCarbonApp : public LCommander {
 public:
  LCarbonApp();
  ~LCarbonApp() override;
  LCarbonApp(const LCarbonApp&) = delete;
  LCarbonApp& operator=(const LCarbonApp&) = delete;

  static LCarbonApp* GetApplication() { return sApplication; }

  // The files to open at start (paths, UTF-8), as the command line gave them.
  void SetStartupDocuments(std::vector<std::string> paths) { fStartupDocuments = std::move(paths); }
  virtual void Run();

  virtual void MakeMenuBar();       // the menu bar of resource 128, when it exists
  virtual void MakeModelDirector();
  virtual void Initialize();
  // Open application: nothing by default.
  virtual void StartUp();
  // Open documents: one call each; null by default.
  virtual LDocument* OpenDocument(const LFile& file);
  virtual void PrintDocument(const LFile& file);
  virtual void DoReopenApp();
  // Quits when every commander agrees (AttemptQuit): the event loop ends.
  virtual void DoQuit(SInt32 saveOption = kAEAsk);
  // Hooks that see every key going down (or repeating) and going up before the target gets
  // it (the document's space bar and Escape); null for none.
  using KeyPeek = void (*)(char key, const EventRecord& event);
  static void SetKeyPeeks(KeyPeek down, KeyPeek up) {
    sKeyDownPeek = down;
    sKeyUpPeek = up;
  }
  // A quit is under way (a document may still be asking whether to save); a cancelled
  // question ends it.
  bool IsQuitting() const { return fQuitting; }
  virtual void SetQuitting(bool quitting) { fQuitting = quitting; }
  virtual void ShowAboutBox();
  // A required event: eventClass 'aevt' and eventID 'oapp', 'odoc', 'quit', 'rapp' (files:
  // the documents of 'odoc'); false for events it does not know.
  virtual bool HandleAppleEvent(UInt32 eventClass, UInt32 eventID, const std::vector<std::string>& files);
  // Sends a required event through the handler tables.
  static OSStatus SendAppleEvent(UInt32 eventID, const std::vector<std::string>& files = {});

  // Quit 110 and About 101; everything else is disabled at the top.
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

  // The class library's handlers on the application's event target; the application may
  // install its own instead (once, before the loop runs).
  virtual void InstallEventHandlers();
  void RemoveEventHandlers();

  // What happens between events: menus, windows and idling periodicals.
  virtual void DoIdleWork();
  // Asks the target's chain for the status of every command item of the menu, sets each item
  // and lets the title follow (the class library's answer to the enable-items event).
  static void UpdateMenuEnabling(LMenu* menu);
  // One item's state from the target's chain: enabled or not, its mark and its text. True
  // when enabled.
  static bool ApplyCommandStatus(LCommander* target, LMenu* menu, SInt16 item, CommandT command);
  // The items of the menu that open submenus: one that carries a command takes its status from
  // it (answering it may fill the submenu, as a browser fills its Columns menu), and is greyed
  // while its submenu is empty, for it would open on nothing. True when any is enabled.
  static bool ApplySubmenuItemStatus(LCommander* target, LMenu* menu);
  // The command of a process-command event: Quit and Preferences as the program's own, a menu
  // item through the current menu bar (the item's index in parameter), else the event's id.
  static CommandT CommandOfHICommand(const HICommand& hi, SInt32& parameter);
  // Sends the enable-items event for every menu of the bar.
  static void UpdateMenus();
  // Sends the process-command event of a menu item; true when a commander obeyed it.
  static bool SendMenuCommand(LMenu* menu, SInt16 item);
  // Whether a command's parameter is the item index that a menu choice carries down the chain
  // (true while the choice's command is processed): a commander that takes a parameter of
  // another kind from code then knows it was given none.
  static bool IsMenuItemParameter(const void* ioParam) {
    return ioParam != nullptr && ioParam == sMenuItemParameter;
  }
  // Marks the parameter of a process-command event as a menu choice's item index for the
  // scope, when the command came from a menu; the handlers of that event make one around
  // ProcessCommand.
  class StMenuChoiceParameter {
   public:
    StMenuChoiceParameter(const HICommand& hi, const SInt32& parameter);
    ~StMenuChoiceParameter() { sMenuItemParameter = fFormer; }
    StMenuChoiceParameter(const StMenuChoiceParameter&) = delete;
    StMenuChoiceParameter& operator=(const StMenuChoiceParameter&) = delete;

   private:
    const void* fFormer;
  };

  // The class library's handlers.
  static OSStatus StandardKeyHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus StandardAppHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus KeyHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus TextHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus CommandHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus MenuEnableHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus ActivationHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus MouseHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus WindowHandler(EventHandlerCallRef next, EventRef event, void* data);
  static OSStatus AppleEventHandler(EventHandlerCallRef next, EventRef event, void* data);

 protected:
  std::vector<std::string> fStartupDocuments;
  std::vector<EventHandlerRef> fHandlers;          // the class library's
  std::vector<EventHandlerRef> fStandardHandlers;  // the window system's
  EventLoopTimerRef fIdleTimer = 0;
  LMenuBar* fMenuBar = nullptr;  // owned
  bool fQuitting = false;
  // The hooks installed before this application's own, put back when it goes.
  TOstrelOSHooks* fFormerOSHooks = nullptr;
  TOstrelGDIHooks* fFormerGDIHooks = nullptr;
  TOpenGLDrawerHooks* fFormerDrawerHooks = nullptr;
  static inline KeyPeek sKeyDownPeek = nullptr;
  static inline KeyPeek sKeyUpPeek = nullptr;
  static inline const void* sMenuItemParameter = nullptr;

  static LCarbonApp* sApplication;
};
