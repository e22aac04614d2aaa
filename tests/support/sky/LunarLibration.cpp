/*
 * Supplies the two sides of a libration check in degrees: the rows of a reference table, and the
 * place on a body under a viewer.
 */
#include "tests/support/BuildFolders.h"
#include "tests/support/sky/LunarLibration.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"

namespace testsupport {

std::vector<LunarLibration> LoadLunarLibrationReference() {
  std::vector<LunarLibration> rows;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/bodies/lunar_libration.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    LunarLibration r;
    char comma;
    std::istringstream fields(line);
    fields >> r.fJulianDateUT >> comma >> r.fZenithLatitude >> comma >> r.fZenithLongitude >> comma >> r.fLatitude >>
        comma >> r.fLongitude;
    // Extraction fails as a whole if one of the five numbers is missing, so a header or short line
    // is skipped.
    if (fields) rows.push_back(r);
  }
  return rows;
}

SubPoint SubViewerPoint(const TMatrix& toBody, const TCartesian& bodyToViewer) {
  TCartesian p = toBody * bodyToViewer;
  // asin needs a unit vector. A viewer along the body's +y axis gives latitude 0, longitude 90.
  p.Normalize();
  return {std::asin(p.z) * kDegreesPerRadian, std::atan2(p.y, p.x) * kDegreesPerRadian};
}

}  // namespace testsupport
