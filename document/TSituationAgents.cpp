// The situation's agents: the fades and motions stepped once per frame.

#include <algorithm>
#include <typeinfo>

#include "bodies/TFadingBoolean.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TSituation.h"
#include "document/TStarballAgent.h"
#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"

void TSituation::AddAgent(TAgent* agent) {
  if (agent == nullptr) return;
  for (std::size_t at = 0; at < fAgents.size(); ++at) {
    TAgent* running = fAgents[at];
    if (running->IsEqualTo(agent)) {
      EraseAgentAt(at);
      if (running != agent) delete running;
      break;
    }
  }
  fAgents.push_back(agent);
}

void TSituation::RemoveAgent(TAgent* agent) {
  const auto at = std::find(fAgents.begin(), fAgents.end(), agent);
  if (at == fAgents.end()) return;
  EraseAgentAt(static_cast<std::size_t>(at - fAgents.begin()));
  delete agent;
}

void TSituation::EraseAgentAt(std::size_t at) {
  fAgents.erase(fAgents.begin() + static_cast<std::ptrdiff_t>(at));
  // A walk under way keeps its place among the agents that are left.
  if (fNextAgentOfWalk >= 0 && static_cast<std::ptrdiff_t>(at) < fNextAgentOfWalk) --fNextAgentOfWalk;
}

template <typename Step>
void TSituation::WalkAgents(Step step) {
  // Agents remove (and delete) themselves and others during the walk: EraseAgentAt moves the
  // walk's place back over what went before it, so no agent is skipped or visited twice and
  // none is touched after its removal. Agents added meanwhile are visited too.
  const std::ptrdiff_t outer = fNextAgentOfWalk;
  for (fNextAgentOfWalk = 0; fNextAgentOfWalk < static_cast<std::ptrdiff_t>(fAgents.size());) {
    TAgent* agent = fAgents[static_cast<std::size_t>(fNextAgentOfWalk++)];
    step(agent);
  }
  fNextAgentOfWalk = outer;
}

void TSituation::LetAgentsDoTasks() {
  WalkAgents([](TAgent* agent) { agent->PerformTask(); });
}

void TSituation::FinalizeAllAgents() {
  WalkAgents([](TAgent* agent) { agent->FinalizeTask(); });
}

void TSituation::FinalizeNonStarballAgents() {
  WalkAgents([](TAgent* agent) {
    if (dynamic_cast<TStarballAgent*>(agent) == nullptr) agent->FinalizeTask();
  });
}

bool TSituation::AgentsAreActive() const {
  return std::any_of(fAgents.begin(), fAgents.end(), [](const TAgent* agent) { return agent->IsActive(); });
}

void TSituation::StartFade(TFadingBoolean* value, LListener* listener) {
  if (value == nullptr) return;
  if (gXApplication->fFadeSwitch != 0 && value->GetFadingAllowed())
    AddAgent(new TFadingBooleanAgent(this, value, listener));
  else
    value->SetFadeLevel(value->GetBoolean() ? 1.0 : 0.0);
}

void TSituation::ReadOptionSetsFromValueList(TValueList* list) {
  if (fOptionsList == nullptr || list == nullptr) return;
  std::vector<TOptions*> copied;
  if (gXApplication != nullptr && gXApplication->fFadeSwitch != 0 && list->fVersion > 1) {
    for (TLayer* layer : fLayers) {
      auto* mine = dynamic_cast<TOptions*>(layer->GetOptions());
      TLayerHandler* handler = layer->GetHandler();
      if (mine == nullptr || handler == nullptr || !mine->IsValueListForThisSet(list)) continue;
      TLayerOptions* scrapSettings = nullptr;
      handler->GetSettings(&scrapSettings, nullptr);
      auto* scrap = dynamic_cast<TOptions*>(scrapSettings);
      if (scrap == nullptr || scrap == mine || typeid(*scrap) != typeid(*mine)) continue;
      // The scrap takes this set, then the change; this set takes the scrap back, fading
      // what changed.
      scrap->CopySettings(nullptr, *mine);
      scrap->ReadFromValueList(list);
      mine->CopySettings(this, *scrap);
      // A set whose copy keeps a switch of its own (the indicators stay on when copied) still
      // ends where the change puts it.
      if (mine->GetLayerOn() != scrap->GetLayerOn()) mine->SetLayerOnImmediate(scrap->GetLayerOn());
      copied.push_back(mine);
    }
  }
  for (TOptions* options : *fOptionsList) {
    if (std::find(copied.begin(), copied.end(), options) == copied.end()) options->ReadFromValueList(list);
    // What shows a set (its rows in the options tree, its panels) hears of the change.
    if (options->IsValueListForThisSet(list)) options->BroadcastOptionsChanged();
  }
}
