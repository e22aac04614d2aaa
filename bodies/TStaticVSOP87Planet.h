#pragma once
// Mercury to Neptune, computed from the VSOP87 series in the solar-system data file; the
// Saturn, Uranus and Neptune kinds differ only in the per-situation body they make.
//
// Series data: terms of three big-endian doubles (amplitude A, phase B, frequency C of
// A cos(B + C t)), the series following one another coordinate by coordinate (L, B, R),
// power by power (0 to 5).
//
// Record extension after that of TStaticDataPlanet: 36 int32, the (first term, number of
// terms) pairs for L, B, R in turn, powers 0 to 5; then 270 int32, for each time span (3),
// each accuracy level (5) and each power (6), the stop terms of L, B and R.

#include "bodies/TStaticDataPlanet.h"
#include "bodies/VSOP87PositionMemo.h"

// The VSOP87 index file's record: one 72-byte block per planet number k (1 Mercury to
// 8 Neptune) at byte 72 k, each 18 pairs of big-endian int16 (first term, term count) for
// coordinate 0 powers 0 to 5, coordinate 1, coordinate 2; first terms count 24-byte terms
// from the start of the term data.
struct PlanetIndicies {
  static constexpr int kPlanets = 9;
  unsigned char fBytes[kPlanets * 72] = {};

  SInt16 First(int planet, int coordinate, int power) const { return Field(planet, coordinate, power, 0); }
  SInt16 Count(int planet, int coordinate, int power) const { return Field(planet, coordinate, power, 2); }

 private:
  SInt16 Field(int planet, int coordinate, int power, int at) const {
    const unsigned char* p = fBytes + 72 * planet + 4 * (6 * coordinate + power) + at;
    return SInt16((p[0] << 8) | p[1]);
  }
};

class TStaticVSOP87Planet : public TStaticDataPlanet {
 public:
  static constexpr int kCoordinates = 3;  // L, B, R
  static constexpr int kPowers = 6;
  static constexpr int kSpans = 3;
  static constexpr int kLevels = 5;

  TStaticVSOP87Planet(PlanetID planetID, PlanetID parentID);
  // Throws err_BadPlanetRecord for an index or stop term that lies outside the body's
  // series data.
  TStaticVSOP87Planet(LStream* stream, const LFile* dataFile);

  // The Earth (identifier 4) gets its own per-situation body.
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void DoEndianFlipping(Handle data) override;
  void WritePlanet(LStream* stream, SInt32 first, SInt32 second) override;

  // The five accuracy levels' allowable errors (arcseconds) and the three time spans
  // (years from J2000) of the stop-term tables.
  static void InitializeVSOPUnit();

  void FillAsMercury(long termData, PlanetIndicies* indices);
  void FillAsVenus(long termData, PlanetIndicies* indices);
  void FillAsEarth(long termData, PlanetIndicies* indices);
  void FillAsMars(long termData, PlanetIndicies* indices);
  void FillAsJupiter(long termData, PlanetIndicies* indices);

  // (first term counted from the body's first term, number of terms).
  SInt32 fSeriesIndex[kCoordinates][kPowers][2] = {};
  // Per coordinate: [time span][accuracy level][power] the number of terms to use.
  SInt32 fStopTerms[kCoordinates][kSpans][kLevels][kPowers] = {};

  // The positions the series gave lately, for every situation's body of this description.
  VSOP87PositionMemo fPositionMemo;

  static double gVSOPAllowableError[kLevels];
  static double gVSOPAllowableSinceJ2000[kSpans];

 protected:
  // The series position and length from planet number k of the index record.
  void SetSeriesFromIndices(int planet, long termData, const PlanetIndicies* indices);
};

class TStaticSaturn : public TStaticVSOP87Planet {
 public:
  using TStaticVSOP87Planet::TStaticVSOP87Planet;
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void FillAsSaturn(long termData, PlanetIndicies* indices);
};

class TStaticUranus : public TStaticVSOP87Planet {
 public:
  using TStaticVSOP87Planet::TStaticVSOP87Planet;
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void FillAsUranus(long termData, PlanetIndicies* indices);
};

class TStaticNeptune : public TStaticVSOP87Planet {
 public:
  using TStaticVSOP87Planet::TStaticVSOP87Planet;
  TDynamicPlanet* CreateDynamic(TSituation* situation) override;
  void FillAsNeptune(long termData, PlanetIndicies* indices);
};
