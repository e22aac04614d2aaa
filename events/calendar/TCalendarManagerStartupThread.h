#pragma once
// The calendar manager's start-up thread: runs the start-up stages one after another, then
// calls the hand-over it was given (the application's, which lets the main thread enable the
// calendar panel).

#include "presentation/TThread.h"
#include "platform/MacTypes.h"

class TCalendarManagerStartupThread : public TThread {
 public:
  explicit TCalendarManagerStartupThread(void (*whenDone)());
  ~TCalendarManagerStartupThread() override;

 protected:
  void MainCall() override;

 private:
  SInt16 fStage = 0;
  void (*fWhenDone)();
};
