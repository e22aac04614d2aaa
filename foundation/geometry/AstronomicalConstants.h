#pragma once
// Epochs, time units and distances that the bodies, the places, the layers and their texts
// share. Times in days, distances in metres unless the name says otherwise.

// Julian date (TT) of the epoch J2000.0, 2000 January 1 at 12:00.
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;  // a Julian century
constexpr double kHoursPerDay = 24.0;
constexpr double kMinutesPerDay = 1440.0;
constexpr double kSecondsPerDay = 86400.0;
// A mean motion in revolutions a day as radians a Julian century: 2 pi 36525.
constexpr double kRadiansPerCenturyPerRevolutionPerDay = 229493.3433447344;

// The astronomical unit of the program's orbits and files, and the units beyond it.
constexpr double kKilometresPerAU = 149597870.66;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kMetresPerLightYear = 9460529681687062.0;
constexpr double kAUPerLightYear = 63239.73489695299;
constexpr double kMetresPerParsec = 30856775807270016.0;

// The Earth's equatorial radius (IAU 1976), metres.
constexpr double kEarthRadiusMetres = 6378140.0;
