#pragma once
// The numbered sky coordinate systems in which directions are given to the localizer and
// the projector. A 32-bit value, as it is stored and passed to plug-ins.

#include <cstdint>

enum CoordinateSystemEnum : std::int32_t {
  kUnsetCoordinates = 0,          // no system: conversions leave their output untouched
  kLocalCoordinates = 1,          // the observer's local horizon (altitude, azimuth)
  kGalacticCoordinates = 2,
  kEclipticCoordinates = 3,       // ecliptic of date
  kJ2000Coordinates = 4,          // equatorial, J2000
  kJNowCoordinates = 5,           // equatorial of date; bodies are drawn in this system
  kOrientationCoordinates = 6,    // the view's orientation frame itself
  kSuperGalacticCoordinates = 7
};
