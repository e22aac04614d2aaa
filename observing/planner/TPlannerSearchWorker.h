#pragma once
// TPlannerSearchWorker: runs one search of the observing planner on a thread of its own, so
// that the sky keeps drawing and the planner window keeps answering while the layers are
// asked. The worker never touches what the main thread uses meanwhile: it asks the layers of
// a situation of its own (the planner's place and date, copied when it starts), and its
// rise and set tests move hidden situations of its own (the query's calculating situation,
// the rise and set searches' situation and the tools' calculating situation), all made and
// deleted on the main thread. A layer whose search reads data the sky shares (a star
// catalogue's files) is asked on the main thread, while the worker waits.
//
// Nothing of the user interface is called from the worker: the planner looks at the count
// found so far and the end from a timer, and takes the objects on the main thread. Cancel
// stops the search at its next layer, date computed for or catalogue step; destroying the
// worker cancels it and waits for it to end.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "foundation/strings/LString.h"
#include "selection/TSearchQuery.h"

class TLayer;
class TSelection;
class TSituation;

class TPlannerSearchWorker {
 public:
  // Starts the search of the query (its criteria already read from the planner's panes)
  // over the layers of a copy of `planner`. When `primary` is not empty, the catalogue
  // objects found for it are searched first and listed as `alias` (the alias file's common
  // name the user typed). Main thread only.
  TPlannerSearchWorker(TSituation* planner, const TSearchQuery& query, const LStr255& primary, const LStr255& alias);
  ~TPlannerSearchWorker();
  TPlannerSearchWorker(const TPlannerSearchWorker&) = delete;
  TPlannerSearchWorker& operator=(const TPlannerSearchWorker&) = delete;

  // The search has ended (all layers asked, cancelled or failed).
  bool IsDone() const { return fDone.load(); }
  // Asks the search to stop; it ends soon after, what it found dropped.
  void Cancel() { fCancel.store(true); }
  bool WasCancelled() const { return fCancel.load(); }
  // Waits until the search ends, doing meanwhile the main-thread work it waits for.
  void Wait();
  // The objects found so far (after each layer asked).
  long GetFoundCount() const { return fFoundCount.load(); }
  // Once done, neither cancelled nor failed: moves the objects found (each listed once, at
  // most the query's limit) to the caller, who owns them, and answers true.
  bool TakeFound(std::vector<TSelection*>& into);
  // How many layer searches the run asked (by name and by catalogue).
  long GetLayersAsked() const { return fLayersAsked.load(); }

  // Called on the worker before each layer it asks and at each catalogue step, before it
  // looks whether it was cancelled (none by default): the tests hold a search there while
  // they watch the window.
  static inline void (*sAtProgress)() = nullptr;

 private:
  class Stopper;
  void Run();
  void Search();
  // What a layer is asked: by catalogue for the alias's designation, for all its objects
  // (every name matches), or by name and then by catalogue.
  enum class Step { kAlias, kEveryName, kByName };
  void AskLayers(const std::vector<TLayer*>& layers, Step step);
  void AskLayer(TLayer* layer, Step step);
  bool IsFull() const { return long(fFound.size()) >= fQuery.fMaxResults; }
  void CheckCancelled();

  TSearchQuery fQuery;
  LStr255 fPrimary, fAlias;
  TSituation* fSearchSituation = nullptr;   // owned: whose layers are asked
  TSituation* fQueryCalculating = nullptr;  // owned: the query's visibility tests
  TSituation* fRiseSet = nullptr;           // owned: the rise and set searches
  TSituation* fCalculating = nullptr;       // owned: the tools' calculating situation
  std::unique_ptr<Stopper> fStopper;
  std::vector<TSelection*> fFound;  // owned until taken
  bool fFailed = false;

  std::atomic<long> fFoundCount{0};
  std::atomic<long> fLayersAsked{0};
  std::atomic<bool> fCancel{false};
  std::atomic<bool> fDone{false};
  std::thread fThread;
};
