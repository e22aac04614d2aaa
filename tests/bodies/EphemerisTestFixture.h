#pragma once
// Helpers shared by the ephemeris tests: the full VSOP87D series read from the astronomia
// package that the build fetches (<build>/sources/astronomia/package/data), the reference
// positions of tests/fixtures/bodies/ephemeris_reference.csv, and the frame and angle
// arithmetic to compare with them.

#include <memory>
#include <string>
#include <vector>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

// The astronomia data folder of this build tree, or "" when the sources were not fetched
// (cmake --build <dir> --target corvantis_sources).
std::string AstronomiaDataFolder();

// One planet's series as the planet data file holds them: terms of three doubles (here in
// the machine's order), the (first term, count) of each series, the stop-term tables.
struct VSOP87TestSeries {
  std::vector<double> fTerms;
  std::vector<unsigned char> fBigEndianTerms;
  SInt32 fSeriesIndex[3][6][2] = {};
  SInt32 fStopTerms[3][3][5][6] = {};
};

// Planet 0 Mercury ... 7 Neptune; null when the astronomia data are not there. Loaded
// once; also sets the VSOP87 unit's tables.
const VSOP87TestSeries* VSOP87TestPlanet(int planet);

struct ReferencePlace {
  PlanetID fBody;
  double fJulianDateTT;
  double fRightAscension;  // radians, true equator and equinox of date
  double fDeclination;     // radians
  double fDistance;        // AU
};
std::vector<ReferencePlace> LoadEphemerisReference();

// A Galilean moon's offset from Jupiter seen from the Earth, Jupiter radii: x east, y
// south, z towards the observer (tests/fixtures/bodies/galilean_reference.csv).
struct GalileanOffset {
  PlanetID fBody;
  double fJulianDateTT;
  double fX, fY, fZ;
};
std::vector<GalileanOffset> LoadGalileanReference();

// Ecliptic of date to the true equator and equinox of date, T in Julian centuries.
TMatrix EclipticOfDateToTrueEquator(double T);
// The angle between two directions, arcseconds.
double SeparationArcseconds(const TCartesian& a, const TCartesian& b);
TCartesian DirectionFromRaDec(double ra, double dec);

// Median and largest of a list of values (which it sorts).
struct ErrorSummary {
  double fMedian = 0.0;
  double fWorst = 0.0;
};
ErrorSummary Summarise(std::vector<double>& values);

class TStaticChaprontPlanet;
class TStaticDataPlanet;
class TStaticGoffinPlanet;
class TStaticVSOP87Planet;

// Gives a description its series data as though read from the planet data file: the
// big-endian bytes, converted on first use by the description itself.
void AttachSeriesData(TStaticDataPlanet& description, const std::vector<unsigned char>& bigEndianBytes);

// Built-in descriptions (their fill operations) with their series attached: a VSOP87
// planet (0 Mercury ... 7 Neptune; null without the astronomia data), Pluto and the Moon
// with the term counts of the planet data file.
std::unique_ptr<TStaticVSOP87Planet> MakeVSOP87Description(int planet);
std::unique_ptr<TStaticGoffinPlanet> MakePlutoDescription();
std::unique_ptr<TStaticChaprontPlanet> MakeMoonDescription();

// Pluto's data block in the machine's order (for the free functions).
std::vector<unsigned char> PlutoDataBlock();

// ---- a situation with real frames, for the bodies' tests

class TDynamicPlanet;

// The coordinate frames of a situation from its time: ecliptic of date (3), J2000 (4) and
// equator of date (5); the view's orientation frame is the equator of date.
class TimeLocalizer : public TPlanetLocalizer {
 public:
  explicit TimeLocalizer(TTime& time) : fTime(time) {}
  void CoordSystem2OrientationFloat(CoordinateSystemEnum system, TCartesian const& in, TCartesian& out) override;
  void CoordSystem2CoordSystemFloat(CoordinateSystemEnum from, CoordinateSystemEnum to, TCartesian const& in,
                                    TCartesian& out) override;

 private:
  TTime& fTime;
};

// An observer at the centre of a body (or at an offset from it, AU, equator of date).
class BodyCentreObserver : public FakeObserver {
 public:
  void GetLocationXYZ(CoordinateSystemEnum system, TCartesian& out) override;
  TDynamicPlanet* fBody = nullptr;
  TTime* fTime = nullptr;
  TCartesian fOffset;
};

// A situation with those frames and that observer.
class FramedSituation : public FakeSituation {
 public:
  FramedSituation() : fLocalizer(fTime) { fCentreObserver.fTime = &fTime; }
  TPlanetLocalizer* GetPlanetLocalizer() override { return &fLocalizer; }
  TPlanetObserver* GetObserver() override { return &fCentreObserver; }
  // Sets the date (UT) and moves the stamp.
  void SetDate(double julianDate);

  TimeLocalizer fLocalizer;
  BodyCentreObserver fCentreObserver;
};
