#pragma once
// A counting semaphore over a POSIX mutex and condition variable. A new semaphore counts 1;
// owners that want the first Down() to block call Decrement() once after construction.

#include <pthread.h>

#include "platform/MacTypes.h"

class TSemaphore {
 public:
  TSemaphore();
  ~TSemaphore();
  TSemaphore(const TSemaphore&) = delete;
  TSemaphore& operator=(const TSemaphore&) = delete;

  SInt32 Up();         // adds 1, wakes one waiter; the new count
  SInt32 Down();       // waits while the count is below 1, then subtracts 1; the new count
  SInt32 Decrement();  // subtracts 1 without waiting; the new count
  // Down() that gives up after timeoutMs milliseconds: false when it timed out.
  bool DownWithin(int timeoutMs);

 private:
  SInt32 fCount = 1;
  pthread_mutex_t fMutex;
  pthread_cond_t fCondition;
};
