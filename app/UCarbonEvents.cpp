/*
 * Turns Carbon events into calls on the commander chain. Key events are rebuilt as old-style event
 * records, shown to the documents and, on key down, offered to the current target; menu commands
 * go to that same target. Suspending clears the target and resuming restores one, so the target is
 * the state that links these handlers. Before a menu is shown, the target is also asked for the
 * status of its items, and the title follows from the answers. A handler returns
 * eventNotHandledErr to let the event go on to other handlers.
 */
#include "app/UCarbonEvents.h"

#include <cmath>

#include "document_dialogs/TCorvantisDoc.h"
#include "app/TWindowMenu.h"
#include "app/TXApplication.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "plugins/UPlugins.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"

namespace {

// T must have exactly the size of the data that the type names, since sizeof(T) is the room
// offered. Callers that ignore the result set the value beforehand, so that a missing parameter
// reads as zero.
template <class T>
bool Param(EventRef event, EventParamName name, EventParamType type, T& value) {
  return GetEventParameter(event, name, type, nullptr, sizeof(T), nullptr, &value) == noErr;
}

void UnhighlightMenuBar() {
  if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar != nullptr) bar->HiliteMenu(0);
}

}  // namespace

// Fills in what all events share; the key handlers then set what and message themselves. The event
// time is in seconds and the record wants ticks of a sixtieth, rounded to the nearest: 2.51 s
// gives 150.6, stored as 151.
void UCarbonEvents::MakeOldEventRecord(EventRef event, EventRecord& record) {
  record.what = nullEvent;
  record.message = 0;
  record.when = UInt32(std::floor(GetEventTime(event) * 60.0 + 0.5));
  if (!Param(event, kEventParamMouseLocation, typeQDPoint, record.where)) record.where = Point{};
  UInt32 modifiers = 0;
  record.modifiers = Param(event, kEventParamKeyModifiers, typeUInt32, modifiers) ? UInt16(modifiers & 0xFFFF) : 0;
}

OSStatus UCarbonEvents::DoSuspend(EventHandlerCallRef, EventRef, void*) {
  UnhighlightMenuBar();
  UDesktop::Suspend();
  LCommander::ForceTargetSwitch(nullptr);
  // The scenes slow down in the background (their own rule); they only need to be asked.
  if (TXApplication* application = GetXApplication(); application != nullptr) application->SetFrameRate(false);
  return noErr;
}

OSStatus UCarbonEvents::DoResume(EventHandlerCallRef, EventRef, void*) {
  UDesktop::Resume();
  // A target chosen in the meantime is kept; only an empty one is restored.
  if (LCommander::GetTarget() == nullptr && LCommander::sTopCommander != nullptr)
    LCommander::sTopCommander->RestoreTarget();
  if (TXApplication* application = GetXApplication(); application != nullptr) application->SetFrameRate(false);
  return noErr;
}

OSStatus UCarbonEvents::DoActivation(EventHandlerCallRef next, EventRef event, void* data) {
  return GetEventKind(event) == kEventAppDeactivated ? DoSuspend(next, event, data) : DoResume(next, event, data);
}

OSStatus UCarbonEvents::DoProcessCommand(EventHandlerCallRef, EventRef event, void*) {
  LCommander* target = LCommander::GetTarget();
  HICommand hi;
  if (target == nullptr || !Param(event, kEventParamDirectObject, typeHICommand, hi)) return eventNotHandledErr;
  SInt32 parameter = 0;
  const CommandT command = LCarbonApp::CommandOfHICommand(hi, parameter);
  // Named so that it lives until the function returns and so spans ProcessCommand; an unnamed
  // temporary would be destroyed at the end of this line.
  const LCarbonApp::StMenuChoiceParameter fromMenu(hi, parameter);
  if (!target->ProcessCommand(command, &parameter)) return eventNotHandledErr;
  UnhighlightMenuBar();
  return noErr;
}

OSStatus UCarbonEvents::DoKeyDown(EventHandlerCallRef next, EventRef event, void*) {
  // The system's own handling of the key (the menus' key equivalents) comes first.
  if (CallNextEventHandler(next, event) == noErr) return noErr;
  EventRecord record;
  MakeOldEventRecord(event, record);
  record.what = keyDown;  // a repeat too
  UInt8 character = 0;
  UInt32 keyCode = 0;
  Param(event, kEventParamKeyMacCharCodes, typeChar, character);
  Param(event, kEventParamKeyCode, typeUInt32, keyCode);
  // The character sits in the low byte and the key code in the next one: character 0x61 with key
  // code 0x24 gives 0x2461.
  record.message = UInt32(character) | ((keyCode & 0xFF) << 8);
  // The peek never consumes the key.
  TCorvantisDoc::PeekAtKeyBoardDownEvent(char(character), record);
  LCommander* target = LCommander::GetTarget();
  // The plug-ins' marker key, held over a sky view, marks the objects with log entries; it
  // does nothing else there.
  if (auto* host = dynamic_cast<UPlugins*>(gPlugins); host != nullptr && dynamic_cast<TScene*>(target) != nullptr &&
                                                      (record.modifiers & (cmdKey | controlKey)) == 0 &&
                                                      host->PeekAtMarkerKey(char(character), true))
    return noErr;
  return target != nullptr && target->ProcessKeyPress(record) ? noErr : eventNotHandledErr;
}

