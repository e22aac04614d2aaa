#pragma once
// A message that carries a selection (or none) and the situation it concerns; neither is
// owned, and both are valid only while the message is being broadcast.

#include "foundation/system/TMessage.h"

// Sent by a scene about the selection it is locked on: the lock was released (carrying the
// selection that was locked), the lock was set (carrying the new one). A selection browser
// deselects its rows on the first and refreshes on the second.
constexpr SInt32 msg_SceneLockReleased = 10019;
constexpr SInt32 msg_SceneLockSet = 10020;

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
