/*
 * Gives the time code one place to ask for clocks, situations, scenes and default settings. Get
 * returns the installed object, or a built-in one that reads the real clocks and reports no
 * situation or scene. The default step is held outside both, so it survives a change of services.
 */
#include "time/TTimeServices.h"

#include <memory>

#include "foundation/system/TTimer.h"
#include "time/TFlowingTime.h"
#include "time/TTimeStep.h"
#include "time/UTimeUtilities.h"

namespace {

std::unique_ptr<TTimeServices>& Installed() {
  static std::unique_ptr<TTimeServices> services;
  return services;
}

std::unique_ptr<TTimeStep>& DefaultTimeStep() {
  static std::unique_ptr<TTimeStep> step;
  return step;
}

struct Fallback {
  short list;
  short index;
  const char* text;
};
// Undo names and info-panel titles, for lists that the resources may lack. The value-list
// keywords and keys (lists 10093 and 10086) are shipped in the resources only.
constexpr Fallback kFallbacks[] = {
    {11000, 19, "Set Date"}, {11000, 21, "Run Time"}, {11000, 22, "Stop Time"},
    {10100, 1, "Julian Date"}, {10100, 4, "Date"},
};

}  // namespace

TTimeLocation::~TTimeLocation() = default;
TTimeSituation::~TTimeSituation() = default;
TTimeScene::~TTimeScene() = default;
TTimeInfoLayer::~TTimeInfoLayer() = default;
TTimeInfoAtoms::~TTimeInfoAtoms() = default;

TTimeServices::TTimeServices() = default;

// The master time goes with its services object, so pointers to it must not outlive that object.
TTimeServices::~TTimeServices() { delete fMasterTime; }

TTimeServices& TTimeServices::Get() {
  static TTimeServices standIn;
  TTimeServices* installed = Installed().get();
  return installed ? *installed : standIn;
}

// Deletes the previously installed object, which ends references obtained from Get and its master
// time.
void TTimeServices::Set(TTimeServices* services) { Installed().reset(services); }

double TTimeServices::Microseconds() { return TTimer::Microseconds(); }

double TTimeServices::ComputerJulian() { return UTimeUtilities::GetComputerJulian(); }

TTimeSituation* TTimeServices::GetSituationBeingRead() { return nullptr; }

TTimeScene* TTimeServices::GetActiveScene() { return nullptr; }

void TTimeServices::GetScenes(std::vector<TTimeScene*>& out) { out.clear(); }

// Each services object makes its own master on the first request and returns the same one
// afterwards.
TFlowingTime* TTimeServices::GetMasterTime() {
  if (fMasterTime == nullptr) fMasterTime = new TFlowingTime();
  return fMasterTime;
}

long TTimeServices::GetVersionBeingRead() { return 0; }

void TTimeServices::GetDefaultTimeStep(TTimeStep& out) {
  out = DefaultTimeStep() ? *DefaultTimeStep() : TTimeStep::FactoryDefault();
}

void TTimeServices::SetDefaultTimeStep(const TTimeStep& step) {
  DefaultTimeStep() = std::make_unique<TTimeStep>(step);
}

// The string list wins whenever it has text; (11000, 21) gives "Run Time" only if its entry is
// empty. An item in neither place returns empty, so callers must allow for that.
LStr255 GetTimeListItem(short list, short index) {
  LStr255 text(list, index);
  if (text.Length() > 0) return text;
  for (const Fallback& fallback : kFallbacks) {
    if (fallback.list == list && fallback.index == index) return LStr255(fallback.text);
  }
  return text;
}
