#pragma once
// A bounded first-in-first-out queue for several writer threads and one reader thread.
// Push never blocks beyond the mutex: a full queue refuses the item, which stays the
// writer's. PushWaiting waits for room instead, for a writer that must not lose its item.
// The reader sleeps on the condition until an item comes or it is released.
// The queue does not own what its items point to.

#include <pthread.h>

#include <ctime>
#include <deque>
#include <functional>

#include "platform/MacTypes.h"
#include "presentation/TMutexLocker.h"

template <typename T>
class TThreadSafeQueue {
 public:
  TThreadSafeQueue() {
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) != 0 ||
        pthread_mutex_init(&fMutex, &attributes) != 0)
      pthread_mutex_init(&fMutex, nullptr);
    pthread_mutexattr_destroy(&attributes);
    pthread_cond_init(&fCondition, nullptr);
    pthread_cond_init(&fRoom, nullptr);
  }
  // Items still queued are not deleted.
  ~TThreadSafeQueue() {
    pthread_cond_destroy(&fRoom);
    pthread_cond_destroy(&fCondition);
    pthread_mutex_destroy(&fMutex);
  }
  TThreadSafeQueue(const TThreadSafeQueue&) = delete;
  TThreadSafeQueue& operator=(const TThreadSafeQueue&) = delete;

  void SetCapacity(UInt32 capacity) {
    TMutexLocker lock(fMutex);
    fCapacity = capacity;
  }
  UInt32 GetCapacity() {
    TMutexLocker lock(fMutex);
    return fCapacity;
  }

  // False, changing nothing, when the mutex fails or the queue is full.
  bool Push(const T& item) {
    TMutexLocker lock(fMutex);
    if (!lock.Locked() || fItems.size() >= fCapacity) return false;
    fItems.push_back(item);
    pthread_cond_signal(&fCondition);
    return true;
  }

  // Waits for room, then queues the item (true). While the queue is full it looks at
  // keepWaiting every 100 ms; when that turns false, or the mutex fails, nothing is queued
  // (false) and the item stays the writer's.
  bool PushWaiting(const T& item, const std::function<bool()>& keepWaiting) {
    TMutexLocker lock(fMutex);
    if (!lock.Locked()) return false;
    while (fItems.size() >= fCapacity) {
      if (keepWaiting && !keepWaiting()) return false;
      timespec until{};
      clock_gettime(CLOCK_REALTIME, &until);
      until.tv_nsec += 100 * 1000 * 1000;
      if (until.tv_nsec >= 1000 * 1000 * 1000) {
        until.tv_nsec -= 1000 * 1000 * 1000;
        ++until.tv_sec;
      }
      pthread_cond_timedwait(&fRoom, &fMutex, &until);
    }
    fItems.push_back(item);
    pthread_cond_signal(&fCondition);
    return true;
  }

  // Blocks until an item comes (true, the oldest moved into item) or the reader is released
  // while it waits (false). A release before the call has no effect on it.
  bool WaitForItem(T& item) {
    TMutexLocker lock(fMutex);
    if (!lock.Locked()) return false;
    fReleased = 0;
    while (fItems.empty()) {
      fReaderWaiting = 1;
      const int waited = pthread_cond_wait(&fCondition, &fMutex);
      fReaderWaiting = 0;
      if (waited != 0) return false;
      if (fItems.empty() && fReleased) return false;
    }
    if (fReleased) return false;
    item = fItems.front();
    fItems.pop_front();
    pthread_cond_broadcast(&fRoom);
    return true;
  }

  // Wakes a reader that is waiting, without an item; with no reader waiting, nothing.
  void ReleaseReader() {
    TMutexLocker lock(fMutex);
    if (fReaderWaiting) {
      fReleased = 1;
      pthread_cond_signal(&fCondition);
    }
  }

  UInt32 Size() {
    TMutexLocker lock(fMutex);
    if (!lock.Locked()) return 0;
    return UInt32(fItems.size());
  }

  // Empties the queue under its mutex and gives the items to the caller, oldest first.
  std::deque<T> TakeAll() {
    TMutexLocker lock(fMutex);
    std::deque<T> items;
    items.swap(fItems);
    pthread_cond_broadcast(&fRoom);
    return items;
  }

 private:
  std::deque<T> fItems;
  UInt32 fCapacity = 100;
  SInt32 fReleased = 0;
  SInt32 fReaderWaiting = 0;
  pthread_mutex_t fMutex;
  pthread_cond_t fCondition;
  pthread_cond_t fRoom;  // signalled when an item leaves
};
