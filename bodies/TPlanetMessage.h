#pragma once
// The message a per-situation body broadcasts as it goes (msg_DynamicPlanetDying, 9730): a
// TMessage that also carries the body concerned.

#include "foundation/system/TMessage.h"
#include "platform/MacTypes.h"

class TDynamicPlanet;

class TPlanetMessage : public TMessage {
 public:
  TPlanetMessage(SInt32 message, TDynamicPlanet* planet) : TMessage(message), fPlanet(planet) {}
  ~TPlanetMessage() override;
  TDynamicPlanet* fPlanet;  // not owned
};
