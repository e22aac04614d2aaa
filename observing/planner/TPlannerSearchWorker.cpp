#include "observing/planner/TPlannerSearchWorker.h"

#include <algorithm>

#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/UMainThread.h"
#include "layers/TLayer.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSkyServices.h"
#include "time/TTime.h"

namespace {

// Thrown on the worker to unwind the search once it is cancelled.
struct SearchCancelled {};

}  // namespace

// Ends the search once it is cancelled: at each catalogue step the layers report (the query's
// busy indicator) and at every date the worker's situations are moved to.
class TPlannerSearchWorker::Stopper : public TSearchQuery::BusyIndicator, public LListener {
 public:
  explicit Stopper(TPlannerSearchWorker& owner) : fOwner(owner) {}
  void SpinChasingArrows() override {
    // A layer asked on the main thread is left to finish its short walk.
    if (UMainThread::IsMainThread()) return;
    fOwner.CheckCancelled();
  }
  void StopSpinningChasingArrows() override {}
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == msg_DateWasSet && fOwner.fCancel.load() &&
        !UMainThread::IsMainThread())
      throw SearchCancelled();
  }

 private:
  TPlannerSearchWorker& fOwner;
};

TPlannerSearchWorker::TPlannerSearchWorker(TSituation* planner, const TSearchQuery& query, const LStr255& primary,
                                           const LStr255& alias)
    : fQuery(query), fPrimary(primary), fAlias(alias), fStopper(std::make_unique<Stopper>(*this)) {
  fQuery.fEditText = fStopper.get();
  fSearchSituation = TSituation::NewStoppedCalculatingSituation(planner);
  fQueryCalculating = TSituation::NewStoppedCalculatingSituation(planner);
  fRiseSet = TSituation::NewStoppedCalculatingSituation(planner);
  fCalculating = TSituation::NewStoppedCalculatingSituation(planner);
  for (TSituation* situation : {fQueryCalculating, fRiseSet, fCalculating})
    if (situation != nullptr) situation->AddListener(fStopper.get());
  fThread = std::thread([this] { Run(); });
}

TPlannerSearchWorker::~TPlannerSearchWorker() {
  Cancel();
  Wait();
  for (TSelection* selection : fFound) delete selection;
  fFound.clear();
  for (TSituation** situation : {&fSearchSituation, &fQueryCalculating, &fRiseSet, &fCalculating}) {
    TSelectionSkyServices::Get().DeleteSituation(*situation);
    *situation = nullptr;
  }
}

void TPlannerSearchWorker::Run() {
  TSituation::SetThreadCalculatingSituation(fCalculating);
  TSearchQuery::SetThreadCalculatingSituation(fQueryCalculating);
  TSelectionSkyServices::SetThreadRiseSetSituation(fRiseSet);
  try {
    if (fSearchSituation == nullptr || fQueryCalculating == nullptr || fRiseSet == nullptr || fCalculating == nullptr)
      fFailed = true;
    else
      Search();
  } catch (const SearchCancelled&) {
  } catch (...) {
    fFailed = true;
  }
  if (fCancel.load() || fFailed) {
    for (TSelection* selection : fFound) delete selection;
    fFound.clear();
  }
  TSelectionSkyServices::SetThreadRiseSetSituation(nullptr);
  TSearchQuery::SetThreadCalculatingSituation(nullptr);
  TSituation::SetThreadCalculatingSituation(nullptr);
  fDone.store(true);
}

void TPlannerSearchWorker::CheckCancelled() {
  if (sAtProgress != nullptr) sAtProgress();
  if (fCancel.load()) throw SearchCancelled();
}

void TPlannerSearchWorker::AskLayer(TLayer* layer, Step step) {
  if (!UMainThread::IsMainThread()) CheckCancelled();
  fLayersAsked.fetch_add(1);
  switch (step) {
    case Step::kAlias:
      layer->SearchForCatalogue(fQuery, &fFound);
      return;
    case Step::kEveryName:
      // Every name matches: the layer lists each of its objects once. (Asked by name and then
      // by designation, a catalogue would give every object twice.)
      layer->AddAllItems(fQuery, &fFound);
      return;
    case Step::kByName:
      layer->SearchFor(fQuery, &fFound);
      if (IsFull()) return;
      fLayersAsked.fetch_add(1);
      layer->SearchForCatalogue(fQuery, &fFound);
      return;
  }
}

void TPlannerSearchWorker::AskLayers(const std::vector<TLayer*>& layers, Step step) {
  // The layers in their order, until the limit is reached: each run of layers that search
  // beside the main thread here, each run of the others on the main thread in one go (the
  // fewer times the worker waits for it, the sooner the search ends while the sky draws).
  std::size_t first = 0;
  while (first < layers.size() && !IsFull()) {
    const bool beside = layers[first]->SearchesBesideTheMainThread();
    std::size_t last = first;
    while (last < layers.size() && layers[last]->SearchesBesideTheMainThread() == beside) ++last;
    const auto askRun = [&] {
      for (std::size_t i = first; i < last && !IsFull(); ++i) AskLayer(layers[i], step);
    };
    if (beside) {
      askRun();
    } else {
      CheckCancelled();
      // The main thread's own visibility tests then compute for the searched place and date.
      UMainThread::Run([&] {
        if (TSituation* calculating = TSearchQuery::GetCalculatingSituation())
          calculating->SynchronizeWith(fSearchSituation);
        askRun();
      });
    }
    fFoundCount.store(long(fFound.size()));
    first = last;
  }
}

void TPlannerSearchWorker::Search() {
  const std::vector<TLayer*> layers = fSearchSituation->GetLayers();
  // A common name of the alias file finds the catalogue objects of its designation, listed
  // under the common name.
  if (fPrimary.Length() > 0) {
    const LStr255 typed = fQuery.fQueryStringAsTyped;
    fQuery.SetQueryString(fPrimary);
    const std::size_t before = fFound.size();
    AskLayers(layers, Step::kAlias);
    for (std::size_t i = before; i < fFound.size(); ++i) fFound[i]->SetName(fAlias);
    fQuery.SetQueryString(typed);
  }
  AskLayers(layers, fQuery.fQueryString.Length() == 0 ? Step::kEveryName : Step::kByName);
  // An object found by its name and again by its designation is listed once.
  std::vector<TSelection*> listed;
  listed.reserve(fFound.size());
  for (TSelection* selection : fFound) {
    const bool again = std::any_of(listed.begin(), listed.end(),
                                   [selection](const TSelection* other) { return other->AreEqual(selection); });
    if (again)
      delete selection;
    else
      listed.push_back(selection);
  }
  fFound.swap(listed);
  // A layer may add more than the limit in one call (the solar system lists every body of
  // its database at once): the list holds what the status line says it holds.
  while (long(fFound.size()) > fQuery.fMaxResults) {
    delete fFound.back();
    fFound.pop_back();
  }
  fFoundCount.store(long(fFound.size()));
}

void TPlannerSearchWorker::Wait() {
  UMainThread::WaitServing([this] { return IsDone(); });
  if (fThread.joinable()) fThread.join();
}

bool TPlannerSearchWorker::TakeFound(std::vector<TSelection*>& into) {
  if (!IsDone() || fCancel.load() || fFailed) return false;
  Wait();
  into.insert(into.end(), fFound.begin(), fFound.end());
  fFound.clear();
  return true;
}
