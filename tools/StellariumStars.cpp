/*
 * Decodes binary zone files into star records and reads the text lists that go with them. For a
 * zone file, the header fixes the record layout and grid level, MakeZones rebuilds the triangles
 * of that level, and each record's integer offsets are then turned into a sky position by Place
 * within the zone whose turn it is. A record does not name its zone: that follows from the zone
 * counts and the order in which Subdivide emits triangles, so neither order can change alone.
 * Inside checks the outcome star by star. The text readers share ReadLines and fill maps or lists
 * of their own.
 */
#include "tools/StellariumStars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

constexpr std::uint32_t kMagic = 0x835f040a;
constexpr double kDegrees = 180.0 / 3.14159265358979323846;
// One arcsecond is 10000 tenths of a milliarcsecond, hence the last divisor.
constexpr double kRadiansPerTenthMas = 3.14159265358979323846 / 180.0 / 3600.0 / 10000.0;

struct Vec {
  double x, y, z;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The vector must not be zero, as its length is a divisor.
Vec Unit(Vec a) { return (1.0 / std::sqrt(Dot(a, a))) * a; }

// The icosahedron of the grid and the order of its faces, which numbers the zones: face f at
// level L holds zones f 4^L to (f + 1) 4^L - 1.
const double kG = 0.5 * (1.0 + std::sqrt(5.0));
// Chosen so that kA² + kB² = 1 (about 0.8507 and 0.5257), which puts the twelve corners on the
// unit sphere.
const double kB = 1.0 / std::sqrt(1.0 + kG * kG);
const double kA = kB * kG;
const Vec kCorners[12] = {{kA, -kB, 0}, {kA, kB, 0},   {-kA, kB, 0},  {-kA, -kB, 0}, {0, kA, -kB},  {0, kA, kB},
                          {0, -kA, kB}, {0, -kA, -kB}, {-kB, 0, kA},  {kB, 0, kA},   {kB, 0, -kA},  {-kB, 0, -kA}};
// The corners of each face run counterclockwise seen from outside. Inside relies on that sense,
// and Subdivide hands it on to the children.
constexpr int kFaces[20][3] = {{1, 0, 10}, {0, 1, 9},  {0, 9, 6},  {9, 8, 6},  {0, 7, 10}, {6, 7, 0},  {7, 6, 3},
                               {6, 8, 3},  {11, 10, 7}, {7, 3, 11}, {3, 2, 11}, {2, 3, 8},  {10, 11, 4}, {2, 4, 11},
                               {5, 4, 2},  {2, 8, 5},  {4, 1, 10}, {4, 5, 1},  {5, 9, 1},  {8, 9, 5}};

// A triangle on the unit sphere with a frame at its centre: axis0 points east, axis1 north, both
// of unit length and perpendicular to the centre, so they span the tangent plane.
struct Zone {
  Vec corner[3];
  Vec centre, axis0, axis1;
};

// Subdivides a face: child 0 keeps corner 0, 1 corner 1, 2 corner 2, 3 is the middle.
void Subdivide(int level, int depth, Vec c0, Vec c1, Vec c2, std::vector<Zone>& zones) {
  if (depth == level) {
    Zone z;
    z.corner[0] = c0;
    z.corner[1] = c1;
    z.corner[2] = c2;
    z.centre = Unit(c0 + c1 + c2);
    // The poles are midpoints of edges of the icosahedron, and corners from level 1 on, so no zone
    // centre falls on one and this product never vanishes.
    z.axis0 = Unit(Cross({0, 0, 1}, z.centre));
    z.axis1 = Cross(z.centre, z.axis0);
    zones.push_back(z);
    return;
  }
  // Each midpoint is numbered after the corner opposite it and pushed out to the sphere, so the
  // finer triangles have unit corners too.
  const Vec e0 = Unit(c1 + c2), e1 = Unit(c2 + c0), e2 = Unit(c0 + c1);
  // The order of these four calls is the numbering: child k of zone n becomes zone 4n + k one
  // level down. Swapping two of them would place stars in the wrong triangles.
  Subdivide(level, depth + 1, c0, e2, e1, zones);
  Subdivide(level, depth + 1, e2, c1, e0, zones);
  Subdivide(level, depth + 1, e1, e0, c2, zones);
  Subdivide(level, depth + 1, e0, e1, e2, zones);
}

// The zones of a level and the scale of the integer offsets: the largest tangent-plane
// coordinate of any zone corner, divided by the largest offset a record can hold.
std::vector<Zone> MakeZones(int level, double& scale) {
  std::vector<Zone> zones;
  for (auto const& face : kFaces) Subdivide(level, 0, kCorners[face[0]], kCorners[face[1]], kCorners[face[2]], zones);
  // One scale serves the whole level, so the maximum is taken over all corners of all zones.
  scale = 0.0;
  for (Zone const& z : zones) {
    for (Vec c : z.corner) {
      const double mu0 = Dot(c - z.centre, z.axis0), mu1 = Dot(c - z.centre, z.axis1);
      // A corner lies on the sphere, so its component along the centre is the square root here;
      // dividing by it projects the corner onto the tangent plane. An offset of 0.6 has component
      // 0.8 and projects to 0.6 × 1.25 = 0.75.
      const double f = 1.0 / std::sqrt(1.0 - mu0 * mu0 - mu1 * mu1);
      scale = std::max({scale, std::fabs(mu0) * f, std::fabs(mu1) * f});
    }
  }
  return zones;
}

// Each edge and the sphere's centre span a plane, and a direction inside the triangle is on the
// inner side of all three. The slightly negative tolerance lets rounding pass for stars on an
// edge, which two zones share.
bool Inside(Zone const& z, Vec u) {
  constexpr double kTolerance = -1e-9;
  return Dot(Cross(z.corner[0], z.corner[1]), u) >= kTolerance && Dot(Cross(z.corner[1], z.corner[2]), u) >= kTolerance &&
         Dot(Cross(z.corner[2], z.corner[0]), u) >= kTolerance;
}

std::uint32_t U32(unsigned char const* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// A record of up to 16 bytes as one little-endian bit field.
unsigned __int128 BitField(unsigned char const* p, long length) {
  // Starts at the last byte so that p[0] ends in the lowest bits. A 10-byte record has 80 bits,
  // too many for a 64-bit integer.
  unsigned __int128 value = 0;
  for (long i = length - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// `bits` bits from bit `from` of the field, sign-extended when asked.
long Bits(unsigned __int128 value, int from, int bits, bool isSigned) {
  const std::uint64_t raw = static_cast<std::uint64_t>(value >> from) & ((std::uint64_t(1) << bits) - 1);
  if (!isSigned) return static_cast<long>(raw);
  // Flipping the sign bit and subtracting its weight extends the sign. For 14 bits all set, 16383
  // becomes 8191, and 8191 - 8192 = -1.
  const std::uint64_t sign = std::uint64_t(1) << (bits - 1);
  return static_cast<long>(static_cast<std::int64_t>(raw ^ sign) - static_cast<std::int64_t>(sign));
}

// Position and proper motion from the offsets (x0, x1) and their rates (dx0, dx1, in 0.1
// mas a year along the zone's axes): the offsets place a point of the zone's tangent plane.
void Place(Zone const& z, double scale, double x0, double x1, double dx0, double dx1, StellariumStar& star) {
  const Vec p = z.centre + (scale * x0) * z.axis0 + (scale * x1) * z.axis1;
  // At least 1, because the offsets are perpendicular to the unit centre, so the divisions by it
  // hold.
  const double length = std::sqrt(Dot(p, p));
  const Vec u = (1.0 / length) * p;
  star.ra = std::atan2(u.y, u.x) * kDegrees;
  if (star.ra < 0.0) star.ra += 360.0;
  // Rounding can carry u.z just past 1, where asin would give NaN.
  star.dec = std::asin(std::clamp(u.z, -1.0, 1.0)) * kDegrees;
  // The rate of the tangent-plane point, turned into the rate of the direction.
  const Vec dp = (kRadiansPerTenthMas * dx0) * z.axis0 + (kRadiansPerTenthMas * dx1) * z.axis1;
  // The derivative of p / |p|: the part of the rate along the line of sight changes only the
  // length and is taken out, and the rest shrinks with the distance of the plane point.
  const Vec w = (1.0 / length) * (dp - Dot(u, dp) * u);
  const double r = std::hypot(u.x, u.y);
  // At a pole east and north are undefined. The fallback takes the directions of right ascension
  // 0, which is what atan2(0, 0) gives above.
  const Vec east = r > 0 ? Vec{-u.y / r, u.x / r, 0} : Vec{0, 1, 0};
  const Vec north = r > 0 ? Vec{-u.x * u.z / r, -u.y * u.z / r, r} : Vec{-u.z, 0, 0};
  constexpr double kMasPerRadian = 180.0 / 3.14159265358979323846 * 3600.0 * 1000.0;
  // East is a unit vector, so this component already includes the factor cos delta.
  star.pmRA = Dot(w, east) * kMasPerRadian;
  star.pmDec = Dot(w, north) * kMasPerRadian;
}

// The file's lines without their ends; empty lines and "#" comments left out unless every
// line counts (a list whose line numbers are its keys).
bool ReadLines(std::string const& path, std::vector<std::string>& lines, std::string& error,
               bool everyLine = false) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    // Done before the test for empty lines, so that a line holding only a carriage return counts
    // as empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (everyLine || (!line.empty() && line[0] != '#')) lines.push_back(line);
  }
  return true;
}

std::vector<std::string> Tabs(std::string const& line) {
  // Starts with one field and adds one for each tab, so empty columns keep their place: two tabs
  // in a row leave an empty field between them.
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t') fields.emplace_back(); else fields.back().push_back(c);
  }
  return fields;
}

}  // namespace

