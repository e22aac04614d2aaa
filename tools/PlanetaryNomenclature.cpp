/*
 * Loads a gzip-compressed, tab-separated list of surface features, grouped by body, and brings the
 * longitudes to degrees east. Lines are parsed first, and those that cannot be used are counted
 * rather than stopping the run. Then the bodies that appear in a table of published positions are
 * tested against it, to find out whether their longitudes run east or west. Bodies found to run
 * west are turned at the end, after all tests have read the values as the file gave them.
 */
#include "tools/PlanetaryNomenclature.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "tools/MacRomanText.h"

namespace {

// Published positions of well-known features (planetocentric latitude, longitude east;
// west longitudes converted as 360 - W), to tell the source's longitude convention per
// body. Values as given by the IAU/USGS Gazetteer of Planetary Nomenclature and the
// features' Wikipedia articles.
struct ReferenceFeature {
  const char* body;
  const char* name;
  double latitude, longitude;
};
// When a body listed here occurs in the file, its features must occur too, spelled exactly like
// this, or reading throws.
constexpr ReferenceFeature kReferenceFeatures[] = {
    {"Moon", "Tycho", -43.31, 348.64},           // 43.31 S 11.36 W
    {"Moon", "Copernicus", 9.62, 339.92},        // 9.62 N 20.08 W
    {"Mars", "Olympus Mons", 18.65, 226.2},
    {"Mars", "Gusev", -14.5, 175.4},
    {"Venus", "Maxwell Montes", 65.2, 3.3},
    {"Io", "Loki Patera", 13.0, 51.2},           // 308.8 W
    {"Io", "Pele", -18.7, 104.7},                // 255.3 W
    {"Europa", "Pwyll", -25.2, 88.6},            // 271.4 W
    {"Ganymede", "Osiris", -38.1, 193.9},        // 166.1 W
    {"Callisto", "Valhalla", 14.7, 304.0},       // 56 W
    {"Mimas", "Herschel", -1.4, 248.2},          // 111.8 W
    {"Tethys", "Odysseus", 32.8, 231.1},         // 128.9 W
    {"Rhea", "Tirawa", 34.2, 208.3},             // 151.7 W
    {"Titan", "Kraken Mare", 68.0, 50.0},        // 310 W
    {"Phobos", "Stickney", 1.0, 311.0},          // 49 W
    {"Ceres", "Occator", 19.82, 239.33},
};
// Must stay well below the distance between a feature and its east-west mirror image. Maxwell
// Montes is the tight case: 3.3 and 356.7 degrees at latitude 65.2 are only about 2.8 degrees of
// arc apart.
constexpr double kReferenceTolerance = 1.5;  // degrees of arc

// Comparing positions as vectors makes the wrap at 360 harmless: longitudes 359.9 and 0.1 come out
// close together.
TCartesian UnitVector(double latitudeDegrees, double longitudeDegrees) {
  return TCartesian(TPolar(longitudeDegrees * kRadiansPerDegree, latitudeDegrees * kRadiansPerDegree, 1.0));
}

double AngleDegrees(const TCartesian& a, const TCartesian& b) {
  return TCartesian::AngleBetweenPoints2(a, b) * kDegreesPerRadian;
}

// "_("Tycho","crater")" -> Tycho, crater.
bool ParseTranslatableName(const std::string& field, std::string& name, std::string& kind) {
  const std::string open = "_(\"", middle = "\",\"", close = "\")";
  if (field.rfind(open, 0) != 0) return false;
  const std::size_t m = field.find(middle, open.size());
  // The length test keeps the separator and the ending from sharing characters. In the example
  // above, the separator is at 8 and the kind starts at 11, with 19 - 2 - 8 - 3 = 6 letters.
  if (m == std::string::npos || field.size() < m + middle.size() + close.size() ||
      field.compare(field.size() - close.size(), close.size(), close) != 0)
    return false;
  name = field.substr(open.size(), m - open.size());
  kind = field.substr(m + middle.size(), field.size() - close.size() - m - middle.size());
  return !name.empty();
}

}  // namespace

