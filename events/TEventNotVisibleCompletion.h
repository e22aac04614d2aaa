#pragma once
// The answer to the sheet that going to an event shows when the event's target cannot be
// seen from the observer's place at any of its times: 'ok  ' hides the horizon and goes to the
// ideal time (where the edition can hide its horizon; elsewhere the button only closes the
// sheet), 'othr' goes to the best-view place at the ideal time, 'not!' does nothing. It
// answers once and then deletes itself.

#include "render/LCommander.h"

class TInterestingEvent;
class TScene;

class TEventNotVisibleCompletion : public LCommander {
 public:
  TEventNotVisibleCompletion(TScene* scene, TInterestingEvent* event) : fScene(scene), fEvent(event) {}
  ~TEventNotVisibleCompletion() override;

  bool ObeyCommand(CommandT command, void* ioParam) override;

 private:
  TScene* fScene;              // not owned
  TInterestingEvent* fEvent;   // not owned
};
