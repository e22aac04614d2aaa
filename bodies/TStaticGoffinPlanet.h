#pragma once
// Pluto, computed from its series.
//
// Series data: 43 rows of three int16 argument multipliers, then 43 rows of six doubles
// (two coefficients each for longitude, latitude and radius); big-endian. Record
// extension after that of TStaticDataPlanet: four int32 term counts, one per precision
// level from the coarsest.

#include "bodies/TStaticDataPlanet.h"

class TStaticGoffinPlanet : public TStaticDataPlanet {
 public:
  static constexpr int kRows = 43;
  static constexpr SInt32 kDataBytes = 2322;

  TStaticGoffinPlanet(PlanetID planetID, PlanetID parentID);
  // Throws err_BadPlanetRecord for a term count outside 0 to 43.
  TStaticGoffinPlanet(LStream* stream, const LFile* dataFile);

  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void DoEndianFlipping(Handle data) override;
  void WritePlanet(LStream* stream, SInt32 first, SInt32 second) override;

  void FillAsPluto(long seriesData);

  SInt32 fTermCounts[4] = {};
};
