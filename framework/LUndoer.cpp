/*
 * Holds one action and flips it between done and undone, so there is a single level of undo.
 * Messages reach ExecuteSelf, which posts, toggles or reports the action's state, and changes ask
 * for the menu status to be updated.
 */
#include "framework/LUndoer.h"

#include <cstring>

#include "render/LCommander.h"

LUndoer::LUndoer() : LAttachment(msg_AnyMessage, true) {}

LUndoer::~LUndoer() { PostAction(nullptr); }

void LUndoer::PostAction(LAction* action) {
  if (action != nullptr && !action->IsPostable()) {
    // The action kept before stays and can still be undone.
    action->Redo();
    action->Finalize();
    delete action;
    return;
  }
  // The old action is finalised while it still exists; reset then deletes it.
  if (fAction) fAction->Finalize();
  fAction.reset(action);
  if (fAction && fAction->CanRedo()) fAction->Redo();
  LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::ToggleAction() {
  if (!fAction) return;
  if (fAction->CanUndo()) fAction->Undo();
  else if (fAction->CanRedo()) fAction->Redo();
  LCommander::SetUpdateCommandStatus(true);
}

void LUndoer::ExecuteSelf(MessageT message, void* ioParam) {
  // The host handles whatever the cases below do not claim by setting this to false, including the
  // status of other commands.
  SetExecuteHost(true);
  switch (message) {
    case msg_PostAction:
      PostAction(static_cast<LAction*>(ioParam));
      SetExecuteHost(false);
      break;
    case cmd_Undo:
      ToggleAction();
      SetExecuteHost(false);
      break;
    case msg_CommandStatus: {
      auto* status = static_cast<SCommandStatus*>(ioParam);
      if (status == nullptr || status->command != cmd_Undo) break;
      *status->enabled = fAction && (fAction->CanUndo() || fAction->CanRedo());
      if (*status->enabled && status->name != nullptr) {
        LStr255 redo, undo;
        fAction->GetDescription(redo, undo);
        const LStr255& text = fAction->CanUndo() ? undo : redo;
        // One byte more than the text, for the length byte in front.
        std::memcpy(status->name, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
      }
      SetExecuteHost(false);
      break;
    }
    default:
      break;
  }
}
