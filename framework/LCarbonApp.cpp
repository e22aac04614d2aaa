/*
 * Brings the application up, sends menu choices and required events through the handler tables,
 * and refreshes menus and windows from a timer. The constructor installs the hooks and the bottom
 * handlers, Run adds the others and starts the loop, and DoQuit ends it. Menu state comes from the
 * target commander: UpdateMenus sends an event for each menu, and UpdateMenuEnabling asks the
 * target about the commands and sets items and title. The destructor keeps the hooks in place
 * until the commanders are gone.
 */
#include "framework/LCarbonApp.h"

#include "foundation/files/LFile.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TOstrelOS.h"
#include "framework/LHelpTags.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/LMenuStrip.h"
#include "framework/TPaneGDIHooks.h"
#include "framework/TPaneOSHooks.h"
#include "framework/URegistrar.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "render/UDesktop.h"

LCarbonApp* LCarbonApp::sApplication = nullptr;

namespace {

constexpr double kIdleInterval = 1.0 / 60.0;  // seconds between updates of windows and menus

// The hooks are installed by address, so they have static storage and outlive the application
// object.
TPaneOSHooks sOSHooks;
TPaneGDIHooks sGDIHooks;
TPaneDrawerHooks sDrawerHooks;

void IdleTimer(EventLoopTimerRef, void* data) { static_cast<LCarbonApp*>(data)->DoIdleWork(); }

}  // namespace

// The cast picks the constructor that takes a commander; null means nothing stands above the
// application.
LCarbonApp::LCarbonApp() : LCommander(static_cast<LCommander*>(nullptr)) {
  sApplication = this;
  sTopCommander = this;
  InitEventLoop();
  RegisterAllPPClasses();
  // Saved before the SetHooks calls below; read after them, these would be this application's own
  // hooks and the destructor would restore nothing.
  fFormerOSHooks = gOS.GetHooks();
  fFormerGDIHooks = &TOstrelGDI::GetHooks();
  fFormerDrawerHooks = &TOpenGLDrawer::GetHooks();
  gOS.SetHooks(&sOSHooks);
  TOstrelGDI::SetHooks(&sGDIHooks);
  TOpenGLDrawer::SetHooks(&sDrawerHooks);
  // The window system's own handling sits below everything installed later.
  const EventTypeSpec keys[] = {{kEventClassKeyboard, kEventRawKeyDown}, {kEventClassKeyboard, kEventRawKeyRepeat}};
  const EventTypeSpec app[] = {{kEventClassApplication, kEventAppQuit}};
  EventHandlerRef ref = nullptr;
  // The counts 2 and 1 in these calls are the lengths of keys and app and must change with them.
  InstallEventHandler(GetApplicationEventTarget(), &StandardKeyHandler, 2, keys, this, &ref);
  fStandardHandlers.push_back(ref);
  InstallEventHandler(GetApplicationEventTarget(), &StandardAppHandler, 1, app, this, &ref);
  fStandardHandlers.push_back(ref);
  // The timer first fires after one interval and then repeats, with a bare pointer to this object
  // as its data.
  fIdleTimer = InstallEventLoopTimer(GetMainEventLoop(), kIdleInterval, kIdleInterval, &IdleTimer, this);
  // The application starts in front.
  ForceTargetSwitch(this);
}

LCarbonApp::~LCarbonApp() {
  // The timer goes first, because its callback would otherwise call into an object being torn
  // down.
  RemoveEventLoopTimer(fIdleTimer);
  RemoveEventHandlers();
  for (EventHandlerRef ref : fStandardHandlers) RemoveEventHandler(ref);
  // Windows and documents below the application go first, while the hooks still stand.
  while (!fSubCommanders.empty()) delete fSubCommanders.back();
  delete fMenuBar;
  fMenuBar = nullptr;
  // The hooks go back to what was installed before (the defaults in the program; the
  // drawing hooks of whatever made this application otherwise).
  gOS.SetHooks(fFormerOSHooks);
  TOstrelGDI::SetHooks(fFormerGDIHooks);
  TOpenGLDrawer::SetHooks(fFormerDrawerHooks);
  // Cleared only while it still names this object, so an application made later keeps its place.
  if (sApplication == this) sApplication = nullptr;
}

