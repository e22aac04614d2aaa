/*
 * Guards one count with a mutex and parks waiters on a condition variable; both waiting calls
 * recheck the count in a loop, so a spurious wakeup, or a count another thread took first, sends
 * the waiter back to waiting.
 */
#include "presentation/TSemaphore.h"

#include <time.h>

#include "presentation/TMutexLocker.h"

TSemaphore::TSemaphore() {
  pthread_mutex_init(&fMutex, nullptr);
  pthread_cond_init(&fCondition, nullptr);
}

TSemaphore::~TSemaphore() {
  pthread_cond_destroy(&fCondition);
  pthread_mutex_destroy(&fMutex);
}

SInt32 TSemaphore::Up() {
  TMutexLocker lock(fMutex);
  ++fCount;
  pthread_cond_signal(&fCondition);
  return fCount;
}

SInt32 TSemaphore::Down() {
  TMutexLocker lock(fMutex);
  while (fCount < 1) pthread_cond_wait(&fCondition, &fMutex);
  return --fCount;
}

// Can take the count below 0: at -1, Up() has to run twice before a waiter gets through.
SInt32 TSemaphore::Decrement() {
  TMutexLocker lock(fMutex);
  return --fCount;
}

bool TSemaphore::DownWithin(int timeoutMs) {
  timespec deadline{};
  clock_gettime(CLOCK_REALTIME, &deadline);
  deadline.tv_sec += timeoutMs / 1000;
  deadline.tv_nsec += long(timeoutMs % 1000) * 1000000L;
  // tv_nsec must stay below 1000000000: 1500 ms added to a clock at .7 s makes 1.2 s of
  // nanoseconds, carried as one second and .2 s.
  if (deadline.tv_nsec >= 1000000000L) {
    deadline.tv_sec += 1;
    deadline.tv_nsec -= 1000000000L;
  }
  TMutexLocker lock(fMutex);
  while (fCount < 1) {
    if (pthread_cond_timedwait(&fCondition, &fMutex, &deadline) != 0 && fCount < 1) return false;
  }
  --fCount;
  return true;
}
