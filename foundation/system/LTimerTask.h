#pragma once
// A task run by a repeating timer of the application's event loop, on the main thread.
// An exception that escapes a task is dropped, so that one failing tick never stops the
// loop or the timer. While a LTimerSuspender exists (an alert or a file dialog is up), the
// timers of suspendable tasks fire without running them.

#include <vector>

#include "platform/EventLoop.h"

class LTimerTask {
 public:
  LTimerTask();
  LTimerTask(const LTimerTask&) = delete;
  LTimerTask& operator=(const LTimerTask&) = delete;
  virtual ~LTimerTask();  // removes the timer

  virtual void SetUserData(void* data) { fUserData = data; }
  virtual void* GetUserData() const { return fUserData; }
  virtual void DoTask() = 0;

  // Fires first after delay seconds, then every interval seconds; an installed timer is
  // removed first.
  void Install(EventLoopRef loop, double delaySeconds, double intervalSeconds);
  void Remove();
  bool IsInstalled() const { return fTimer != 0; }

  void SetSuspendability(unsigned char suspendable) { fSuspendable = suspendable != 0; }
  bool IsSuspendable() const { return fSuspendable; }

  static SInt32 GetSuspendCount() { return sSuspendCount; }
  static const std::vector<LTimerTask*>& GetAllTimerTasks() { return sAllTasks; }

 protected:
  EventLoopTimerRef fTimer = 0;  // 0 when not installed
  void* fUserData = nullptr;
  bool fSuspendable = false;

 private:
  friend class LTimerSuspender;
  static void TimerFired(EventLoopTimerRef timer, void* task);
  static inline SInt32 sSuspendCount = 0;
  static inline std::vector<LTimerTask*> sAllTasks;
};

// A timer task that calls a member function of an object with the task itself.
template <class T>
class TTimerTask : public LTimerTask {
 public:
  using Function = void (T::*)(LTimerTask*);

  TTimerTask(T* object, Function function) : fObject(object), fFunction(function) {}

  void DoTask() override {
    if (fObject != nullptr && fFunction != nullptr) (fObject->*fFunction)(this);
  }

 private:
  T* fObject;
  Function fFunction;
};

// While one exists, suspendable timer tasks do not run. Made on the stack around an alert
// or a file dialog.
class LTimerSuspender {
 public:
  LTimerSuspender() { ++LTimerTask::sSuspendCount; }
  ~LTimerSuspender() { --LTimerTask::sSuspendCount; }
  LTimerSuspender(const LTimerSuspender&) = delete;
  LTimerSuspender& operator=(const LTimerSuspender&) = delete;
};
