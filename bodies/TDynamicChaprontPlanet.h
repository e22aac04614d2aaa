#pragma once
// The Earth's Moon as a body of a situation: its geocentric position from the abridged
// ELP-2000/82 series (bodies/MeeusMoon.h), and what the info panel, the calendars and the
// moon-phase event search ask of it: its elongation from the Sun, its age and its phase.

#include "bodies/MoonPhase.h"
#include "bodies/TDynamicDataPlanet.h"

class LStr255;

class TDynamicChaprontPlanet : public TDynamicDataPlanet {
 public:
  using TDynamicDataPlanet::TDynamicDataPlanet;

  // Geocentric ecliptic longitude, latitude (radians) and distance (AU) of date for
  // fComputedTime; the series is always summed whole (0.01").
  void CalculateNaturalPosition() override;
  // The precision levels only record the precision asked; the term counts are kept.
  void ResetStarts() override;
  void UpgradeStarts() override;
  void AssignStops(double precision) override;
  // The rotation angle of the Moon's description at T plus the longitude (radians), which
  // follows the IAU model while the Moon keeps its built-in rotation.
  double GetLST(double T, double longitude) const override;

  // The Moon's elongation east of the Sun in ecliptic longitude seen from the Earth's
  // centre, radians [0, 2 pi); 0 before the body has the situation's frames.
  double GetSunEarthMoonAngle();
  // Days since new moon: the elongation as a fraction of the synodic month.
  double GetAgeOfMoon();
  // The phase; text receives its name (string list 10061, entries 1 to 8), or with
  // longForm that list's entry 17 with "@1" the name and "@2" the age in days.
  MoonPhase GetMoonPhase(bool longForm, LStr255& text);
  // The Julian date (UT) of the principal phase (new, first quarter, full, last quarter)
  // within 0.6 day of julianDate, found in two-minute steps; -1 for another phase or when
  // the Moon is not in that phase at julianDate. The situation's date is restored.
  double GetExactTimeForPhaseNearDate(double julianDate, MoonPhase phase);

  SInt32 fSeriesStart = 0;
  SInt32 fSeriesStop = 0;
};
