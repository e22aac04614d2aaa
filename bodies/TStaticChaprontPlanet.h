#pragma once
// The Moon, computed from its series of periodic terms.
//
// Series data: 60 rows of four int16 argument multipliers (D, M, M', F) and two doubles
// (longitude, radians; distance, km), then 60 rows of four int16 multipliers and one
// double (latitude, radians); big-endian. Record extension after that of
// TStaticDataPlanet: four int32 term counts, one per precision level from the coarsest.

#include "bodies/TStaticDataPlanet.h"

class TStaticChaprontPlanet : public TStaticDataPlanet {
 public:
  static constexpr int kRows = 60;  // terms of each table
  static constexpr SInt32 kDataBytes = 2640;
  // The rotation constants the Moon is built with: a pole fixed on the J2000 equator
  // (degrees), the prime meridian at J2000 (radians) and the rate (radians per century).
  static constexpr double kBuiltInPoleRightAscension = 266.75;
  static constexpr double kBuiltInPoleDeclination = 68.0973;
  static constexpr double kBuiltInPrimeMeridian = 6.995366326794897;  // 400.8049667 degrees
  static constexpr double kBuiltInRotationRate = 8399.709113521569;   // 13.1763964775 degrees a day

  TStaticChaprontPlanet(PlanetID planetID, PlanetID parentID);
  // Throws err_BadPlanetRecord for a term count outside 0 to 60.
  TStaticChaprontPlanet(LStream* stream, const LFile* dataFile);

  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void DoEndianFlipping(Handle data) override;
  void WritePlanet(LStream* stream, SInt32 first, SInt32 second) override;
  // The rotation rate corrected for the secular slowing of the Moon's mean motion.
  double GetPrimeMerdianRateWithCorrection(double T) const override;

  // While the Moon keeps the rotation constants it is built with, its pole (J2000 equator)
  // and its rotation angle follow the IAU model at the date (bodies/MoonOrientation.h):
  // the pole turns about the ecliptic's once in 18.6 years, which the fixed pole misses
  // by up to 1.5 degrees. Constants changed by the user, or turned to face the Earth,
  // are used as they stand, as for any other body.
  void GetPoleLocation(TPolar& pole, double T) const override;
  // The rotation angle at T (dynamical centuries) plus an east longitude, radians in
  // [0, 2 pi).
  double GetRotationAngle(double T, double longitude) const;
  bool HasBuiltInRotation() const;

  void FillAsMoon(long seriesData);

  SInt32 fTermCounts[4] = {};
};