// Every check on header and length comes before the first star is appended, so a false return
// leaves `stars` as it was, though `info` may be partly filled. The count outsideZone is only
// added to, so a caller wanting one file's figure passes a fresh `info`.
bool ReadStellariumZoneFile(std::string const& path, std::vector<StellariumStar>& stars, StellariumZoneFile& info,
                            std::string& error) {
  // Opened at its end, so that tellg gives the size of the buffer.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot read " + path;
    return false;
  }
  if (bytes.size() < 32 || U32(bytes.data()) != kMagic) {
    error = path + ": not a little-endian zone file";
    return false;
  }
  info.type = static_cast<int>(U32(bytes.data() + 4));
  info.level = static_cast<int>(U32(bytes.data() + 16));
  // Read as signed, since the brightest magnitude can be negative: -1500 stands for -1.5.
  const double magnitudeMin = static_cast<std::int32_t>(U32(bytes.data() + 20));
  const double magnitudeRange = U32(bytes.data() + 24);
  const double magnitudeSteps = U32(bytes.data() + 28);
  static constexpr long kRecordLength[] = {28, 10, 6};
  // The largest positive values of signed 32, 20 and 18-bit offsets, in the order of the record
  // types.
  static constexpr double kLargestOffset[] = {2147483647.0, (1 << 19) - 1.0, (1 << 17) - 1.0};
  // Must precede the table lookups by type, the shift by level and the division by the steps. A
  // header value too large for int turns negative and is refused here too.
  if (info.type < 0 || info.type > 2 || info.level < 0 || info.level > 7 || magnitudeSteps <= 0) {
    error = path + ": unknown record type, level or magnitude steps";
    return false;
  }
  // Four times as many for each level: level 2 has 20 × 16 = 320.
  info.zones = 20L << (2 * info.level);
  const std::size_t starsStart = 32 + 4 * static_cast<std::size_t>(info.zones);
  if (bytes.size() < starsStart) {
    error = path + ": shorter than its zone counts";
    return false;
  }
  std::vector<long> counts(static_cast<std::size_t>(info.zones));
  long total = 0;
  for (long z = 0; z < info.zones; ++z) {
    counts[static_cast<std::size_t>(z)] = static_cast<long>(U32(bytes.data() + 32 + 4 * z));
    total += counts[static_cast<std::size_t>(z)];
  }
  const long recordLength = kRecordLength[info.type];
  // The length must match exactly, which lets the loop below walk the records without testing for
  // the end.
  if (bytes.size() != starsStart + static_cast<std::size_t>(total) * static_cast<std::size_t>(recordLength)) {
    error = path + ": " + std::to_string(total) + " stars do not fit its length";
    return false;
  }
  stars.reserve(stars.size() + static_cast<std::size_t>(total));
  double scale = 0.0;
  const std::vector<Zone> zones = MakeZones(info.level, scale);
  // MakeZones leaves the largest plane coordinate in `scale`; dividing by the type's largest
  // offset turns it into the plane distance of one integer step.
  scale /= kLargestOffset[info.type];

  unsigned char const* record = bytes.data() + starsStart;
  for (long z = 0; z < info.zones; ++z) {
    Zone const& zone = zones[static_cast<std::size_t>(z)];
    // The record pointer runs on from zone to zone and is never set back, so a zone with no stars
    // simply consumes nothing.
    for (long i = 0; i < counts[static_cast<std::size_t>(z)]; ++i, record += recordLength) {
      StellariumStar star;
      double x0, x1, dx0 = 0, dx1 = 0;
      long bv, mag;
      if (info.type == 0) {
        const std::uint32_t first = U32(record);
        star.hip = static_cast<long>(first & 0xFFFFFF);
        star.component = static_cast<int>(first >> 24);
        x0 = static_cast<std::int32_t>(U32(record + 4));
        x1 = static_cast<std::int32_t>(U32(record + 8));
        bv = record[12];
        mag = record[13];
        star.spectralType = record[14] | (record[15] << 8);
        dx0 = static_cast<std::int32_t>(U32(record + 16));
        dx1 = static_cast<std::int32_t>(U32(record + 20));
        star.parallax = static_cast<std::int32_t>(U32(record + 24)) / 100.0;  // 10 micro-arcseconds
      } else {
        const unsigned __int128 field = BitField(record, recordLength);
        // The fields fill the record exactly: 20 + 20 + 14 + 14 + 7 + 5 = 80 bits for type 1, and
        // 18 + 18 + 7 + 5 = 48 for type 2, which has no proper motion and keeps zero rates.
        const int position = info.type == 1 ? 20 : 18;
        x0 = Bits(field, 0, position, true);
        x1 = Bits(field, position, position, true);
        int next = 2 * position;
        if (info.type == 1) {
          dx0 = Bits(field, next, 14, true);
          dx1 = Bits(field, next + 14, 14, true);
          next += 28;
        }
        bv = Bits(field, next, 7, false);
        mag = Bits(field, next + 7, 5, false);
      }
      Place(zone, scale, x0, x1, dx0, dx1, star);
      // With a minimum of 6000, a range of 1550 and 31 steps, step 10 gives (6000 + 500) / 1000 =
      // 6.5.
      star.magnitude = (magnitudeMin + mag * magnitudeRange / magnitudeSteps) / 1000.0;
      // Maps 0 to 127 onto -0.5 to 3.5.
      star.bv = bv * (4.0 / 127.0) - 0.5;
      // The direction is rebuilt from the degrees just stored, so the test covers the position as
      // the caller gets it. A star outside its triangle is counted but still kept.
      const double cosDec = std::cos(star.dec / kDegrees);
      const Vec u{cosDec * std::cos(star.ra / kDegrees), cosDec * std::sin(star.ra / kDegrees),
                  std::sin(star.dec / kDegrees)};
      if (!Inside(zone, u)) ++info.outsideZone;
      stars.push_back(star);
    }
  }
  info.stars = total;
  return true;
}

