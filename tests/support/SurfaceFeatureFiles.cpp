#include "tests/support/SurfaceFeatureFiles.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/ShapeFile.h"

namespace testsupport {

std::string WriteFeatureType(const std::filesystem::path& featuresFolder, const std::string& body,
                             const std::string& type, int shapeType, const std::vector<FeatureRecord>& records,
                             FeatureFields fields) {
  const std::filesystem::path folder = featuresFolder / body / type;
  std::filesystem::create_directories(folder);
  const std::string path = (folder / type).string();
  std::vector<shapefile::ShapeWriter::Field> columns;
  if (fields.name) columns.push_back({"UNITNAME", false, 60, 0});
  if (fields.place) {
    columns.push_back({"LAT", false, 20, 0});
    columns.push_back({"LONG", false, 20, 0});
    columns.push_back({"DIAM(KM)", true, 12, 3});
  }
  shapefile::ShapeWriter writer;
  if (!writer.Create(path, shapeType, columns)) throw std::runtime_error("cannot create " + path);
  for (const FeatureRecord& record : records) {
    std::vector<std::string> values;
    if (fields.name) values.push_back(record.name);
    if (fields.place) {
      char diameter[32];
      std::snprintf(diameter, sizeof diameter, "%.3f", record.diameterKm);
      values.insert(values.end(), {record.latitude, record.longitude, diameter});
    }
    if (!writer.Append(record.parts, values)) throw std::runtime_error("cannot write " + path);
  }
  if (!writer.Close()) throw std::runtime_error("cannot finish " + path);
  return path;
}

ShapePart CircleOutline(double latitude, double longitude, double radiusDegrees, int n) {
  constexpr double k = M_PI / 180.0;
  const double phi = latitude * k, lambda = longitude * k, rho = radiusDegrees * k;
  ShapePart ring;
  for (int i = 0; i <= n; ++i) {
    const double bearing = 2.0 * M_PI * (i % n) / n;  // from north through east: clockwise, as outer rings go
    const double lat = std::asin(std::sin(phi) * std::cos(rho) + std::cos(phi) * std::sin(rho) * std::cos(bearing));
    const double lon = lambda + std::atan2(std::sin(bearing) * std::sin(rho) * std::cos(phi),
                                           std::cos(rho) - std::sin(phi) * std::sin(lat));
    ring.emplace_back(lon / k, lat / k);
  }
  return ring;
}

}  // namespace testsupport
