// The situation's agents: the fades and motions stepped once per frame.

#include <algorithm>

#include "bodies/TFadingBoolean.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TSituation.h"
#include "document/TStarballAgent.h"
#include "foundation/system/TApplicationBase.h"

void TSituation::AddAgent(TAgent* agent) {
  if (agent == nullptr) return;
  for (auto at = fAgents.begin(); at != fAgents.end(); ++at) {
    TAgent* running = *at;
    if (running->IsEqualTo(agent)) {
      fAgents.erase(at);
      if (running != agent) delete running;
      break;
    }
  }
  fAgents.push_back(agent);
}

void TSituation::RemoveAgent(TAgent* agent) {
  const auto at = std::find(fAgents.begin(), fAgents.end(), agent);
  if (at == fAgents.end()) return;
  fAgents.erase(at);
  delete agent;
}

namespace {

// Calls the step on every agent of a snapshot that is still in the list when its turn
// comes: agents remove (and delete) themselves and others during the walk.
template <typename Step>
void ForEachAgent(const std::vector<TAgent*>& agents, Step step) {
  const std::vector<TAgent*> snapshot = agents;
  for (TAgent* agent : snapshot) {
    if (std::find(agents.begin(), agents.end(), agent) != agents.end()) step(agent);
  }
}

}  // namespace

void TSituation::LetAgentsDoTasks() {
  ForEachAgent(fAgents, [](TAgent* agent) { agent->PerformTask(); });
}

void TSituation::FinalizeAllAgents() {
  ForEachAgent(fAgents, [](TAgent* agent) { agent->FinalizeTask(); });
}

void TSituation::FinalizeNonStarballAgents() {
  ForEachAgent(fAgents, [](TAgent* agent) {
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
