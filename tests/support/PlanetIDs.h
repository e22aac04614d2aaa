#pragma once
// The identifiers of the Solar System's bodies in the planets file the program ships, for
// the tests that pick a body by its number.

#include "bodies/PlanetTypes.h"

namespace testsupport {

inline constexpr PlanetID kMercuryID = 2;
inline constexpr PlanetID kVenusID = 3;
inline constexpr PlanetID kMarsID = 6;
inline constexpr PlanetID kJupiterID = 9;
inline constexpr PlanetID kIoID = 10;
inline constexpr PlanetID kSaturnID = 17;
inline constexpr PlanetID kUranusID = 28;
inline constexpr PlanetID kNeptuneID = 34;
inline constexpr PlanetID kPlutoID = 37;

}  // namespace testsupport