void LCarbonApp::Run() {
  // The start event sent below travels through these handlers, so they go in before it.
  InstallEventHandlers();
  // Exceptions of the set-up are dropped: the program runs with what was set up.
  try {
    // One try covers all three steps: when MakeMenuBar throws, MakeModelDirector and Initialize
    // are skipped.
    MakeMenuBar();
    MakeModelDirector();
    Initialize();
  } catch (...) {
  }
  if (fStartupDocuments.empty()) SendAppleEvent(kAEOpenApplication);
  else SendAppleEvent(kAEOpenDocuments, fStartupDocuments);
  // The start event has been handled by now and may itself have led to a quit; the loop is then
  // not entered.
  if (!IsQuitRequested() && !fQuitting) RunApplicationEventLoop();
}

void LCarbonApp::MakeMenuBar() {
  std::vector<SInt16> ids;
  // Without the resource, the bar held so far stays.
  if (!GetMenuBarResource(128, ids)) return;
  delete fMenuBar;
  fMenuBar = new LMenuBar(128);
  LMenuStrip::SyncAll();
}

void LCarbonApp::MakeModelDirector() {}

void LCarbonApp::Initialize() {}

void LCarbonApp::StartUp() {}

LDocument* LCarbonApp::OpenDocument(const LFile&) { return nullptr; }

void LCarbonApp::PrintDocument(const LFile&) {}

void LCarbonApp::DoReopenApp() {}

void LCarbonApp::DoQuit(SInt32 saveOption) {
  // Set before asking, so IsQuitting is true while the commanders answer. A refusal clears it;
  // after agreement it stays set, which also keeps Run from entering the loop.
  fQuitting = true;
  if (!AttemptQuit(saveOption)) {
    fQuitting = false;
    return;
  }
  QuitApplicationEventLoop();
}

void LCarbonApp::ShowAboutBox() {}

bool LCarbonApp::HandleAppleEvent(UInt32 eventClass, UInt32 eventID, const std::vector<std::string>& files) {
  if (eventClass != kCoreEventClass) return false;
  switch (eventID) {
    case kAEOpenApplication:
      StartUp();
      return true;
    case kAEOpenDocuments:
      // The result is not looked at: a file that gives null does not stop the ones after it, and
      // the event still counts as handled.
      for (const std::string& path : files) OpenDocument(LFile(path));
      return true;
    case kAEReopenApplication:
      DoReopenApp();
      return true;
    case kAEQuitApplication:
      DoQuit(kAEAsk);
      return true;
    default:
      return false;
  }
}

OSStatus LCarbonApp::SendAppleEvent(UInt32 eventID, const std::vector<std::string>& files) {
  EventRef event = CreateEvent(kEventClassAppleEvent, kEventAppleEvent);
  const UInt32 eventClass = kCoreEventClass;
  SetEventParameter(event, kEventParamAEEventClass, typeType, sizeof eventClass, &eventClass);
  SetEventParameter(event, kEventParamAEEventID, typeType, sizeof eventID, &eventID);
  std::string list;
  // Each path is followed by a zero byte: "/a" and "/bc" make 3 + 4 = 7 bytes. No files make a
  // parameter of size 0.
  for (const std::string& path : files) list.append(path).push_back('\0');
  SetEventParameter(event, kEventParamDirectObject, typeFileList, UInt32(list.size()), list.data());
  const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
  return status;
}

bool LCarbonApp::ObeyCommand(CommandT command, void* ioParam) {
  switch (command) {
    case cmd_Quit:
      DoQuit(kAEAsk);
      return true;
    case cmd_About:
      ShowAboutBox();
      return true;
    default:
      return LCommander::ObeyCommand(command, ioParam);
  }
}

void LCarbonApp::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                   StringPtr outName) {
  switch (command) {
    case cmd_Quit:
    case cmd_About:
      // Mark and name stay as the caller set them; ApplyCommandStatus starts with no mark and an
      // empty name.
      outEnabled = true;
      return;
    default:
      LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
  }
}

void LCarbonApp::DoIdleWork() {
  if (GetUpdateCommandStatus()) {
    // Cleared before the update, so that a request raised during it is kept for the next tick.
    SetUpdateCommandStatus(false);
    UpdateMenus();
  }
  LMenuStrip::SyncAll();
  // Walks a copy, so that a change to the window list during UpdatePort does not invalidate the
  // loop's iterators.
  for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList())) {
    if (window->HasUpdatePending()) window->UpdatePort();
  }
  LHelpTags::Get().Idle(TickCount());
  EventRecord idle;
  idle.when = TickCount();
  idle.where = GetGlobalMouse();
  idle.modifiers = GetCurrentKeyModifiers();
  LPeriodical::DevoteTimeToIdlers(idle);
}

