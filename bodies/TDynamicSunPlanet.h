#pragma once
// The Sun as a body of a situation: the origin of positions, never in a shadow, never
// transiting or occulted; its magnitude and the solar eclipse state seen by the viewer.

#include "bodies/TDynamicPlanet.h"

class TDynamicSunPlanet : public TDynamicPlanet {
 public:
  using TDynamicPlanet::TDynamicPlanet;

  bool IsInParentsShadow() override { return false; }
  bool IsInParentsShadow(bool&) override { return false; }
  SInt32 GetApparentMagnitude(EclipseState& state) override;
  double GetPercentIllumination() override { return 100.0; }
  double GetElongation() override { return 0.0; }
  bool IsCurrentlyTransitingParent() override { return false; }
  bool IsCurrentlyTransitingSun() override { return false; }
  bool IsCurrentlyOccultedByParent() override { return false; }
  void UpdatePosition(double precision) override;
  // The solar eclipse state seen by the viewer; `sunDisk` receives what the shadow
  // drawing needs of the Sun's disk.
  virtual EclipseState GetEclipseState(TPolar& sunDisk);
  using TDynamicPlanet::GetEclipseState;

  SInt32 fSolarEclipseStamp = -1;  // stamp of the solar eclipse state
};
