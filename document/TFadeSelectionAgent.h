#pragma once
// The fades of a selection held by a situation: in when it is selected, out when a clone
// of a removed selection fades away. Each fades the selection's own highlight over one
// second and listens to the selection: when it is destroyed (message 10400) the agent leaves
// its situation at once, so that no step ever touches it. At the end of a fade out the clone
// has done its work and leaves the situation's fading list (which deletes it).
//
// A new fade replaces a running one of the same value only (as every fading agent): each
// clone has its own highlight, so an on-agent never replaces an off-agent, nor a fade of one
// clone that of another clone of the same object.

#include "document/TFadingBooleanAgent.h"
#include "foundation/system/LListener.h"

class TSelection;

class TFadeSelectionAgent : public TFadingBooleanAgent, public LListener {
 public:
  TSelection* GetSelection() const { return fSelection; }
  // The selection is destroyed: the agent removes (and deletes) itself.
  void ListenToMessage(const TMessage* message) override;

 protected:
  TFadeSelectionAgent(TSituation* situation, TSelection* selection);
  TSelection* fSelection;  // not owned
};

class TFadeSelectionOnAgent : public TFadeSelectionAgent {
 public:
  TFadeSelectionOnAgent(TSituation* situation, TSelection* selection);
};

class TFadeSelectionOffAgent : public TFadeSelectionAgent {
 public:
  TFadeSelectionOffAgent(TSituation* situation, TSelection* selection);
  void FinalizeTask() override;
};
