// Builds the constellation tables ('CoD2' resources 0 to 4) and their names (string list
// 9500) into the data folder's Resources/ folder.
//
//   build_constellation_data <constellations_spans.dat> <constellations.json> <Resources folder>
//
// Boundaries: the span table of the official boundaries (Delporte 1930, as tabulated by
// Roman 1987, ADC catalogue VI/42), B1875.0: each line "ra1 ra2 dec abbr" gives the
// constellation of every point with ra1 <= ra < ra2 and declination >= dec that no earlier
// line gives. The table's right ascensions and declinations cut the sky into cells that each
// belong to one constellation; a constellation's boundary is the outline of its cells, so
// every edge lies on a parallel or a meridian. Serpens is split at 17h into Caput and Cauda.
// Label centres and names: d3-celestial's constellations.json (J2000).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/geometry/TCartesian.h"
#include "layers/constellations/TConstellationDI.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCount = 89;
constexpr int kDaySeconds = 24 * 3600;
constexpr int kSerpensSplit = 17 * 3600;  // seconds of right ascension

// The 89 abbreviations in the order of the numbers (alphabetical Latin names; the two parts
// of Serpens at 75 and 76).
const char* const kAbbreviations[kCount] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

// The twelve constellations of the zodiac.
const std::set<std::string> kZodiac = {"Ari", "Tau", "Gem", "Cnc", "Leo", "Vir",
                                       "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc"};

struct Span {
  int ra1, ra2;  // seconds of time
  int dec;       // arcminutes
  int c;
};

int ParseSexagesimal(const std::string& text, int parts) {
  const bool negative = !text.empty() && text[0] == '-';
  std::istringstream in(negative ? text.substr(1) : text);
  int value = 0;
  std::string field;
  int n = 0;
  while (std::getline(in, field, ':')) {
    value = value * 60 + std::stoi(field);
    ++n;
  }
  if (n != parts) throw std::runtime_error("bad field " + text);
  return negative ? -value : value;
}

int Number(const std::string& abbr, int ra1) {
  for (int c = 0; c < kCount; ++c)
    if (abbr == kAbbreviations[c]) return c == 75 && ra1 >= kSerpensSplit ? 76 : c;
  throw std::runtime_error("unknown constellation " + abbr);
}

std::vector<Span> ReadSpans(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::vector<Span> spans;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string ra1, ra2, dec, abbr;
    if (!(fields >> ra1 >> ra2 >> dec >> abbr)) continue;
    const int start = ParseSexagesimal(ra1, 3);
    spans.push_back({start, ParseSexagesimal(ra2, 3), ParseSexagesimal(dec, 2), Number(abbr, start)});
  }
  return spans;
}

// The constellation of a B1875 point, in seconds of time and arcminutes: the first span that
// holds it.
int Classify(const std::vector<Span>& spans, double ra, double dec) {
  for (const Span& s : spans)
    if (ra >= s.ra1 && ra < s.ra2 && dec >= s.dec) return s.c;
  return -1;
}

