/*
 * Undo and redo both run Swap, which exchanges the kept time step with the flowing time's. As a
 * direct LAction, its undo does not clear the situation's last action kind the way TToggler's
 * does.
 */
#include "document/TTimeStepAction.h"

#include "document/TSituation.h"
#include "time/TFlowingTime.h"

TTimeStepAction::TTimeStepAction(TSituation* situation, const TTimeStep& step, SInt16 stringList, SInt16 index,
                                 bool alreadyDone)
    : LAction(stringList, index, alreadyDone), fSituation(situation), fStep(step) {}

TTimeStepAction::~TTimeStepAction() = default;

void TTimeStepAction::RedoSelf() { Swap(); }

void TTimeStepAction::UndoSelf() { Swap(); }

void TTimeStepAction::Swap() {
  if (fSituation == nullptr) return;
  TFlowingTime* time = fSituation->GetTime();
  if (time == nullptr) return;
  // This must be a copy taken before the set, since it becomes the step the next swap restores.
  const TTimeStep present = time->GetTimeStep();
  time->SetTimeStep(fStep);
  fStep = present;
}
