#pragma once
// Constants of the SGP4/SDP4 models: WGS-72 as Spacetrack Report No. 3 uses it.

#include <numbers>

#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"

namespace NoradConstants {
constexpr double kEarthRadiusKm = 6378.135;
constexpr double kXke = 0.07436691613317341;         // sqrt(GM), Earth radii^1.5 per minute
constexpr double kK2 = 0.0005413079;                 // J2 / 2
constexpr double kJ2 = 0.0010826158;
constexpr double kA3ovK2 = 0.004690140306468833;     // -J3 / k2
constexpr double kJ3oJ2 = -kA3ovK2 / 2.0;            // J3 / J2
constexpr double k125K4 = 7.762359374999998e-07;     // 1.25 k4, k4 = -3/8 J4
constexpr double kQoms2t = 1.8802791590153552e-09;   // ((120 - 78) / 6378.135)^4
constexpr double kS = 1.0122292801892716;            // 1 + 78 / 6378.135
constexpr double kLunarSolarEpoch = 2415020.0;       // JD of the lunar-solar arguments
constexpr double kResonanceStep = 720.0;             // minutes
}  // namespace NoradConstants
