#pragma once
// A thread that takes items one at a time from a TThreadSafeQueue and processes each. To
// stop it, its owner clears the running flag and releases the queue's reader (Stop does
// both until the thread has ended); ProcessQueueItem may also clear the flag itself.

#include <unistd.h>

#include <atomic>
#include <string>
#include <type_traits>

#include "presentation/TThread.h"
#include "presentation/TThreadSafeQueue.h"

template <typename T>
class TQueueReaderThread : public TThread {
 public:
  ~TQueueReaderThread() override = default;

  bool ReaderIsRunning() const { return fReaderRunning.load() != 0; }
  void ClearRunningFlag() { fReaderRunning.store(0); }
  TThreadSafeQueue<T>* GetQueue() const { return fQueue; }

  // Clears the running flag and releases the reader until its thread ends (timeoutMs at most).
  bool Stop(int timeoutMs = 3000) {
    ClearRunningFlag();
    for (int waited = 0; IsAlive() && waited < timeoutMs; ++waited) {
      if (fQueue != nullptr) fQueue->ReleaseReader();
      if (WaitUntilEnded(1)) break;
    }
    return !IsAlive();
  }

 protected:
  // The running flag is set as the thread is started, not when its body begins, so that a
  // stop asked for in between is not lost.
  void PrepareToRun() override { fReaderRunning.store(1); }
  void MainCall() override {
    while (fReaderRunning.load() != 0) {
      if constexpr (std::is_same_v<T, std::string>) {
        if (fReaderRunning.load() == 0) break;
      }
      if (fQueue == nullptr) break;
      T item{};
      if (!fQueue->WaitForItem(item)) continue;
      if (fReaderRunning.load() != 0) ProcessQueueItem(item);
      else DiscardQueueItem(item);
    }
  }
  // Takes ownership of pointer items.
  virtual void ProcessQueueItem(T item) = 0;
  // An item taken after the reader was told to stop.
  virtual void DiscardQueueItem(T) {}

  std::atomic<SInt32> fReaderRunning{0};
  TThreadSafeQueue<T>* fQueue = nullptr;  // not owned
};
