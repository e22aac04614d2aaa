#pragma once
// The fades of a selection held by a situation: in when it is selected, out when a clone
// of a removed selection fades away. At the end of a fade out the clone has done its work
// and leaves the situation's fading list (which deletes it).

#include "document/TFadingBooleanAgent.h"

class TSelection;

class TFadeSelectionOnAgent : public TFadingBooleanAgent {
 public:
  TFadeSelectionOnAgent(TSituation* situation, TSelection* selection);
  TSelection* GetSelection() const { return fSelection; }

 private:
  TSelection* fSelection;  // not owned
};

class TFadeSelectionOffAgent : public TFadingBooleanAgent {
 public:
  TFadeSelectionOffAgent(TSituation* situation, TSelection* selection);
  void FinalizeTask() override;
  TSelection* GetSelection() const { return fSelection; }

 private:
  TSelection* fSelection;  // not owned
};
