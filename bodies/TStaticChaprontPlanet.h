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

  TStaticChaprontPlanet(PlanetID planetID, PlanetID parentID);
  // Throws err_BadPlanetRecord for a term count outside 0 to 60.
  TStaticChaprontPlanet(LStream* stream, const LFile* dataFile);

  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void DoEndianFlipping(Handle data) override;
  void WritePlanet(LStream* stream, SInt32 first, SInt32 second) override;
  // The rotation rate corrected for the secular slowing of the Moon's mean motion.
  double GetPrimeMerdianRateWithCorrection(double T) const override;

  void FillAsMoon(long seriesData);

  SInt32 fTermCounts[4] = {};
};
