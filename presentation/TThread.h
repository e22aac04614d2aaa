#pragma once
// A detached POSIX thread with one virtual body (MainCall). The object is idle until Run()
// starts it, runs MainCall() on its own thread and is idle again, ready to run once more,
// when MainCall() returns. Destroying a thread object whose thread still runs cancels that
// thread and waits for it to unwind; a derived class whose MainCall() uses its own fields
// stops the thread in its own destructor (StopThread), before those fields go.

#include <pthread.h>

#include <atomic>
#include <ctime>
#include <string>

#include "platform/MacTypes.h"

class TThread {
 public:
  TThread();
  virtual ~TThread();

  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts the thread detached; answers the result of pthread_create (0 on success).
  int Run();
  // The POSIX entry point: the object is the argument; null does nothing.
  static void* Thread_Main(void* object);

  // 1 from the moment MainCall() starts until it returns; a hint for owners, not a lock.
  bool IsRunning() const { return fRunning.load() != 0; }
  // True from Run() until the thread has finished with the object (also after a cancel).
  bool IsAlive() const { return fAlive.load(); }
  // Waits up to timeoutMs milliseconds for the thread to finish; true when none runs.
  bool WaitUntilEnded(int timeoutMs);
  time_t GetStartTime() const { return fStartTime.load(); }
  const std::string& GetName() const { return fName; }

  virtual const char* ClassName() const { return "TThread"; }

  // Holds off a cancel of the calling thread for its scope: a thread cancelled inside would
  // leave a mutex locked or a count raised that no one else can put back, and whoever waits
  // on them next would wait for ever. Only around waits that end by themselves.
  class NoCancellation {
   public:
    NoCancellation() { pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &fOld); }
    ~NoCancellation() { pthread_setcancelstate(fOld, nullptr); }
    NoCancellation(const NoCancellation&) = delete;
    NoCancellation& operator=(const NoCancellation&) = delete;

   private:
    int fOld = PTHREAD_CANCEL_ENABLE;
  };

 protected:
  virtual void MainCall() = 0;
  // Called by Run() on the starting thread before the new thread exists.
  virtual void PrepareToRun() {}
  // Cancels a thread that is still alive and waits (a few seconds at most) until it has
  // unwound. Derived destructors call it first.
  void StopThread();

  std::atomic<SInt32> fRunning{0};
  std::atomic<time_t> fStartTime{0};
  pthread_t fThread{};
  pthread_attr_t fAttributes{};
  std::string fName;

 private:
  void MarkEnded();

  std::atomic<bool> fAlive{false};
  pthread_mutex_t fEndMutex;
  pthread_cond_t fEnded;
};
