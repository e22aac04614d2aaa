#pragma once
// Holds a POSIX mutex for its scope, so that the mutex is released on every way out,
// including the unwinding of a cancelled thread.

#include <pthread.h>

class TMutexLocker {
 public:
  explicit TMutexLocker(pthread_mutex_t& mutex) : fMutex(mutex), fLocked(pthread_mutex_lock(&mutex) == 0) {}
  ~TMutexLocker() {
    if (fLocked) pthread_mutex_unlock(&fMutex);
  }
  TMutexLocker(const TMutexLocker&) = delete;
  TMutexLocker& operator=(const TMutexLocker&) = delete;

  bool Locked() const { return fLocked; }

 private:
  pthread_mutex_t& fMutex;
  bool fLocked;
};
