#pragma once
// A message that carries a selection (or none) and the situation it concerns; neither is
// owned, and both are valid only while the message is being broadcast.

#include "foundation/system/TMessage.h"

class TSelection;
class TSituation;

class TSelectionMessage : public TMessage {
 public:
  TSelectionMessage(SInt32 message, TSelection* selection, TSituation* situation = nullptr)
      : TMessage(message, static_cast<const void*>(selection)), fSelection(selection), fSituation(situation) {}

  TSelection* GetSelection() const { return fSelection; }
  TSituation* GetSituation() const { return fSituation; }

 private:
  TSelection* fSelection;
  TSituation* fSituation;
};
