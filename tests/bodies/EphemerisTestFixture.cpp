/*
 * Loads the reference rows for the ephemeris tests, builds the rotation that brings computed
 * places into their frame, condenses the errors and sets the date of a test situation. Both
 * loaders return an empty list when their file cannot be opened, so a test that needs rows must
 * check the size.
 */
#include "EphemerisTestFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "bodies/TDynamicPlanet.h"
#include "tests/support/BuildFolders.h"
#include "time/PrecessionNutation.h"
#include "time/TTime.h"

std::vector<ReferencePlace> LoadEphemerisReference() {
  std::vector<ReferencePlace> rows;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/bodies/ephemeris_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    ReferencePlace r{};
    char comma;
    std::istringstream fields(line);
    fields >> r.fBody >> comma >> r.fJulianDateTT >> comma >> r.fRightAscension >> comma >> r.fDeclination >> comma >>
        r.fDistance;
    // A missing or non-numeric field fails the stream, and the whole row is dropped.
    if (fields) rows.push_back(r);
  }
  return rows;
}

std::vector<GalileanOffset> LoadGalileanReference() {
  std::vector<GalileanOffset> rows;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/bodies/galilean_reference.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    GalileanOffset g{};
    char comma;
    std::istringstream fields(line);
    fields >> g.fBody >> comma >> g.fJulianDateTT >> comma >> g.fX >> comma >> g.fY >> comma >> g.fZ;
    if (fields) rows.push_back(g);
  }
  return rows;
}

TMatrix EclipticOfDateToTrueEquator(double T) {
  double dpsi = 0.0, deps = 0.0;
  Nutation1980(T, dpsi, deps);
  TMatrix nutation, ecliptic;
  NutationMatrices(MeanObliquity(T), dpsi, deps, nutation, ecliptic);
  return ecliptic;
}

ErrorSummary Summarise(std::vector<double>& values) {
  ErrorSummary s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // An even count averages the middle pair: 1, 2, 4, 9 gives 3.
  s.fMedian = n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
  s.fWorst = values.back();
  return s;
}

void FramedSituation::SetDate(double julianDate) {
  fTime.SetJulianDirect(julianDate, false);
  // Changing fTime alone leaves the stamp as it was, so it is moved here.
  IncrementComputationStamp();
}
