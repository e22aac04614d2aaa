#include "side_panels/TFirstShowTask.h"

#include "render/LPane.h"

TFirstShowTask::TFirstShowTask(const LPane& pane, std::function<void()> work)
    : LPeriodical(false), fPane(pane), fWork(std::move(work)) {}

TFirstShowTask::~TFirstShowTask() = default;

void TFirstShowTask::Arm() {
  fArmed = true;
  StartRepeating(kLookInterval);
}

void TFirstShowTask::Disarm() {
  fArmed = false;
  StopRepeating();
}

bool TFirstShowTask::RunNow() {
  if (!fArmed) return false;
  // Disarmed first: the work may arm it again (a new binding) or look at it.
  Disarm();
  if (fWork) fWork();
  return true;
}

bool TFirstShowTask::RunIfDue() {
  if (!fArmed) return false;
  if (!fPane.IsVisible() && !(fAlsoWhen && fAlsoWhen())) return false;
  return RunNow();
}

void TFirstShowTask::SpendTime(const EventRecord&) { RunIfDue(); }