bool ReadHipparcosProperMotions(std::string const& path, std::map<long, std::pair<double, double>>& motions,
                                std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, error)) return false;
  for (std::string const& line : lines) {
    std::istringstream in(line);
    long hip;
    // The two components of the proper motion, not a position.
    double ra, dec;
    if (!(in >> hip >> ra >> dec)) {
      error = path + ": unreadable line \"" + line + "\"";
      return false;
    }
    // A HIP number listed twice keeps its last line. Lines read before an unreadable one stay in
    // the map.
    motions[hip] = {ra, dec};
  }
  return true;
}

// ReadLines appends, so `types` must come in empty for an index to equal its line number.
bool ReadSpectralTypeList(std::string const& path, std::vector<std::string>& types, std::string& error) {
  // Every line counts, the empty ones too: a star's index is a line number.
  if (!ReadLines(path, types, error, true)) return false;
  if (types.empty() || !types[0].empty()) {
    error = path + ": the first line (no type) is not empty";
    return false;
  }
  return true;
}

bool ReadDoubleStars(std::string const& path, std::map<long, double>& separations, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, error)) return false;
  for (std::string const& line : lines) {
    const std::vector<std::string> f = Tabs(line);
    if (f.size() < 5) continue;
    const long hip = std::atol(f[0].c_str());
    if (hip <= 0) continue;
    const double separation = f[4].empty() ? 0.0 : std::atof(f[4].c_str());
    auto found = separations.find(hip);
    // The smallest separation wins whatever the order of the lines: 12.5 followed by 3.1 leaves
    // 3.1.
    if (found == separations.end() || separation < found->second) separations[hip] = separation;
  }
  return true;
}

bool ReadVariableStars(std::string const& path, std::map<long, double>& amplitudes, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(path, lines, error)) return false;
  for (std::string const& line : lines) {
    // HIP, name, type, maximum, amplitude flag, minimum (or amplitude when flagged), ...
    const std::vector<std::string> f = Tabs(line);
    if (f.size() < 6) continue;
    const long hip = std::atol(f[0].c_str());
    if (hip <= 0) continue;
    // Stays -1 when the needed fields are empty, and the star is still entered.
    double amplitude = -1.0;
    if (!f[5].empty()) {
      const double minimum = std::atof(f[5].c_str());
      if (f[4] == "1") {
        amplitude = minimum;
      } else if (!f[3].empty()) {
        // Fainter means a larger number, so the minimum less the maximum is positive: 4.4 - 3.3 =
        // 1.1.
        amplitude = minimum - std::atof(f[3].c_str());
      }
    }
    auto found = amplitudes.find(hip);
    // The largest amplitude of a repeated star is kept, so a known one replaces -1.
    if (found == amplitudes.end() || amplitude > found->second) amplitudes[hip] = amplitude;
  }
  return true;
}