void LCarbonApp::UpdateMenus() {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (bar == nullptr) return;
  for (LMenu* menu : bar->GetMenus()) {
    // Sending an event instead of calling UpdateMenuEnabling directly lets a handler installed by
    // the application answer for its menus.
    EventRef event = CreateEvent(kEventClassMenu, kEventMenuEnableItems);
    MenuRef ref = menu;
    SetEventParameter(event, kEventParamDirectObject, typeMenuRef, sizeof ref, &ref);
    SendEventToEventTarget(event, GetApplicationEventTarget());
    ReleaseEvent(event);
  }
}

bool LCarbonApp::SendMenuCommand(LMenu* menu, SInt16 item) {
  if (menu == nullptr) return false;
  HICommand command;
  command.attributes = kHICommandFromMenu;
  const CommandT number = menu->CommandFromIndex(item);
  // Quit and Preferences travel under the system's identifiers. Any other command is sent as 0,
  // and the receiver finds it from the menu and item index set below.
  command.commandID = number == cmd_Quit ? kHICommandQuit : number == cmd_Preferences ? kHICommandPreferences : 0;
  command.menu.menuRef = menu;
  command.menu.menuItemIndex = UInt16(item);
  EventRef event = CreateEvent(kEventClassCommand, kEventCommandProcess);
  SetEventParameter(event, kEventParamDirectObject, typeHICommand, sizeof command, &command);
  const OSStatus status = SendEventToEventTarget(event, GetApplicationEventTarget());
  ReleaseEvent(event);
  return status == noErr;
}

bool LCarbonApp::ApplyCommandStatus(LCommander* target, LMenu* menu, SInt16 item, CommandT command) {
  // These values stand when no commander answers: the item is disabled and its mark and text are
  // left alone.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = noMark;
  Str255 name = {0};
  target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
  if (enabled) menu->EnableItem(item);
  else menu->DisableItem(item);
  if (usesMark) menu->SetItemMark(item, mark);
  // Byte 0 of a Pascal string is its length, so zero means that no new text was given.
  if (name[0] != 0) menu->SetItemText(item, name);
  return enabled;
}

bool LCarbonApp::ApplySubmenuItemStatus(LCommander* target, LMenu* menu) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  bool anyEnabled = false;
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->GetSubmenuID(i) == 0) continue;
    const CommandT own = menu->CommandFromIndex(i);
    SInt16 ownMenu = 0, ownIndex = 0;
    // Items without a real command of their own are not asked about; they keep their present
    // state, which still counts towards the result.
    if (own != cmd_Nothing && !LMenu::IsSyntheticCommand(own, ownMenu, ownIndex)) {
      if (target == nullptr || !ApplyCommandStatus(target, menu, i, own)) menu->DisableItem(i);
      // Looked up after the status call, since counting earlier would grey an item whose submenu
      // that call was about to fill.
      const LMenu* submenu = menu->GetItemSubmenu(i);
      // A submenu not attached to the item is sought in the bar by identifier; if it is not found
      // there either, the item keeps the state just set.
      if (submenu == nullptr && bar != nullptr) submenu = bar->FetchMenu(menu->GetSubmenuID(i));
      if (submenu != nullptr && submenu->CountItems() == 0) menu->DisableItem(i);
    }
    if (menu->IsItemEnabled(i)) anyEnabled = true;
  }
  return anyEnabled;
}

void LCarbonApp::UpdateMenuEnabling(LMenu* menu) {
  if (menu == nullptr) return;
  LCommander* target = GetTarget();
  bool anyEnabled = false;
  // FindNextCommand moves index on from the item it is given, so 0 starts the search before item
  // 1.
  SInt16 index = 0;
  CommandT command = cmd_Nothing;
  while (menu->FindNextCommand(index, command)) {
    if (target == nullptr) {
      menu->DisableItem(index);
      continue;
    }
    // The call stands left of the || so that it runs for each command found; with the operands
    // swapped, items after the first enabled one would keep stale states.
    anyEnabled = ApplyCommandStatus(target, menu, index, command) || anyEnabled;
  }
  // Submenu items count for their menu's title too.
  if (ApplySubmenuItemStatus(target, menu)) anyEnabled = true;
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  // Item 0 is the menu's title. Its old state is read before the change, so the bar is redrawn
  // only on a flip: enabled to disabled redraws, enabled to enabled does not.
  const bool wasEnabled = menu->IsItemEnabled(0);
  if (anyEnabled) menu->EnableItem(0);
  else menu->DisableItem(0);
  if (wasEnabled != anyEnabled && bar != nullptr) bar->InvalMenuBar();
}
