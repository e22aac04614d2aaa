#pragma once
// Identifiers, kinds and messages shared by every part of the solar-system bodies.

#include "foundation/geometry/AstronomicalConstants.h"
#include "platform/MacTypes.h"

// The identifier of one body, the same in the application's tree of descriptions, in
// every situation's tree, in documents and in data files. Compared for equality only;
// 0 means "no body" and is the parent identifier of the root.
using PlanetID = SInt32;

// The kind of a body.
using PlanetType = SInt32;
enum : PlanetType {
  kNoPlanetType = 0,
  kPlanetType = 1,
  kCometType = 2,
  kMoonType = 3,
  kSatelliteType = 4,  // artificial satellite
  kAsteroidType = 5,
  kOtherBodyType = 6,
  kSunType = 7,
  kSpaceMissionType = 8,  // tabulated trajectory
  kDwarfPlanetType = 9,
};
// As a type filter of family-wide operations: any kind of body.
constexpr PlanetType kAnyPlanetType = 2147483646;

// Built-in identifiers that code tests directly.
constexpr PlanetID kNoPlanetID = 0;
constexpr PlanetID kSunID = 1;
constexpr PlanetID kEarthID = 4;
constexpr PlanetID kMoonID = 5;

// Messages a body description broadcasts (plain TMessages, value 0, no pane).
constexpr SInt32 msg_PlanetElementsChanged = 10303;
constexpr SInt32 msg_PlanetNameChanged = 10304;
constexpr SInt32 msg_PlanetDying = 10305;
constexpr SInt32 msg_PlanetRadiusChanged = 10306;
constexpr SInt32 msg_PlanetMagnitudeChanged = 10307;
constexpr SInt32 msg_PlanetPoleChanged = 10308;
constexpr SInt32 msg_PlanetRotationRateChanged = 10309;
constexpr SInt32 msg_PlanetPrimeMeridianChanged = 10310;
constexpr SInt32 msg_PlanetOrbitColourChanged = 10311;
constexpr SInt32 msg_PlanetChildAdded = 10313;
constexpr SInt32 msg_PlanetMarkedForDeletion = 10314;
constexpr SInt32 msg_PlanetTypeChanged = 10315;
constexpr SInt32 msg_PlanetChildTypeChanged = 10316;

// Errors of reading body records: a record that ends before its fields do, and a record
// whose values cannot describe a body (negative lengths, counts beyond the data).
constexpr ExceptionCode err_ShortPlanetRecord = eofErr;
constexpr ExceptionCode err_BadPlanetRecord = 'bdPR';

// Mean elements and physical units used throughout the bodies.
constexpr double kAUPerKilometre = 6.68458712405579e-9;
constexpr double kSunRadiusAU = 0.0046524;
constexpr double kLightTimePerAU = 1.581250732e-07;  // Julian centuries per AU
constexpr double kNoRotationRate = -9999.0;          // rotation not known
constexpr double kNoOrbitalPeriod = -999.0;          // what element sets answer without a period