TCartesian Direction(double raSeconds, double decArcmin) {
  const double ra = raSeconds / kDaySeconds * 2.0 * std::numbers::pi;
  const double dec = decArcmin / 60.0 * std::numbers::pi / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

struct Grid {
  std::vector<int> ra;   // breaks, 0 .. 86400
  std::vector<int> dec;  // breaks, -5400 .. 5400
  std::vector<int> owner;  // [i * rows + j]
  int columns() const { return int(ra.size()) - 1; }
  int rows() const { return int(dec.size()) - 1; }
  int At(int i, int j) const { return owner[std::size_t(i) * rows() + j]; }
};

Grid MakeGrid(const std::vector<Span>& spans) {
  std::set<int> ra = {0, kDaySeconds, kSerpensSplit};
  std::set<int> dec = {-90 * 60, 90 * 60};
  for (const Span& s : spans) {
    ra.insert(s.ra1);
    ra.insert(s.ra2);
    dec.insert(s.dec);
  }
  Grid g{{ra.begin(), ra.end()}, {dec.begin(), dec.end()}, {}};
  g.owner.resize(std::size_t(g.columns()) * g.rows());
  for (int i = 0; i < g.columns(); ++i)
    for (int j = 0; j < g.rows(); ++j) {
      const int c = Classify(spans, 0.5 * (g.ra[i] + g.ra[i + 1]), 0.5 * (g.dec[j] + g.dec[j + 1]));
      if (c < 0) throw std::runtime_error("a cell of the span table belongs to no constellation");
      g.owner[std::size_t(i) * g.rows() + j] = c;
    }
  return g;
}

// A grid vertex: column break (modulo the full circle) and row break.
using Vertex = std::pair<int, int>;

// A corner of an outline and the way its outgoing edge runs: +1 east along a parallel, -1
// west along a parallel, 0 along a meridian.
struct Corner {
  Vertex at;
  int way;
};

// The outline of a constellation's cells, counterclockwise seen from outside the sphere
// (right ascension increasing to the left): vertices at the corners only.
std::vector<Corner> Outline(const Grid& g, int c) {
  const int n = g.columns();
  std::multimap<Vertex, Vertex> edges;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < g.rows(); ++j) {
      if (g.At(i, j) != c) continue;
      const int left = (i + n - 1) % n, right = (i + 1) % n;
      // Edges with the cell on their left in the (ra, dec) plane; none along a pole.
      if (j > 0 && g.At(i, j - 1) != c) edges.emplace(Vertex{i, j}, Vertex{right, j});
      if (g.At(right, j) != c) edges.emplace(Vertex{right, j}, Vertex{right, j + 1});
      if (j + 1 < g.rows() && g.At(i, j + 1) != c) edges.emplace(Vertex{right, j + 1}, Vertex{i, j + 1});
      if (g.At(left, j) != c) edges.emplace(Vertex{i, j + 1}, Vertex{i, j});
    }
  if (edges.empty()) throw std::runtime_error(std::string("no outline for ") + kAbbreviations[c]);
  std::vector<Corner> loop;
  Vertex at = edges.begin()->first;
  const Vertex start = at;
  do {
    auto it = edges.find(at);
    if (it == edges.end()) throw std::runtime_error(std::string("open outline for ") + kAbbreviations[c]);
    if (edges.count(at) > 1) throw std::runtime_error(std::string("outline of ") + kAbbreviations[c] + " touches itself");
    const Vertex next = it->second;
    loop.push_back({at, next.second != at.second ? 0 : next.first == (at.first + 1) % n ? 1 : -1});
    at = next;
    edges.erase(it);
  } while (at != start);
  if (!edges.empty()) throw std::runtime_error(std::string(kAbbreviations[c]) + " is in more than one piece");
  // Keep only the corners.
  std::vector<Corner> corners;
  const std::size_t m = loop.size();
  for (std::size_t k = 0; k < m; ++k)
    if (loop[k].way != loop[(k + m - 1) % m].way) corners.push_back(loop[k]);
  return corners;
}

// The outline as B1875 unit vectors, with every piece of a parallel shorter than 6 hours of
// right ascension (the crossing test takes the shorter way between an edge's ends).
std::vector<TCartesian> Boundary(const Grid& g, const std::vector<Corner>& corners) {
  std::vector<TCartesian> out;
  const std::size_t m = corners.size();
  for (std::size_t k = 0; k < m; ++k) {
    const Vertex& a = corners[k].at;
    const Vertex& b = corners[(k + 1) % m].at;
    const double raA = g.ra[a.first], decA = g.dec[a.second];
    out.push_back(Direction(raA, decA));
    if (corners[k].way != 0) {
      const bool east = corners[k].way > 0;
      double span = east ? g.ra[b.first] - raA : raA - g.ra[b.first];
      if (span <= 0) span += kDaySeconds;
      const int pieces = int(std::ceil(span / (6.0 * 3600.0) - 1e-9));
      for (int p = 1; p < pieces; ++p)
        out.push_back(Direction(raA + (east ? 1 : -1) * span * p / pieces, decA));
    }
  }
  return out;
}

struct Feature {
  std::string abbr, name, common;
  double ra = 0, dec = 0;  // degrees, J2000
};