bool IsSafeBodyName(const std::string& name) {
  // The empty name needs its own test, because all_of is true of an empty range.
  if (name.empty() || name.size() > 40) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-';
  });
}

Nomenclature ReadNomenclature(const std::filesystem::path& file) {
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open " + file.string());
  Nomenclature out;
  char buffer[8192];
  while (gzgets(in, buffer, sizeof buffer) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields between two tabs are kept, so that the later columns hold their index.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    std::string name, kind;
    NomenclatureFeature feature;
    char* end = nullptr;
    // The order matters: the field count guards the indexing, and the name must be split before
    // its two parts are converted.
    if (fields.size() < 6 || !IsSafeBodyName(fields[0]) || !ParseTranslatableName(fields[2], name, kind) ||
        !ToMacRoman(name, feature.name, false) || !ToMacRoman(kind, feature.kind, false)) {
      ++out.unusable;
      continue;
    }
    feature.latitude = std::strtod(fields[4].c_str(), &end);
    // Noted now because the next strtod overwrites end. Text left over behind a number, as in
    // "12.5x", makes the line unusable.
    const bool latitudeOk = *end == 0;
    feature.longitude = std::strtod(fields[5].c_str(), &end);
    if (!latitudeOk || *end != 0 || !std::isfinite(feature.latitude) || !std::isfinite(feature.longitude) ||
        std::fabs(feature.latitude) > 90.0) {
      ++out.unusable;
      continue;
    }
    if (fields.size() > 6) {
      const double size = std::strtod(fields[6].c_str(), &end);
      // The size is optional: a bad or non-positive one leaves the diameter at its default and the
      // feature is kept.
      if (*end == 0 && std::isfinite(size) && size > 0.0) feature.diameterKm = size;
    }
    if (!feature.kind.empty() && feature.kind[0] >= 'a' && feature.kind[0] <= 'z') feature.kind[0] -= 'a' - 'A';
    // Has to come before the next line, which creates the body's entry; order thus lists the
    // bodies as they first appear.
    if (out.bodies.find(fields[0]) == out.bodies.end()) out.order.push_back(fields[0]);
    out.bodies[fields[0]].push_back(feature);
  }
  gzclose(in);

  // The longitude convention of each body with reference features: east, or west (then
  // turned to east). A body whose features fit neither stops the build.
  for (const auto& [bodyName, features] : out.bodies) {
    int east = 0, west = 0, checked = 0;
    for (const ReferenceFeature& ref : kReferenceFeatures) {
      if (bodyName != ref.body) continue;
      const auto found = std::find_if(features.begin(), features.end(),
                                      [&](const NomenclatureFeature& f) { return f.name == ref.name; });
      if (found == features.end()) throw std::runtime_error(bodyName + ": reference feature " + ref.name + " is missing");
      ++checked;
      const TCartesian published = UnitVector(ref.latitude, ref.longitude);
      if (AngleDegrees(UnitVector(found->latitude, found->longitude), published) < kReferenceTolerance) ++east;
      // The same longitude read as degrees west: Tycho given as 11.36 becomes 348.64 and meets the
      // published place.
      if (AngleDegrees(UnitVector(found->latitude, 360.0 - found->longitude), published) < kReferenceTolerance) ++west;
    }
    // Without a reference feature the longitudes stay as they were read.
    if (checked == 0) continue;
    // All of a body's references must agree. If both readings fit every one of them, east is kept.
    if (west == checked && east != checked)
      out.westward.insert(bodyName);
    else if (east != checked)
      throw std::runtime_error(bodyName + ": the reference features fit neither east nor west longitudes");
  }
  for (const std::string& bodyName : out.westward)
    for (NomenclatureFeature& feature : out.bodies[bodyName]) feature.longitude = 360.0 - feature.longitude;
  return out;
}
