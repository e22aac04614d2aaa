#include "document/TFadeSelectionAgent.h"

#include "bodies/TFadingBoolean.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "selection/TSelection.h"
#include "selection/TSelectionMessage.h"

namespace {

// A selection's highlight fades over a second, whatever the value's own fade time.
constexpr double kSelectionFadeSeconds = 1.0;

}  // namespace

TFadeSelectionAgent::TFadeSelectionAgent(TSituation* situation, TSelection* selection)
    : TFadingBooleanAgent(situation, &selection->GetFadingBoolean(), nullptr), fSelection(selection) {
  fDuration = kSelectionFadeSeconds;
  selection->AddListener(this);
}

void TFadeSelectionAgent::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_SelectionDying) return;
  const auto* dying = dynamic_cast<const TSelectionMessage*>(message);
  if (dying == nullptr || dying->GetSelection() != fSelection) return;
  fValue = nullptr;
  fSelection = nullptr;
  if (fSituation != nullptr) fSituation->RemoveAgent(this);  // deletes this agent
}

TFadeSelectionOnAgent::TFadeSelectionOnAgent(TSituation* situation, TSelection* selection)
    : TFadeSelectionAgent(situation, selection) {}

TFadeSelectionOffAgent::TFadeSelectionOffAgent(TSituation* situation, TSelection* selection)
    : TFadeSelectionAgent(situation, selection) {}

void TFadeSelectionOffAgent::FinalizeTask() {
  TSituation* situation = fSituation;
  TSelection* selection = fSelection;
  if (fValue != nullptr) fValue->SetFadeLevel(0.0);
  BroadcastMessage(TMessage(msg_FadeStep));
  if (situation == nullptr) return;
  if (selection == nullptr) {
    situation->RemoveAgent(this);  // deletes this agent
    return;
  }
  // Deleting the clone removes (and deletes) this agent as it hears the clone go; an agent
  // still listed afterwards (the clone was no longer in the list) removes itself. Nothing of
  // this agent is touched once the clone is gone.
  TAgent* self = this;
  situation->RemoveSelectionFromFadingSelectionsList(selection);
  const std::vector<TAgent*>& agents = situation->GetAgents();
  for (TAgent* agent : agents)
    if (agent == self) {
      situation->RemoveAgent(self);
      break;
    }
}
