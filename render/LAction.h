#pragma once
// LAction: an undoable change. It knows whether it is done, and its two menu texts: the redo
// text (shown to do it again) and the undo text. Built from a string list r and item i, the
// redo text is item i of list r and the undo text item i of list r + 1.

#include "foundation/strings/LString.h"

class LAction {
 public:
  LAction(SInt16 stringList, SInt16 index, bool alreadyDone = false);
  LAction(const LStr255& redoText, const LStr255& undoText, bool alreadyDone = false);
  LAction(const LAction&) = delete;
  LAction& operator=(const LAction&) = delete;
  virtual ~LAction();

  // Called before the action is deleted by its undoer.
  virtual void Finalize();
  // RedoSelf when it can be redone (it is not done), then it is done.
  virtual void Redo();
  // UndoSelf when it can be undone (it is done), then it is not done.
  virtual void Undo();
  virtual bool IsPostable() const { return true; }
  virtual bool CanRedo() const { return !fIsDone; }
  virtual bool CanUndo() const { return fIsDone; }
  // The redo and undo texts.
  virtual void GetDescription(LStr255& redoText, LStr255& undoText) const;

  bool IsDone() const { return fIsDone; }

 protected:
  virtual void RedoSelf();
  virtual void UndoSelf();

  LStr255 fUndoText;
  LStr255 fRedoText;
  bool fIsDone;
};
