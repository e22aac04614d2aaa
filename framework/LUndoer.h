#pragma once
// LUndoer: an attachment that keeps the last action posted to its host (a window, a dialog, a
// commander) and answers Undo: undoing it, or redoing it when it is undone. It answers the
// Undo item's status with the action's undo or redo text, and disables it without an action
// (the item keeps the menu's own text then).

#include <memory>

#include "render/LAction.h"
#include "render/LAttachment.h"

class LUndoer : public LAttachment {
 public:
  LUndoer();
  ~LUndoer() override;  // finalises and deletes the action

  LAction* GetAction() const { return fAction.get(); }

 protected:
  void ExecuteSelf(MessageT message, void* ioParam) override;
  // Keeps the action (doing it when it is not done yet), dropping the one kept before; null
  // just drops it. An action that cannot be posted is done and deleted.
  void PostAction(LAction* action);
  void ToggleAction();

  std::unique_ptr<LAction> fAction;
};
