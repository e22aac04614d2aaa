/*
 * Judges copied events on a thread of its own and gives back one flag for each. The constructor
 * makes the copies and three situations before it starts the thread; Run installs two of these for
 * its thread, judges the events from the third and raises fDone at the end. fKept and fFailed are
 * plain members, so TakeKept looks at them only once IsDone is true. The destructor cancels and
 * joins before it frees what the thread was using.
 */
#include "events/TEventFilterWorker.h"

#include "document/TSituation.h"
#include "events/TInterestingEvent.h"
#include "foundation/system/UMainThread.h"
#include "selection/TSelectionSkyServices.h"

TEventFilterWorker::TEventFilterWorker(TSituation* observer, const UInterestingEvents& events, bool darkOnly)
    : fDarkOnly(darkOnly) {
  TInterestingEvent* event = nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(events.fEvents.GetCount()); ++i) {
    event = nullptr;
    events.fEvents.FetchItemAt(i, event);
    // A null entry stays null, and Run answers false for it, so that flag i still belongs to event
    // i of the caller's list.
    fEvents.fEvents.AddItem(event != nullptr ? new TInterestingEvent(*event) : nullptr);
  }
  fObserver = TSituation::NewStoppedCalculatingSituation(observer);
  fCalculating = TSituation::NewStoppedCalculatingSituation(observer);
  fRiseSet = TSituation::NewStoppedCalculatingSituation(observer);
  // Started last, because Run reads the copies and the situations straight away.
  fThread = std::thread([this] { Run(); });
}

TEventFilterWorker::~TEventFilterWorker() {
  Cancel();
  Wait();
  fEvents.DeleteAllEvents();
  for (TSituation* situation : {fObserver, fCalculating, fRiseSet})
    if (situation != nullptr) TSelectionSkyServices::Get().DeleteSituation(situation);
}

void TEventFilterWorker::Run() {
  TSituation::SetThreadCalculatingSituation(fCalculating);
  TSelectionSkyServices::SetThreadRiseSetSituation(fRiseSet);
  try {
    if (fObserver == nullptr || fCalculating == nullptr || fRiseSet == nullptr) {
      fFailed = true;
    } else {
      const ArrayIndexT count = ArrayIndexT(fEvents.fEvents.GetCount());
      fKept.reserve(std::size_t(count));
      for (ArrayIndexT i = 1; i <= count; ++i) {
        if (sAtCheck != nullptr) sAtCheck();
        // Leaving early makes fKept shorter than the list; fCancel is never cleared, so TakeKept
        // refuses that partial answer.
        if (fCancel.load()) break;
        TInterestingEvent* event = nullptr;
        fEvents.fEvents.FetchItemAt(i, event);
        fKept.push_back(event != nullptr && event->IsLocalViewOk(fObserver, event->fIdealTime, fDarkOnly));
      }
    }
  } catch (...) {
    // An exception that left the thread's function would end the whole program.
    fFailed = true;
  }
  TSelectionSkyServices::SetThreadRiseSetSituation(nullptr);
  TSituation::SetThreadCalculatingSituation(nullptr);
  // Stored after the last write to fKept and fFailed, so that a thread that sees true also sees
  // their final values.
  fDone.store(true);
}

void TEventFilterWorker::Wait() {
  UMainThread::WaitServing([this] { return IsDone(); });
  if (fThread.joinable()) fThread.join();
}

bool TEventFilterWorker::TakeKept(std::vector<bool>& into) {
  if (!IsDone() || fCancel.load() || fFailed) return false;
  Wait();
  into = std::move(fKept);
  fKept.clear();
  return true;
}
