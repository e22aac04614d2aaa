// The live columns of the find results against PyEphem for the window's observer
// (tests/fixtures/find/make_live_columns_fixture.py: Greenwich, 2025-01-01 0h UT, standard
// atmosphere): altitude and azimuth after refraction, right ascension and declination of
// date, and the rise, transit and set of the culmination the altitude climbs to.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItem.h"
#include "tests/find/FindSkyFixture.h"
#include "tests/support/BuildFolders.h"

namespace findtest {
namespace {

struct Reference {
  std::string name;
  double altitude, azimuth, ra, dec;  // degrees
  bool sets;
  double rise, transit, set;  // Julian dates (UT)
};

std::vector<Reference> LoadReferences() {
  std::vector<Reference> out;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/find/live_columns_reference.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');) f.push_back(field);
    if (f.size() < 8) continue;
    Reference r{f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), f[5] != "-", 0, 0, 0};
    if (r.sets) r.rise = std::stod(f[5]), r.transit = std::stod(f[6]), r.set = std::stod(f[7]);
    out.push_back(r);
  }
  return out;
}

// The difference of two angles in degrees, wrapped into [-180, 180).
double AngleDifference(double a, double b) { return std::remainder(a - b, 360.0); }

using LiveColumns = FindSky;

TEST_F(LiveColumns, AgreeWithPyEphemForTheWindowsObserver) {
  const std::vector<Reference> references = LoadReferences();
  ASSERT_EQ(references.size(), 7u);
  for (const Reference& r : references) {
    Search(r.name, kSearchEquals);
    std::vector<TSelectionItem*> rows = TopRows();
    ASSERT_FALSE(rows.empty()) << r.name;
    TSelectionItem* row = rows[0];
    row->ComputeAltAz();
    const TPolar& place = row->GetCachedAltAz();
    // Refraction models differ by some arcseconds this high; stars' annual aberration is 20".
    EXPECT_NEAR(place.theta * kDegreesPerRadian, r.altitude, 0.05) << r.name;
    EXPECT_NEAR(AngleDifference((2 * M_PI - place.phi) * kDegreesPerRadian, r.azimuth), 0.0,
                0.05 / std::cos(r.altitude / kDegreesPerRadian))
        << r.name;
    TPolar ofDate;
    ASSERT_TRUE(row->GetSelection()->GetPlaceIn(fSituation, kJNowCoordinates, ofDate)) << r.name;
    // Near the pole a small distance spans a wide right ascension.
    EXPECT_NEAR(AngleDifference(ofDate.phi * kDegreesPerRadian, r.ra), 0.0, 0.02 / std::cos(r.dec / kDegreesPerRadian))
        << r.name;
    EXPECT_NEAR(ofDate.theta * kDegreesPerRadian, r.dec, 0.02) << r.name;

    row->ComputeRiseSetTransit();
    if (!r.sets) {
      EXPECT_EQ(row->GetCachedRise(), 0.0) << r.name << " never sets";
      continue;
    }
    constexpr double kTwoMinutes = 2.0 / 1440.0;
    EXPECT_NEAR(row->GetCachedRise(), r.rise, kTwoMinutes) << r.name;
    EXPECT_NEAR(row->GetCachedTransit(), r.transit, kTwoMinutes) << r.name;
    EXPECT_NEAR(row->GetCachedSet(), r.set, kTwoMinutes) << r.name;
  }
}

}  // namespace
}  // namespace findtest
