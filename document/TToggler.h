#pragma once
// An undo action that keeps one piece of state and, on undo and on redo alike, swaps it with
// the present one (Toggle). Every action of the situations' undo history is one; its kind is
// a four-character code (GetClassID), which the situation remembers of the last action it
// posted so that a continued pan or zoom can extend that action instead of posting another.
// After an undo that memory is cleared, so the next step posts a new action.

#include "render/LAction.h"

constexpr OSType kTogglerClassID = 'TOGG';
// The last action kind after a plain post or an undo: none.
constexpr OSType kNoActionKind = '    ';

class TToggler : public LAction {
 public:
  TToggler(SInt16 stringList, SInt16 index, bool alreadyDone);
  TToggler(const LStr255& redoText, const LStr255& undoText, bool alreadyDone);

  virtual OSType GetClassID() const;

 protected:
  void RedoSelf() override;
  void UndoSelf() override;
  // Swaps the kept state with the present one.
  virtual void Toggle() = 0;
};
