#pragma once
// The constellation number: 0 to 88 in the alphabetical order of the Latin names, the two
// parts of Serpens as 75 (Caput) and 76 (Cauda); 100 for none. Any other value is invalid
// and read as none.

#include <cstdint>

using Constellation = std::uint8_t;

inline constexpr Constellation kConstellationCount = 89;
inline constexpr Constellation kNoConstellation = 100;
inline constexpr Constellation kSouthPoleConstellation = 57;  // Octans
inline constexpr Constellation kNorthPoleConstellation = 84;  // Ursa Minor
