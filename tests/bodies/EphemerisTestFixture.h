#pragma once
// Helpers shared by the ephemeris tests: the full series (tests/support/sky), the reference
// positions of tests/fixtures/bodies/ephemeris_reference.csv, and the frame arithmetic to
// compare with them.

#include <memory>
#include <string>
#include <vector>

#include "TDynamicPlanetTestFixture.h"
#include "bodies/PlanetTypes.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "tests/support/Checks.h"
#include "tests/support/sky/EphemerisSeries.h"
#include "tests/support/sky/SkySituation.h"

using testsupport::AstronomiaDataFolder;
using testsupport::AttachSeriesData;
using testsupport::DirectionFromRaDec;
using testsupport::InArcseconds;
using testsupport::SeparationAngle;
using testsupport::MakeMoonDescription;
using testsupport::MakePlutoDescription;
using testsupport::MakeVSOP87Description;
using testsupport::PlutoDataBlock;
using testsupport::VSOP87TestPlanet;
using testsupport::VSOP87TestSeries;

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

// Median and largest of a list of values (which it sorts).
struct ErrorSummary {
  double fMedian = 0.0;
  double fWorst = 0.0;
};
ErrorSummary Summarise(std::vector<double>& values);

// ---- a situation with real frames, for the bodies' tests

// A fake situation with the frames of its time (ecliptic of date, J2000, equator of date;
// the view's orientation frame is the equator of date) and an observer at the centre of a
// body.
class FramedSituation : public FakeSituation {
 public:
  TPlanetLocalizer* GetPlanetLocalizer() override { return &fLocalizer; }
  TPlanetObserver* GetObserver() override { return &fCentreObserver; }
  // Sets the date (UT) and moves the stamp.
  void SetDate(double julianDate);

  testsupport::TimeFrames fLocalizer{fTime};
  testsupport::BodyCentreObserver fCentreObserver{fTime};
};
