// Builds the surface-features folder of the data folder (string list 5001, item 32):
//
//   build_surface_features <nomenclature.dat> <ssystem_major.ini> <output folder>
//
// For every body of Stellarium's nomenclature whose radius Stellarium's solar-system file
// gives, one folder; in it one folder per feature type holding a shapefile of the type's
// name with the table fields UNITNAME, LAT, LONG (the centre as text, "43.31S", "11.36W")
// and DIAM(KM). The source gives each feature's centre and size, not its shape: a feature
// is outlined as the circle of its size around its centre on the body's sphere. Landing
// sites are points. Features without a size are left out (they stay in the body's city
// list). Vertices are longitude east (unwrapped around the centre's) and latitude, degrees.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bodies/TSurfaceFeatureOutlines.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "platform/ShapeFile.h"
#include "platform/TextUtils.h"
#include "tools/PlanetaryNomenclature.h"

namespace fs = std::filesystem;

namespace {

const char* const kPointKind = "Landing site name";

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "build_surface_features: %s\n", message.c_str());
  std::exit(1);
}

std::string Trimmed(std::string s) {
  const std::size_t hash = s.find('#');
  if (hash != std::string::npos) s.erase(hash);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

// The mean radius (km) of each body of the solar-system file, by its English name.
std::map<std::string, double> ReadRadii(const fs::path& ini) {
  std::ifstream in(ini);
  if (!in) Fail("cannot read " + ini.string());
  std::map<std::string, double> radii;
  std::string line, name;
  double radius = 0.0;
  auto finish = [&] {
    if (!name.empty() && radius > 0.0) radii[name] = radius;
    name.clear();
    radius = 0.0;
  };
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (!line.empty() && line.front() == '[') {
      finish();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, equals)), value = Trimmed(line.substr(equals + 1));
    if (key == "name") name = value;
    if (key == "radius") {
      char* end = nullptr;
      const double r = std::strtod(value.c_str(), &end);
      if (end != value.c_str() && std::isfinite(r)) radius = r;
    }
  }
  finish();
  return radii;
}

// "43.31S", "11.36W": the table's texts of a centre (longitude east, any range).
std::string LatitudeText(double latitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f%c", std::fabs(latitude), latitude < 0.0 ? 'S' : 'N');
  return text;
}

std::string LongitudeText(double longitudeEast) {
  double l = std::fmod(longitudeEast, 360.0);
  if (l > 180.0) l -= 360.0;
  if (l <= -180.0) l += 360.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.4f%c", std::fabs(l), l < 0.0 ? 'W' : 'E');
  return text;
}

shapefile::ShapeWriter::Field Text(const char* name, int width) { return {name, false, width, 0}; }

// The circle of angular radius rho (radians) around a centre (degrees): a closed ring from
// north through east (clockwise, as outer rings go), longitudes unwrapped around the
// centre's.

std::vector<std::pair<double, double>> Circle(double latitude, double longitude, double rho) {
  const double phi = latitude * kRadiansPerDegree;
  double centre = std::fmod(longitude, 360.0);
  if (centre > 180.0) centre -= 360.0;
  // Four vertices per degree of the circle's angular diameter, 16 to 120.
  const int n = std::clamp(int(std::ceil(4.0 * 2.0 * rho / kRadiansPerDegree)), 16, 120);
  std::vector<std::pair<double, double>> ring;
  for (int i = 0; i <= n; ++i) {
    const double bearing = 2.0 * kPi * (i % n) / n;
    const double lat = std::asin(std::clamp(
        std::sin(phi) * std::cos(rho) + std::cos(phi) * std::sin(rho) * std::cos(bearing), -1.0, 1.0));
    const double dl = std::atan2(std::sin(bearing) * std::sin(rho) * std::cos(phi),
                                 std::cos(rho) - std::sin(phi) * std::sin(lat));
    ring.emplace_back(centre + dl / kRadiansPerDegree, lat / kRadiansPerDegree);
  }
  return ring;
}

// Feature names are read back from documents as comma-separated fields.
std::string WithoutCommas(std::string name) {
  std::replace(name.begin(), name.end(), ',', ';');
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_surface_features <nomenclature.dat> <ssystem_major.ini> <output folder>\n");
    return 2;
  }
  const fs::path output = argv[3];
  const LStr255 folderName(TSurfaceFeatureOutlines::kFolderStrings, TSurfaceFeatureOutlines::kFolderItem);
  const std::string expected = MacRomanToUTF8(folderName.ConstTextPtr(), folderName.Length());
  if (output.filename() != expected) Fail("the features go into the folder " + expected + ", not " + output.string());

  Nomenclature nomenclature;
  try {
    nomenclature = ReadNomenclature(argv[1]);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
  const std::map<std::string, double> radii = ReadRadii(argv[2]);

  const fs::path partial = output.string() + ".part";
  fs::remove_all(partial);
  long bodies = 0, outlined = 0, points = 0, sizeless = 0, noRadius = 0;
  for (const std::string& body : nomenclature.order) {
    const auto radius = radii.find(body);
    if (radius == radii.end()) {
      noRadius += long(nomenclature.bodies[body].size());
      continue;
    }
    std::map<std::string, std::vector<const NomenclatureFeature*>> kinds;
    for (const NomenclatureFeature& feature : nomenclature.bodies[body]) kinds[feature.kind].push_back(&feature);
    bool any = false;
    for (const auto& [kind, features] : kinds) {
      const bool point = kind == kPointKind;
      const std::string kindName = MacRomanToUTF8(kind);
      if (!IsSafeBodyName(kindName)) continue;  // becomes a folder name
      const fs::path folder = partial / body / kindName;
      fs::create_directories(folder);
      shapefile::ShapeWriter writer;
      if (!writer.Create((folder / kindName).string(), point ? shapefile::kPoint : shapefile::kPolygon,
                         {Text("UNITNAME", 80), Text("LAT", 16), Text("LONG", 16), {"DIAM(KM)", true, 12, 3}}))
        Fail("cannot create the shapefile of " + body + " " + kindName);
      long written = 0;
      for (const NomenclatureFeature* feature : features) {
        std::vector<std::vector<std::pair<double, double>>> parts;
        if (point) {
          double longitude = std::fmod(feature->longitude, 360.0);
          if (longitude > 180.0) longitude -= 360.0;
          parts.push_back({{longitude, feature->latitude}});
        } else {
          if (!(feature->diameterKm > 0.0)) {
            ++sizeless;
            continue;
          }
          const double rho = std::min(feature->diameterKm / 2.0 / radius->second, 0.5 * kPi);
          parts.push_back(Circle(feature->latitude, feature->longitude, rho));
        }
        char diameter[32];
        std::snprintf(diameter, sizeof diameter, "%.3f", feature->diameterKm);
        if (!writer.Append(parts, {WithoutCommas(feature->name), LatitudeText(feature->latitude),
                                   LongitudeText(feature->longitude), diameter}))
          Fail("cannot write the shapefile of " + body + " " + kindName);
        ++written;
        ++(point ? points : outlined);
      }
      if (!writer.Close()) Fail("cannot finish the shapefile of " + body + " " + kindName);
      if (written == 0) fs::remove_all(folder);
      any = any || written > 0;
    }
    if (any)
      ++bodies;
    else
      fs::remove_all(partial / body);
  }
  fs::remove_all(output);
  fs::rename(partial, output);
  std::printf("Surface features: %ld bodies, %ld outlined, %ld points; left out %ld without a size and %ld of bodies "
              "without a radius\n",
              bodies, outlined, points, sizeless, noRadius);
  return 0;
}
