/*
 * Runs the calendar start-up stages in order on this thread and hands over at the end, even after
 * a throw.
 */
#include "events/calendar/TCalendarManagerStartupThread.h"

#include <cstdio>

#include "events/calendar/TCalendarManager.h"

TCalendarManagerStartupThread::TCalendarManagerStartupThread(void (*whenDone)())
    : fWhenDone(whenDone) {
  fName = "TCalendarManagerStartupThread";
}

// Stopped here, while MainCall and this class's fields still exist.
TCalendarManagerStartupThread::~TCalendarManagerStartupThread() { StopThread(); }

void TCalendarManagerStartupThread::MainCall() {
  try {
    while (TCalendarManager::StartUpForStage(fStage)) ++fStage;
  } catch (...) {
    std::fprintf(stderr, "Calendar: the start-up stopped at stage %d\n", int(fStage));
  }
  if (fWhenDone != nullptr) fWhenDone();
  TCalendarManager::StartUpThreadEnded();
}
