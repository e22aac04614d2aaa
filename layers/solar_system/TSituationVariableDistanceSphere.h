#pragma once
// A distance sphere bound to one situation, whose time it may follow.

#include "layers/solar_system/TDistanceSphere.h"

class TSituation;

class TSituationVariableDistanceSphere : public TDistanceSphere {
 public:
  // The sphere's defaults, then no situation.
  void UseDefaults() override;
  virtual void SetSituation(TSituation* situation) { fSituation = situation; }
  TSituation* GetSituation() const { return fSituation; }

 protected:
  TSituation* fSituation = nullptr;  // not owned
};
