#pragma once
// TEventSearchWorker: runs the switched-on event searches of a situation on a thread of its
// own, so that the sky keeps drawing and the window keeps answering while they compute. The
// worker never touches what the main thread uses meanwhile: it searches from a situation of
// its own (the given one's place and date, copied when it starts), computes on a calculating
// situation and a rise and set situation of its own, and searches with copies of the searches' settings where it can make
// them (a search it cannot copy is searched as it stands; its files are read on the main
// thread first). The situations it needs are made and deleted on the main thread.
//
// Its progress and its events are picked up by the main thread (TakeProgress, TakeEvents)
// from a timer or the frame loop; nothing of the user interface is called from the worker.
// Cancel stops it at its next progress report or next date it computes for; destroying it
// cancels it and waits for it to end.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "events/UInterestingEvents.h"
#include "foundation/strings/LString.h"

class TEventOptions;
class TSituation;

class TEventSearchWorker {
 public:
  // Starts the searches of `situation` that are switched on now, from its present date up to
  // endTime (UT). Main thread only.
  TEventSearchWorker(TSituation* situation, double endTime);
  ~TEventSearchWorker();
  TEventSearchWorker(const TEventSearchWorker&) = delete;
  TEventSearchWorker& operator=(const TEventSearchWorker&) = delete;

  // The searches have ended (found everything, were cancelled or failed).
  bool IsDone() const { return fDone.load(); }
  // Asks the searches to stop; they end soon after, their events dropped.
  void Cancel();
  bool WasCancelled() const { return fCancel.load(); }
  // Done, neither cancelled nor failed: the events are there to take.
  bool HasEvents() const { return IsDone() && !fCancel.load() && !fFailed; }
  // Waits until the searches end, doing meanwhile the main-thread work they wait for.
  void Wait();
  // The latest progress text, when it changed since the last call.
  bool TakeProgress(LStr255& text);
  // Once done and not cancelled: moves the events found into the list (which is emptied
  // first) and answers true; otherwise leaves the list alone and answers false.
  bool TakeEvents(UInterestingEvents& into);

  // Called on the worker at each progress report, before it looks whether it was cancelled
  // (none by default): the tests hold a search there while they watch the window.
  static inline void (*sAtProgress)() = nullptr;

 private:
  class Progress;
  void Search();
  void Finish();  // joins the thread and deletes the situations, on the main thread

  double fEndTime;
  TSituation* fSearchSituation = nullptr;  // owned: the place and date searched from
  TSituation* fCalculating = nullptr;      // owned: the worker's calculating situation
  TSituation* fRiseSet = nullptr;          // owned: where the worker works out rises and sets
  std::vector<std::unique_ptr<TEventOptions>> fCopies;
  std::vector<TEventOptions*> fSearches;  // in the order of the situation's option list
  std::unique_ptr<Progress> fProgress;
  UInterestingEvents fFound;
  bool fFailed = false;

  std::mutex fProgressMutex;
  LStr255 fProgressText;
  bool fProgressChanged = false;
  std::atomic<bool> fCancel{false};
  std::atomic<bool> fDone{false};
  std::thread fThread;
};
