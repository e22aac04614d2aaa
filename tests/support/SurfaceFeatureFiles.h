#pragma once
// Surface-feature shapefiles for tests: one feature type of one body written as the data
// folder holds them (<folder>/<body>/<type>/<type>.shp, .shx, .dbf), each record with the
// table fields asked for.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ShapePart = std::vector<std::pair<double, double>>;  // longitude east, latitude (degrees)

struct FeatureRecord {
  std::string name;
  std::string latitude, longitude;  // the table's texts
  double diameterKm = 0.0;
  std::vector<ShapePart> parts;
};

struct FeatureFields {
  bool name = true;   // "UNITNAME"
  bool place = true;  // "LAT", "LONG" and "DIAM(KM)"
};

// Writes the type's shapefile into the body's folder inside `featuresFolder`; its path
// without extension.
std::string WriteFeatureType(const std::filesystem::path& featuresFolder, const std::string& body,
                             const std::string& type, int shapeType, const std::vector<FeatureRecord>& records,
                             FeatureFields fields = {});

// A closed ring of n points (the first repeated at the end) at an angular radius (degrees)
// around a centre: the outline of a round feature.
ShapePart CircleOutline(double latitude, double longitude, double radiusDegrees, int n);

}  // namespace testsupport
