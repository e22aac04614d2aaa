/*
 * Keeps the actions in one owned list that the position splits into done and undone parts.
 * Messages arrive in ExecuteSelf, which moves the position for undo and redo and hands posting,
 * forgetting and menu status to the helpers. An action is finalised before it is deleted,
 * whichever way it leaves the list.
 */
#include "document/TMultiUndoer.h"

#include <algorithm>
#include <cstring>

#include "foundation/strings/LString.h"
#include "render/LCommander.h"

// Shared by all histories. A lowered limit trims an existing history at its next post, not at
// once.
SInt32 TMultiUndoer::sUndoLimit = 50;

namespace {

// The menu texts without an action to undo or redo.
constexpr SInt16 kUndoStrings = 11001;
constexpr SInt16 kNothingToUndoItem = 1;
constexpr SInt16 kNothingToRedoItem = 2;

// Copies the length byte along with the characters, 5 bytes for a text of 4, so the caller's
// buffer must have room for a full Pascal string.
void SetName(SCommandStatus* status, const LStr255& text) {
  if (status->name != nullptr) std::memcpy(status->name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
}

}  // namespace

TMultiUndoer::TMultiUndoer() : LAttachment(msg_AnyMessage, true) {
  // The limit comes from the preferences file: room is made for the usual number of steps
  // only, and the list grows past it when a user really keeps more.
  constexpr SInt32 kMostReservedActions = 100;
  if (sUndoLimit > 0) fActions.reserve(static_cast<std::size_t>(std::min(sUndoLimit, kMostReservedActions)));
}

TMultiUndoer::~TMultiUndoer() { ForgetAll(); }

// Numbers start at 1, so action 3 is entry 2. Position 0 gives null, which the status methods rely
// on when nothing is left to undo.
LAction* TMultiUndoer::GetActionAt(SInt32 number) const {
  if (number < 1 || number > GetCount()) return nullptr;
  return fActions[static_cast<std::size_t>(number - 1)].get();
}

void TMultiUndoer::ForgetAll() {
  while (!fActions.empty()) {
    fActions.back()->Finalize();
    fActions.pop_back();
  }
  fPosition = 0;
}

void TMultiUndoer::PostAction(LAction* action) {
  if (action == nullptr) {
    ForgetAll();
    return;
  }
  // An action that cannot be posted is done and deleted here; it never enters the history, and the
  // undone actions stay available for redo.
  if (!action->IsPostable()) {
    action->Redo();
    action->Finalize();
    delete action;
    return;
  }
  LCommander::SetUpdateCommandStatus(true);
  // With 5 actions and position 3, actions 5 and 4 are dropped and the new one becomes number 4.
  while (GetCount() > fPosition) {
    fActions.back()->Finalize();
    fActions.pop_back();
  }
  fActions.emplace_back(action);
  action->Redo();  // nothing for an action posted done
  // At a limit of 50 the 51st action pushes out the first and the others move down by one number,
  // which is why the position is set only after the trimming.
  while (sUndoLimit > 0 && GetCount() > sUndoLimit) {
    fActions.front()->Finalize();
    fActions.erase(fActions.begin());
  }
  fPosition = GetCount();
}

void TMultiUndoer::FindUndoStatus(SCommandStatus* status) const {
  *status->enabled = false;
  LAction* action = GetActionAt(fPosition);
  if (action != nullptr && action->CanUndo()) {
    *status->enabled = true;
    LStr255 redo, undo;
    action->GetDescription(redo, undo);
    SetName(status, undo);
  } else {
    SetName(status, LStr255(kUndoStrings, kNothingToUndoItem));
  }
}

void TMultiUndoer::FindRedoStatus(SCommandStatus* status) const {
  *status->enabled = false;
  LAction* action = GetActionAt(fPosition + 1);
  if (action != nullptr && action->CanRedo()) {
    *status->enabled = true;
    LStr255 redo, undo;
    action->GetDescription(redo, undo);
    SetName(status, redo);
  } else {
    SetName(status, LStr255(kUndoStrings, kNothingToRedoItem));
  }
}

void TMultiUndoer::ExecuteSelf(MessageT message, void* ioParam) {
  // The host goes on handling a message unless a case below clears this, so unknown messages and
  // the status of other commands pass through.
  SetExecuteHost(true);
  switch (message) {
    case cmd_Undo:
      if (fPosition > 0) {
        // An undo that throws passes to the caller and leaves the position where it was.
        LAction* action = GetActionAt(fPosition);
        if (action->CanUndo()) action->Undo();
        --fPosition;
      }
      LCommander::SetUpdateCommandStatus(true);
      SetExecuteHost(false);
      break;
    case cmd_Redo:
      // From position 2 of 5 this redoes action 3 and ends at position 3; at position 5 nothing is
      // left to redo.
      if (fPosition < GetCount()) {
        LAction* action = GetActionAt(fPosition + 1);
        if (action->CanRedo()) action->Redo();
        ++fPosition;
      }
      LCommander::SetUpdateCommandStatus(true);
      SetExecuteHost(false);
      break;
    case msg_CommandStatus: {
      auto* status = static_cast<SCommandStatus*>(ioParam);
      if (status == nullptr || status->enabled == nullptr) break;
      if (status->command == cmd_Undo) {
        FindUndoStatus(status);
        SetExecuteHost(false);
      } else if (status->command == cmd_Redo) {
        FindRedoStatus(status);
        SetExecuteHost(false);
      }
      break;
    }
    case msg_PostAction:
      PostAction(static_cast<LAction*>(ioParam));
      SetExecuteHost(false);
      break;
    case msg_ForgetUndoActions:
      ForgetAll();
      SetExecuteHost(false);
      break;
    default:
      break;
  }
}
