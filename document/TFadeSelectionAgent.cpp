#include "document/TFadeSelectionAgent.h"

#include "bodies/TFadingBoolean.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "selection/TSelection.h"

TFadeSelectionOnAgent::TFadeSelectionOnAgent(TSituation* situation, TSelection* selection)
    : TFadingBooleanAgent(situation, &selection->GetFadingBoolean(), nullptr), fSelection(selection) {}

TFadeSelectionOffAgent::TFadeSelectionOffAgent(TSituation* situation, TSelection* selection)
    : TFadingBooleanAgent(situation, &selection->GetFadingBoolean(), nullptr), fSelection(selection) {}

void TFadeSelectionOffAgent::FinalizeTask() {
  TSituation* situation = fSituation;
  TSelection* selection = fSelection;
  if (fValue != nullptr) fValue->SetFadeLevel(0.0);
  // The clone is about to go: this agent no longer refers to it.
  fValue = nullptr;
  fSelection = nullptr;
  BroadcastMessage(TMessage(msg_FadeStep));
  if (situation == nullptr) return;
  if (selection != nullptr) situation->RemoveSelectionFromFadingSelectionsList(selection);
  situation->RemoveAgent(this);  // deletes this agent
}