std::vector<Feature> ReadFeatures(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  std::vector<Feature> features;
  const std::string marker = "\"type\":\"Feature\"";
  std::size_t at = all.find(marker);
  const std::regex id("\"id\":\"([^\"]*)\""), name("\"name\":\"([^\"]*)\""), en("\"en\":\"([^\"]*)\""),
      coords("\"coordinates\":\\[\\s*([-0-9.eE]+)\\s*,\\s*([-0-9.eE]+)\\s*\\]");
  while (at != std::string::npos) {
    const std::size_t next = all.find(marker, at + 1);
    const std::string chunk = all.substr(at, next == std::string::npos ? std::string::npos : next - at);
    std::smatch m;
    Feature f;
    if (std::regex_search(chunk, m, id)) f.abbr = m[1];
    if (std::regex_search(chunk, m, name)) f.name = m[1];
    if (std::regex_search(chunk, m, en)) f.common = m[1];
    // Some names are spaced with typographic spaces (U+2000 to U+200A), which Mac Roman has
    // not: plain spaces.
    for (std::string* text : {&f.name, &f.common})
      for (std::size_t k = 0; (k = text->find("\xE2\x80", k)) != std::string::npos;) {
        if (k + 2 < text->size() && std::uint8_t((*text)[k + 2]) <= 0x8A)
          text->replace(k, 3, " ");
        else
          k += 3;
      }
    if (!std::regex_search(chunk, m, coords)) throw std::runtime_error("a feature without a point: " + f.abbr);
    f.ra = std::stod(m[1]);
    f.dec = std::stod(m[2]);
    if (f.ra < 0) f.ra += 360.0;
    features.push_back(f);
    at = next;
  }
  if (features.size() != kCount) throw std::runtime_error("constellations.json: expected 89 features");
  for (int c = 0; c < kCount; ++c)
    if (features[c].abbr != kAbbreviations[c]) throw std::runtime_error("constellations.json: unexpected order at " + features[c].abbr);
  return features;
}

void PutU32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v) {
  out[at] = v >> 24;
  out[at + 1] = (v >> 16) & 0xFF;
  out[at + 2] = (v >> 8) & 0xFF;
  out[at + 3] = v & 0xFF;
}

void PutVector(std::vector<unsigned char>& out, std::size_t at, TCartesian const& v) {
  auto fixed = [](double x) { return std::uint32_t(std::int32_t(std::llround(std::clamp(x, -1.0, 1.0) * 2147483647.0))); };
  PutU32(out, at, fixed(v.x));
  PutU32(out, at + 4, fixed(v.y));
  PutU32(out, at + 8, fixed(v.z));
}