OSStatus UCarbonEvents::DoKeyUp(EventHandlerCallRef next, EventRef event, void*) {
  if (CallNextEventHandler(next, event) == noErr) return noErr;
  EventRecord record;
  MakeOldEventRecord(event, record);
  record.what = keyUp;
  UInt8 character = 0;
  UInt32 keyCode = 0;
  Param(event, kEventParamKeyMacCharCodes, typeChar, character);
  Param(event, kEventParamKeyCode, typeUInt32, keyCode);
  record.message = UInt32(character) | ((keyCode & 0xFF) << 8);
  TCorvantisDoc::PeekAtKeyBoardUpEvent(char(character), record);
  // The release is passed on without the target and modifier tests of DoKeyDown, because either
  // may have changed while the key was held.
  if (auto* host = dynamic_cast<UPlugins*>(gPlugins); host != nullptr) host->PeekAtMarkerKey(char(character), false);
  // A key release is only watched here, never consumed.
  return eventNotHandledErr;
}

OSStatus UCarbonEvents::DoKeyboard(EventHandlerCallRef next, EventRef event, void* data) {
  return GetEventKind(event) == kEventRawKeyUp ? DoKeyUp(next, event, data) : DoKeyDown(next, event, data);
}

// Applies the status to the first item that carries the command, searching the menus in bar order;
// later duplicates are left alone.
void UCarbonEvents::UpdateCommandMenuItem(CommandT command) {
  LCommander* target = LCommander::GetTarget();
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  if (target == nullptr || bar == nullptr) return;
  for (LMenu* menu : bar->GetMenus()) {
    SInt16 index = 0;
    CommandT found = cmd_Nothing;
    while (menu->FindNextCommand(index, found)) {
      if (found != command) continue;
      LCarbonApp::ApplyCommandStatus(target, menu, index, command);
      return;
    }
  }
}

OSStatus UCarbonEvents::DoMenuEnableItems(EventHandlerCallRef, EventRef event, void*) {
  LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
  MenuRef ref = nullptr;
  if (bar == nullptr || !Param(event, kEventParamDirectObject, typeMenuRef, ref) || ref == nullptr)
    return eventNotHandledErr;
  LMenu* menu = bar->FetchMenu(GetMenuID(ref));
  if (menu == nullptr) return eventNotHandledErr;
  // The Window menu names the windows open now before its items are enabled.
  if (MENU_Window != kNoMenuID && menu->GetMenuID() == MENU_Window) TWindowMenu::ListOpenWindows(menu);

  LCommander* target = LCommander::GetTarget();
  bool anyEnabled = false;
  SInt16 index = 0;
  CommandT command = cmd_Nothing;
  while (menu->FindNextCommand(index, command)) {
    if (target == nullptr) {
      menu->DisableItem(index);
      continue;
    }
    // The call stands before the || on purpose: the other way round, the first enabled item would
    // short-circuit the rest and leave them with their old status.
    anyEnabled = LCarbonApp::ApplyCommandStatus(target, menu, index, command) || anyEnabled;
  }
  if (target != nullptr) {
    // Quit and Preferences sit in the application menu, wherever their items are.
    if (menu->GetMenuID() == MENU_Apple) {
      UpdateCommandMenuItem(cmd_Quit);
      UpdateCommandMenuItem(cmd_Preferences);
    }
    // The title's own status is asked for; nothing of the answer is used.
    Boolean enabled = false, usesMark = false;
    UInt16 mark = noMark;
    Str255 name = {0};
    target->ProcessCommandStatus(LMenu::SyntheticCommandFromIndex(menu->GetMenuID(), 0), enabled, usesMark, mark, name);
  }
  // Submenus count for their menu's title too (their items take the status of a command they
  // carry).
  if (LCarbonApp::ApplySubmenuItemStatus(target, menu)) anyEnabled = true;
  // Item 0 is the menu's title. Its state is read before it changes, so that the bar is redrawn
  // only when the title really switches.
  const bool wasEnabled = menu->IsItemEnabled(0);
  if (anyEnabled) menu->EnableItem(0);
  else menu->DisableItem(0);
  if (wasEnabled != anyEnabled) bar->InvalMenuBar();
  return noErr;
}
