#pragma once
// TEventFilterWorker: decides on a thread of its own which events of a list the observer can
// see (or see in a dark sky), so that the sky keeps drawing while a long list is filtered. It
// works on copies of the events and on situations of its own (the observer's place and date,
// copied when it starts; a calculating situation and a rise and set situation installed for
// its thread), all made and deleted on the main thread; it reads nothing the main thread
// changes meanwhile.
//
// The main thread looks whether it is done (IsDone) and takes its answer (TakeKept): one flag
// an event, in the order of the list it was given. Cancel stops it before its next event;
// destroying it cancels it and waits for it to end.

#include <atomic>
#include <thread>
#include <vector>

#include "events/UInterestingEvents.h"

class TSituation;

class TEventFilterWorker {
 public:
  // Starts checking every event of `events` as seen from `observer` (its place and date):
  // visible when `darkOnly` is false, visible in a dark sky when true. Main thread only.
  TEventFilterWorker(TSituation* observer, const UInterestingEvents& events, bool darkOnly);
  ~TEventFilterWorker();
  TEventFilterWorker(const TEventFilterWorker&) = delete;
  TEventFilterWorker& operator=(const TEventFilterWorker&) = delete;

  bool IsDone() const { return fDone.load(); }
  void Cancel() { fCancel.store(true); }
  bool WasCancelled() const { return fCancel.load(); }
  // Waits until the checks end.
  void Wait();
  // Once done and not cancelled: the flag of each event (true: kept), in the list's order.
  bool TakeKept(std::vector<bool>& into);

  // Called on the worker before each event it checks (none by default): the tests hold the
  // filter there while they watch the window.
  static inline void (*sAtCheck)() = nullptr;

 private:
  void Run();

  bool fDarkOnly;
  UInterestingEvents fEvents;              // owned copies
  TSituation* fObserver = nullptr;         // owned: the place and date seen from
  TSituation* fCalculating = nullptr;      // owned: the thread's calculating situation
  TSituation* fRiseSet = nullptr;          // owned: the thread's rise and set situation
  std::vector<bool> fKept;
  bool fFailed = false;

  std::atomic<bool> fCancel{false};
  std::atomic<bool> fDone{false};
  std::thread fThread;
};