void WriteHex(const fs::path& path, const std::vector<unsigned char>& bytes, const std::string& what) {
  std::ofstream out(path);
  out << "# " << what << "\n";
  char pair[4];
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[k]);
    out << pair << ((k + 1) % 32 == 0 ? "\n" : "");
  }
  out << "\n";
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Fractional overlap of two intervals.
double Overlap(double a0, double a1, double b0, double b1) { return std::max(0.0, std::min(a1, b1) - std::max(a0, b0)); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_constellation_data <constellations_spans.dat> <constellations.json> <Resources folder>\n");
    return 2;
  }
  try {
    const std::vector<Span> spans = ReadSpans(argv[1]);
    const std::vector<Feature> features = ReadFeatures(argv[2]);
    const fs::path folder = argv[3];
    const Grid g = MakeGrid(spans);

    // Boundaries (0) and index (1).
    std::vector<unsigned char> boundaries;
    std::vector<unsigned char> index(std::size_t(kCount) * TConstellationDI::kIndexRecordSize, 0);
    for (int c = 0; c < kCount; ++c) {
      std::vector<TCartesian> vertices = Boundary(g, Outline(g, c));
      // Around a pole the sign of the crossing sum decides: inside is positive for the north
      // pole's constellation, negative for the south pole's.
      if (c == 84 || c == 57) {
        // (At a right ascension that is on no boundary's corner.)
        const TCartesian nearPole = Direction(1234.5, c == 84 ? 89.9 * 60 : -89.9 * 60);
        const int sum = TConstellationDI::CrossingSum(nearPole, vertices);
        if ((c == 84) != (sum > 0)) std::reverse(vertices.begin(), vertices.end());
      }
      const std::size_t offset = boundaries.size();
      boundaries.resize(offset + 4 + 12 * vertices.size());
      PutU32(boundaries, offset, std::uint32_t(vertices.size()));
      for (std::size_t k = 0; k < vertices.size(); ++k) PutVector(boundaries, offset + 4 + 12 * k, vertices[k]);
      const std::size_t record = std::size_t(c) * TConstellationDI::kIndexRecordSize;
      PutU32(index, record, std::uint32_t(offset));
      index[record + 102] = kZodiac.count(kAbbreviations[c]) ? 1 : 0;
    }

    // Label centres: d3-celestial's, moved into the constellation where they are not (to
    // the middle of its nearest cell).
    for (int c = 0; c < kCount; ++c) {
      const Feature& f = features[c];
      TCartesian j2000 = Direction(f.ra / 15.0 * 3600.0, f.dec * 60.0);
      const TCartesian b = TConstellationDI::J2000ToB1875(j2000);
      const double ra = std::fmod(std::atan2(b.y, b.x) / (2 * std::numbers::pi) * kDaySeconds + kDaySeconds, kDaySeconds);
      const double dec = std::asin(std::clamp(b.z, -1.0, 1.0)) * 180.0 / std::numbers::pi * 60.0;
      if (Classify(spans, ra, dec) != c) {
        double best = -2;
        TCartesian inside;
        for (int i = 0; i < g.columns(); ++i)
          for (int j = 0; j < g.rows(); ++j) {
            if (g.At(i, j) != c) continue;
            const TCartesian mid = Direction(0.5 * (g.ra[i] + g.ra[i + 1]), 0.5 * (g.dec[j] + g.dec[j + 1]));
            if (mid.GetDotProduct(b) > best) {
              best = mid.GetDotProduct(b);
              inside = mid;
            }
          }
        j2000 = TConstellationDI::B1875ToJ2000(inside);
        std::printf("label of %s moved inside\n", kAbbreviations[c]);
      }
      PutVector(index, std::size_t(c) * TConstellationDI::kIndexRecordSize + 76, j2000);
    }

    // Picker grid (2): the constellations that meet each 6° x 4° cell, the one with the most
    // sky in it last (it is never tested).
    std::vector<unsigned char> picker(std::size_t(TConstellationDI::kRAColumns) * TConstellationDI::kDecRows *
                                      TConstellationDI::kPickerCellSize, 0);
    for (int column = 0; column < TConstellationDI::kRAColumns; ++column)
      for (int row = 0; row < TConstellationDI::kDecRows; ++row) {
        const double ra0 = column * 6.0 * 240.0, ra1 = (column + 1) * 6.0 * 240.0;  // seconds of time
        const double dec1 = (90.0 - 4.0 * row) * 60.0, dec0 = (90.0 - 4.0 * (row + 1)) * 60.0;
        std::map<int, double> area;
        for (int i = 0; i < g.columns(); ++i) {
          const double wra = Overlap(ra0, ra1, g.ra[i], g.ra[i + 1]);
          if (wra <= 0) continue;
          for (int j = 0; j < g.rows(); ++j) {
            const double lo = std::max(dec0, double(g.dec[j])), hi = std::min(dec1, double(g.dec[j + 1]));
            if (hi <= lo) continue;
            const double rad = std::numbers::pi / 180.0 / 60.0;
            area[g.At(i, j)] += wra * (std::sin(hi * rad) - std::sin(lo * rad));
          }
        }
        if (area.empty() || area.size() > 4)
          throw std::runtime_error("picker cell " + std::to_string(column) + "," + std::to_string(row) + " meets " +
                                   std::to_string(area.size()) + " constellations");
        std::vector<std::pair<double, int>> order;
        for (const auto& [c, a] : area) order.emplace_back(a, c);
        std::sort(order.begin(), order.end());
        const std::size_t cell = (std::size_t(column) * TConstellationDI::kDecRows + row) * TConstellationDI::kPickerCellSize;
        picker[cell + 1] = std::uint8_t(order.size() - 1);
        for (std::size_t k = 0; k < 4; ++k) picker[cell + 2 + k] = k < order.size() ? std::uint8_t(order[k].second) : 255;
      }

    fs::create_directories(folder / "CoD2");
    fs::create_directories(folder / "strings");
    WriteHex(folder / "CoD2" / "0.hex", boundaries, "constellation boundaries, B1875.0 (built by build_constellation_data)");
    WriteHex(folder / "CoD2" / "1.hex", index, "constellation index (built by build_constellation_data)");
    WriteHex(folder / "CoD2" / "2.hex", picker, "constellation picker grid, B1875.0 (built by build_constellation_data)");
    WriteHex(folder / "CoD2" / "3.hex", {}, "unused table (built by build_constellation_data)");
    WriteHex(folder / "CoD2" / "4.hex", {}, "unused table (built by build_constellation_data)");
    std::ofstream names(folder / "strings" / "9500.txt");
    for (const Feature& f : features) {
      // The source gives the two bears the names of the dippers, asterisms inside them; the
      // constellations themselves are the Great Bear and the Little Bear.
      const std::string common = f.abbr == "UMa" ? "Great Bear" : f.abbr == "UMi" ? "Little Bear" : f.common;
      names << f.name << "\n" << common << "\n";
    }
    if (!names) throw std::runtime_error("cannot write the names");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_constellation_data: %s\n", e.what());
    return 1;
  }
  return 0;
}
