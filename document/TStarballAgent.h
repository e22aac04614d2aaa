#pragma once
// The family of the starball agents of the dome editions (the daily, annual, latitude,
// precession and heading motions), which the presentation subsystem derives. A situation
// finalizes every agent but these when a document reads a value list.

#include "document/TAgent.h"

class TStarballAgent : public TAgent {
 public:
  using TAgent::TAgent;
  ~TStarballAgent() override;

  // The motion's rate; each motion has its own unit.
  virtual void SetRate(double rate) = 0;
};
