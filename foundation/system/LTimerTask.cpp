#include "foundation/system/LTimerTask.h"

#include <algorithm>

LTimerTask::LTimerTask() { sAllTasks.push_back(this); }

LTimerTask::~LTimerTask() {
  Remove();
  sAllTasks.erase(std::remove(sAllTasks.begin(), sAllTasks.end(), this), sAllTasks.end());
}

void LTimerTask::Install(EventLoopRef loop, double delaySeconds, double intervalSeconds) {
  Remove();
  fTimer = InstallEventLoopTimer(loop, delaySeconds, intervalSeconds, &TimerFired, this);
}

void LTimerTask::Remove() {
  if (fTimer != 0) RemoveEventLoopTimer(fTimer);
  fTimer = 0;
}

void LTimerTask::TimerFired(EventLoopTimerRef timer, void* data) {
  auto* task = static_cast<LTimerTask*>(data);
  // A timer that fires only once is gone from the loop by now.
  if (!IsEventLoopTimerInstalled(timer) && task->fTimer == timer) task->fTimer = 0;
  if (sSuspendCount > 0 && task->fSuspendable) return;
  try {
    task->DoTask();  // may delete the task; nothing here touches it afterwards
  } catch (...) {
    // One failing tick must not end the loop or the timer.
  }
}
