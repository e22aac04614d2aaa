#pragma once
// The Moon's phase from its elongation: the phase and age it stands for, and the search
// for the instant of a principal phase near a date.

#include <functional>

#include "platform/MacTypes.h"

class TCartesian;

enum MoonPhase : SInt32 {
  kNewMoon = 0,
  kWaxingCrescent = 1,
  kFirstQuarter = 2,
  kWaxingGibbous = 3,
  kFullMoon = 4,
  kWaningGibbous = 5,
  kLastQuarter = 6,
  kWaningCrescent = 7,
};

constexpr double kSynodicMonthDays = 29.530588853;

// The elongation of the Moon east of the Sun in ecliptic longitude, radians [0, 2 pi), from
// the geocentric directions of the Moon and of the Sun in the ecliptic frame of date; 0
// when it cannot be formed.
double SunEarthMoonAngle(TCartesian moon, TCartesian sun);

// Days since new moon for an elongation (radians).
double MoonAgeForAngle(double angle);

// The phase of an elongation: each principal phase covers the day centred on its instant,
// the other four the spans between.
MoonPhase MoonPhaseForAngle(double angle);

// The elongation (radians) a principal phase is the instant of; false for the others.
bool PrincipalPhaseAngle(MoonPhase phase, double& angle);

// The Julian date within 0.6 day of J at which elongationAt(t) reaches target (radians,
// taken round the circle): two-minute steps backwards and then forwards from J find the
// closest sample (stopping at one within 0.0001 rad), and one secant step from it the
// instant. The closest date seen when the elongation never reaches the target.
double SearchPhaseInstant(double J, double target, const std::function<double(double)>& elongationAt);
