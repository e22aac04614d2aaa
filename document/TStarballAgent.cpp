#include "document/TStarballAgent.h"

#include <cmath>

#include "foundation/valuelists/TValueList.h"

namespace {

TStarballAgent::Watcher* sStarballWatcher = nullptr;

// Documents store doubles fixed-point with 18 places.
constexpr char kStarballStyle = 1;
constexpr short kStarballDigits = 18;

}  // namespace

TStarballAgent::TStarballAgent(TSituation* situation, SInt16 labelItem)
    : TAgent(situation), fLabelItem(labelItem), fLabel(labelItem > 0 ? LStr255(kStarballStrings, labelItem) : LStr255()) {}

TStarballAgent::~TStarballAgent() {
  if (sStarballWatcher != nullptr) sStarballWatcher->AgentGone(this);
}

TStarballAgent::Watcher::~Watcher() = default;

bool TStarballAgent::IsActive() const { return fRate != 0.0; }

void TStarballAgent::FinalizeTask() {
  SetRate(0.0);
  RefreshPanels(this);
}

void TStarballAgent::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  LStr255 text;
  if (!list->Get(CreateLabel(kStarballStrings, kRateKey, key), text)) return;
  // The text itself: a rate that is not a number (which a list's double reads as 0) or is
  // infinite is refused, and the motion keeps its rate.
  const double rate = text;
  if (!std::isfinite(rate)) return;
  SetRate(rate);
  RefreshPanels(this);
}

void TStarballAgent::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  LStr255 key;
  list->SetDouble(CreateLabel(kStarballStrings, kRateKey, key), fRate, kStarballStyle, kStarballDigits, 0);
}

LStr255& TStarballAgent::CreateLabel(SInt16 list, SInt16 item, LStr255& key) const {
  key = fLabel;
  key.Append(LStr255(list, item));
  return key;
}

void TStarballAgent::SetWatcher(Watcher* watcher) { sStarballWatcher = watcher; }

void TStarballAgent::RefreshPanels(TStarballAgent* agent) {
  if (agent != nullptr && sStarballWatcher != nullptr) sStarballWatcher->AgentChanged(agent);
}
