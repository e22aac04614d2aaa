#include "events/TEventSearchWorker.h"

#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "events/TAppulseEventOptions.h"
#include "events/TEventOptions.h"
#include "events/TEventSearchProgress.h"
#include "events/TInterestingEvent.h"
#include "events/TMeteorShowerEventOptions.h"
#include "events/TMoonPhaseEventOptions.h"
#include "events/TMoonSunEclipseEventOptions.h"
#include "events/TPlanetaryEventOptions.h"
#include "events/TPlanetaryMoonEventOptions.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/UMainThread.h"
#include "selection/TSelectionSkyServices.h"
#include "time/TFlowingTime.h"

namespace {

// Thrown on the worker to unwind the searches once they are cancelled.
struct SearchCancelled {};

// A copy of the search with the same settings, for the searches whose settings copy whole;
// null for any other.
template <class Search>
TEventOptions* CopyAs(TEventOptions* original) {
  auto* same = dynamic_cast<Search*>(original);
  if (same == nullptr) return nullptr;
  auto* copy = new Search(TEventOptions::kEventOptionsID);
  copy->CopySettings(nullptr, *same);
  LStr255 name;
  same->GetName(name);
  copy->SetName(name);
  copy->SetLayerOnImmediate(same->GetLayerOn());
  return copy;
}

TEventOptions* CopyOfSearch(TEventOptions* original) {
  // The meteor showers' list of showers is read once a run into the first search that asks,
  // so a copy would have none: that search runs as it stands.
  for (auto copy : {&CopyAs<TMoonPhaseEventOptions>, &CopyAs<TPlanetaryMoonEventOptions>,
                    &CopyAs<TMoonSunEclipseEventOptions>, &CopyAs<TPlanetaryEventOptions>,
                    &CopyAs<TAppulseEventOptions>})
    if (TEventOptions* made = copy(original)) return made;
  return nullptr;
}

TSituation* NewStoppedSituation() {
  auto* situation = new TSituation(nullptr, true);
  // Its own clock, never the master time the sky windows share.
  situation->SyncTime(false);
  situation->GetTime()->SetFlowState(kFlowStopped);
  return situation;
}

}  // namespace

// Hears the searches' progress and every date they compute for, and ends them once cancelled.
class TEventSearchWorker::Progress : public TEventSearchProgress, public LListener {
 public:
  explicit Progress(TEventSearchWorker& owner) : fOwner(owner) {}
  void SpinChasingArrows(const LStr255& text) override {
    {
      const std::lock_guard<std::mutex> lock(fOwner.fProgressMutex);
      fOwner.fProgressText = text;
      fOwner.fProgressChanged = true;
    }
    if (sAtProgress != nullptr) sAtProgress();
    if (fOwner.fCancel.load()) throw SearchCancelled();
  }
  void SearchesEnded() override {}
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == msg_DateWasSet && fOwner.fCancel.load()) throw SearchCancelled();
  }

 private:
  TEventSearchWorker& fOwner;
};

TEventSearchWorker::TEventSearchWorker(TSituation* situation, double endTime)
    : fEndTime(endTime), fProgress(std::make_unique<Progress>(*this)) {
  fSearchSituation = NewStoppedSituation();
  fCalculating = NewStoppedSituation();
  fRiseSet = NewStoppedSituation();
  if (situation != nullptr) {
    fSearchSituation->SynchronizeWith(situation);
    fCalculating->SynchronizeWith(situation);
    fRiseSet->SynchronizeWith(situation);
  }
  fSearchSituation->AddListener(fProgress.get());
  fCalculating->AddListener(fProgress.get());
  fRiseSet->AddListener(fProgress.get());
  // Files the searches read once a run are read here, on the main thread.
  TAppulseEventOptions::ReadEventDefinitionsFromDisk();
  if (situation != nullptr && situation->GetOptionsList() != nullptr) {
    for (TOptions* options : *situation->GetOptionsList()) {
      auto* search = dynamic_cast<TEventOptions*>(options);
      if (search == nullptr || !search->GetLayerOn()) continue;
      if (auto* showers = dynamic_cast<TMeteorShowerEventOptions*>(search)) showers->ReadEventsFromDisk();
      if (TEventOptions* copy = CopyOfSearch(search)) {
        fCopies.emplace_back(copy);
        fSearches.push_back(copy);
      } else {
        fSearches.push_back(search);
      }
    }
  }
  fThread = std::thread([this] { Search(); });
}

TEventSearchWorker::~TEventSearchWorker() {
  Cancel();
  Finish();
}

void TEventSearchWorker::Search() {
  TSituation::SetThreadCalculatingSituation(fCalculating);
  // Rises and sets worked out on the worker move a situation of its own, never the one the
  // main thread shares.
  TSelectionSkyServices::SetThreadRiseSetSituation(fRiseSet);
  try {
    // As UInterestingEvents::CreateEventsForSituation does, on the worker's own objects.
    fFound.DeleteAllEvents();
    for (TEventOptions* search : fSearches)
      search->CreateAndAddInterestingEvents(fSearchSituation, fEndTime, &fFound.fEvents, fProgress.get());
  } catch (const SearchCancelled&) {
  } catch (...) {
    fFailed = true;
  }
  TSelectionSkyServices::SetThreadRiseSetSituation(nullptr);
  TSituation::SetThreadCalculatingSituation(nullptr);
  fDone.store(true);
}

void TEventSearchWorker::Cancel() { fCancel.store(true); }

void TEventSearchWorker::Wait() {
  UMainThread::WaitServing([this] { return IsDone(); });
  if (fThread.joinable()) fThread.join();
}

void TEventSearchWorker::Finish() {
  Wait();
  fFound.DeleteAllEvents();
  fCopies.clear();
  delete fSearchSituation;
  fSearchSituation = nullptr;
  delete fCalculating;
  fCalculating = nullptr;
  delete fRiseSet;
  fRiseSet = nullptr;
}

bool TEventSearchWorker::TakeProgress(LStr255& text) {
  const std::lock_guard<std::mutex> lock(fProgressMutex);
  if (!fProgressChanged) return false;
  text = fProgressText;
  fProgressChanged = false;
  return true;
}

bool TEventSearchWorker::TakeEvents(UInterestingEvents& into) {
  if (!HasEvents()) return false;
  Wait();
  into.DeleteAllEvents();
  TInterestingEvent* event = nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(fFound.fEvents.GetCount()); ++i)
    if (fFound.fEvents.FetchItemAt(i, event)) into.fEvents.AddItem(event);
  // The list no longer owns them.
  fFound.fEvents.RemoveItemsAt(ArrayIndexT(fFound.fEvents.GetCount()), 1);
  return true;
}
