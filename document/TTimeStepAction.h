#pragma once
// The undo action of a time-step change made outside a value list (the time-step control's
// editing, recorded once when the keyboard leaves it): it holds the other step, and undo and
// redo swap it with the flowing time's present step (which broadcasts 10012).

#include "render/LAction.h"
#include "time/TTimeStep.h"

class TSituation;

class TTimeStepAction : public LAction {
 public:
  // Texts: item index of string lists stringList (redo) and stringList + 1 (undo).
  TTimeStepAction(TSituation* situation, const TTimeStep& step, SInt16 stringList, SInt16 index, bool alreadyDone);
  ~TTimeStepAction() override;

  const TTimeStep& GetStep() const { return fStep; }

 protected:
  void RedoSelf() override;
  void UndoSelf() override;

 private:
  void Swap();

  TSituation* fSituation;  // not owned; the action lives in its undo history
  TTimeStep fStep;
};
