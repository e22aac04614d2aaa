/*
 * Runs a change forward and back in strict alternation: fIsDone gates Redo and Undo through
 * CanRedo and CanUndo, and subclasses supply the work in RedoSelf and UndoSelf.
 */
#include "render/LAction.h"

LAction::LAction(SInt16 stringList, SInt16 index, bool alreadyDone)
    : fUndoText(SInt16(stringList + 1), index), fRedoText(stringList, index), fIsDone(alreadyDone) {}

LAction::LAction(const LStr255& redoText, const LStr255& undoText, bool alreadyDone)
    : fUndoText(undoText), fRedoText(redoText), fIsDone(alreadyDone) {}

LAction::~LAction() = default;

void LAction::Finalize() {}

void LAction::Redo() {
  if (!CanRedo()) return;
  RedoSelf();
  // Set after the work, so an exception from RedoSelf leaves the action not done.
  fIsDone = true;
}

void LAction::Undo() {
  if (!CanUndo()) return;
  UndoSelf();
  fIsDone = false;
}

void LAction::GetDescription(LStr255& redoText, LStr255& undoText) const {
  redoText = fRedoText;
  undoText = fUndoText;
}

void LAction::RedoSelf() {}

void LAction::UndoSelf() {}
