#pragma once
// The coordinate frames of a situation as its bodies see them (TPlanetLocalizer): the
// situation's localizer.

#include "bodies/TPlanetSituation.h"

class TLocalizer;

class TSituationLocalizer : public TPlanetLocalizer {
 public:
  explicit TSituationLocalizer(TLocalizer* localizer) : fLocalizer(localizer) {}
  ~TSituationLocalizer() override;

  void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) override;
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                    TCartesian& out) override;
  CoordinateSystemEnum GetOrientationSystem() override;

 private:
  TLocalizer* fLocalizer;  // the situation's
};
