#pragma once
// STAND-IN for the planet selections of the Sun and the Moon that the date and time display
// keeps for the rise, transit and set commands, until the display is joined to the
// selections of the solar-system layer. It finds nothing: every search reports that the
// body neither rises nor sets, and the display then leaves the time as it is.

#include "platform/MacTypes.h"

class TSituation;

class TTimePlanetSelectionStandIn {
 public:
  static constexpr SInt32 kSun = 1;
  static constexpr SInt32 kMoon = 5;
  // The status of a search that found neither rise nor set.
  static constexpr SInt16 kNeitherRiseNorSet = 2;

  explicit TTimePlanetSelectionStandIn(SInt32 planetID) : fPlanetID(planetID) {}

  SInt32 GetPlanetID() const { return fPlanetID; }
  // Julian dates (UT) of rise, transit and set around the situation's date; 0 when all three
  // were found. The stand-in finds none: the dates are set to 0 and it answers 2.
  SInt16 GetRiseSetTransit(TSituation* situation, double& rise, double& transit, double& set, double altitude,
                           bool stationary) const;

 private:
  SInt32 fPlanetID;
};
