// Builds the 3D galaxy catalogue text and its names side file from Stellarium's deep-sky
// catalogue (stellarium-data's nebulae/default/catalog.dat: a gzip-compressed Qt data stream
// of version "3.16") and its names (names.dat beside it).
//
//   build_galaxy_catalogue <catalog.dat> <names.dat> <data folder>
//
// Writes "Galaxies_3D.txt" (a header line, then one galaxy a line in the catalogue's fixed
// columns) and "Galaxies_3D_Names.txt" (a value list: catalogue number -> "common name,
// designation") into the data folder.
//
// Taken are the galaxies (the source's types 0 galaxy, 1 active, 2 radio and 3 interacting
// galaxy) that have a distance. For each: the supergalactic longitude and latitude of its
// J2000 direction; a velocity of H x distance (H = 70.8 km/s/Mpc), from which the program
// gets the distance back; the absolute magnitude for H = 100 from the V magnitude (else the
// B magnitude) and the distance; the linear diameter for H = 100 from the major axis; the
// axis ratio and position angle where both axes are given; a numeric type from the
// morphology (de Vaucouleurs T types) and, for the plain barred spirals, the type string
// "SBa" to "SBm"; the PGC number as the catalogue number (10,000,000 + the source's own
// number for the few without one); a designation (M, NGC, IC, UGC or PGC). There are no
// groups, filaments or families in the source: those columns stay blank and no side files
// of theirs are written. The Milky Way, which the source lacks, is the first line: in the
// group and filament "Local".
//
// Record of the stream, in order (doubles 8 bytes, integers 4 bytes, strings a 32-bit byte
// length, 0xFFFFFFFF for none, and UTF-16 code units, all big-endian): number, RA and Dec
// (radians), B and V magnitudes, type, morphology (string), major and minor axis (degrees),
// position angle (integer, degrees), redshift and its error, parallax and its error,
// distance and its error (kpc), then the numbers of NGC, IC, M, C, B, Sh2, VdB, RCW, LDN,
// LBN, Cr, Mel, PGC, UGC (integers), Ced (string), Arp, VV (integers), PK, PNG, SNRG, ACO,
// HCG, ESO, VdBH (strings), DWB, Tr, St, Ru, VdBHa (integers).

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "projection/TLocalizer.h"
#include "tools/MacRomanText.h"

namespace {

constexpr double kHubble = 70.8;
// The catalogue number of the Milky Way: the source's own numbers go from 10,000,001 up.
constexpr uint32_t kMilkyWayNumber = 10000000;
constexpr char kVersion[] = "3.16";

std::vector<unsigned char> Gunzip(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error("cannot open " + path);
  std::vector<unsigned char> out;
  unsigned char buffer[1 << 16];
  int n = 0;
  while ((n = gzread(in, buffer, sizeof buffer)) > 0) out.insert(out.end(), buffer, buffer + n);
  const bool failed = n < 0;
  gzclose(in);
  if (failed) throw std::runtime_error(path + " does not decompress");
  return out;
}

// A reader of the Qt data stream; every read is checked against the end.
class QtStream {
 public:
  explicit QtStream(const std::vector<unsigned char>& bytes) : fBytes(bytes) {}
  bool AtEnd() const { return fAt >= fBytes.size(); }
  uint32_t UInt32() {
    Need(4);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | fBytes[fAt++];
    return v;
  }
  double Double() {
    Need(8);
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | fBytes[fAt++];
    double d = 0;
    std::memcpy(&d, &v, 8);
    return d;
  }
  // UTF-8 of the UTF-16 string (surrogate pairs joined).
  std::string String() {
    const uint32_t length = UInt32();
    if (length == 0xFFFFFFFFu) return {};
    if (length % 2 != 0) throw std::runtime_error("a string of an odd byte length");
    Need(length);
    std::string out;
    for (uint32_t i = 0; i < length; i += 2) {
      uint32_t c = (uint32_t(fBytes[fAt + i]) << 8) | fBytes[fAt + i + 1];
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < length) {
        const uint32_t low = (uint32_t(fBytes[fAt + i + 2]) << 8) | fBytes[fAt + i + 3];
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
      if (c < 0x80) {
        out += char(c);
      } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
      } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
      }
    }
    fAt += length;
    return out;
  }

 private:
  void Need(size_t n) const {
    if (fBytes.size() - fAt < n) throw std::runtime_error("the catalogue ends inside a record");
  }
  const std::vector<unsigned char>& fBytes;
  size_t fAt = 0;
};

struct Source {
  uint32_t number = 0;
  double ra = 0, dec = 0, bMag = 99, vMag = 99;
  uint32_t type = 0;
  std::string morphology;
  double major = 0, minor = 0;
  uint32_t positionAngle = 0;
  double distance = 0;  // kpc
  uint32_t ngc = 0, ic = 0, m = 0, c = 0, pgc = 0, ugc = 0, arp = 0, vv = 0;
};

Source ReadRecord(QtStream& in) {
  Source s;
  s.number = in.UInt32();
  s.ra = in.Double();
  s.dec = in.Double();
  s.bMag = in.Double();
  s.vMag = in.Double();
  s.type = in.UInt32();
  s.morphology = in.String();
  s.major = in.Double();
  s.minor = in.Double();
  s.positionAngle = in.UInt32();
  for (int i = 0; i < 4; ++i) in.Double();  // redshift, parallax and their errors
  s.distance = in.Double();
  in.Double();  // its error
  s.ngc = in.UInt32();
  s.ic = in.UInt32();
  s.m = in.UInt32();
  s.c = in.UInt32();
  for (int i = 0; i < 8; ++i) in.UInt32();  // B, Sh2, VdB, RCW, LDN, LBN, Cr, Mel
  s.pgc = in.UInt32();
  s.ugc = in.UInt32();
  in.String();  // Ced
  s.arp = in.UInt32();
  s.vv = in.UInt32();
  for (int i = 0; i < 7; ++i) in.String();  // PK, PNG, SNRG, ACO, HCG, ESO, VdBH
  for (int i = 0; i < 5; ++i) in.UInt32();  // DWB, Tr, St, Ru, VdBHa
  return s;
}

// The de Vaucouleurs T type of a morphology ("Sbc", "SAB(rs)c", "E", "S0-a", "IB", "-5", ...);
// false when it has none. A plain barred spiral also gives its type string ("SBbc").
bool TypeOf(std::string t, int& outType, std::string& outBarred) {
  outBarred.clear();
  while (!t.empty() && std::strchr(":?. ", t.back()) != nullptr) t.pop_back();
  if (t.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(t.back())) &&
      t.find_first_not_of("-+0123456789") == std::string::npos) {
    const int value = std::stoi(t);
    if (value < -6 || value > 11) return false;
    outType = value;
    return true;
  }
  if (t.rfind("cE", 0) == 0) {
    outType = -6;
    return true;
  }
  if (t[0] == 'd' && t.size() > 1) t.erase(0, 1);  // dwarf forms: dE, dS0, dI
  if (t[0] == 'E') {
    outType = t.rfind("E-S0", 0) == 0 || t.rfind("E/S0", 0) == 0 ? -3 : t.rfind("E+", 0) == 0 ? -4 : -5;
    return true;
  }
  if (t[0] == 'I') {
    outType = t.rfind("I0", 0) == 0 ? 11 : 10;
    return true;
  }
  if (t[0] != 'S') return false;
  size_t at = 1;
  std::string bar;
  if (t.compare(at, 2, "AB") == 0) {
    bar = "AB";
    at += 2;
  } else if (at < t.size() && (t[at] == 'A' || t[at] == 'B')) {
    bar = t.substr(at, 1);
    ++at;
  }
  while (at < t.size() && t[at] == '(') {  // ring and inner-structure marks: "(rs)"
    const size_t close = t.find(')', at);
    if (close == std::string::npos) return false;
    at = close + 1;
  }
  const std::string stage = t.substr(at);
  if (stage.rfind("0", 0) == 0) {
    outType = stage == "0-a" || stage == "0a" || stage == "0/a" ? 0 : stage == "0+" ? -1 : stage == "0-" ? -3 : -2;
    return true;
  }
  static const std::map<std::string, int> kStages = {{"a", 1}, {"ab", 2}, {"b", 3}, {"bc", 4}, {"c", 5},
                                                     {"cd", 6}, {"d", 7}, {"dm", 8}, {"m", 9}};
  const auto found = kStages.find(stage);
  if (found == kStages.end()) return false;
  outType = found->second;
  if (bar == "B" && stage != "dm") outBarred = "SB" + stage;
  return true;
}

// The value in at most `width` characters with as many decimals (up to `most`) as fit.
std::string Fit(double value, int width, int most) {
  char text[64];
  for (int decimals = most; decimals >= 0; --decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    if (static_cast<int>(std::strlen(text)) <= width) return text;
  }
  throw std::runtime_error("a value does not fit its column");
}

void Put(std::string& line, size_t column, size_t width, const std::string& text) {
  if (text.size() > width) throw std::runtime_error("\"" + text + "\" is wider than its column");
  line.replace(column - 1, text.size(), text);  // left-aligned; the reader trims the field
}

std::string MacRoman(const std::string& utf8) {
  std::string out;
  if (!ToMacRoman(utf8, out, false)) out = MatchKey(utf8);
  for (char& c : out) {
    if (c == ',') c = ' ';  // the names value list splits at commas
  }
  return out;
}

// names.dat: prefix (columns 1-5), identifier (6-20), then _("name").
std::map<std::string, std::string> ReadNames(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::map<std::string, std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.size() < 21) continue;
    auto trim = [](std::string s) {
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(" \r") + 1);
      return s;
    };
    const std::string key = trim(line.substr(0, 5)) + " " + trim(line.substr(5, 15));
    const size_t open = line.find("_(\"");
    const size_t close = open == std::string::npos ? open : line.find("\")", open + 3);
    if (close == std::string::npos) continue;
    names.emplace(key, line.substr(open + 3, close - open - 3));  // the first name of an object stays
  }
  return names;
}

std::string Designation(const Source& s) {
  if (s.m > 0) return "M " + std::to_string(s.m);
  if (s.ngc > 0) return "NGC " + std::to_string(s.ngc);
  if (s.ic > 0) return "IC " + std::to_string(s.ic);
  if (s.ugc > 0) return "UGC " + std::to_string(s.ugc);
  if (s.pgc > 0) return "PGC " + std::to_string(s.pgc);
  return {};
}

std::string CommonName(const Source& s, const std::map<std::string, std::string>& names) {
  const std::pair<const char*, uint32_t> keys[] = {{"M", s.m},     {"NGC", s.ngc}, {"IC", s.ic}, {"C", s.c},
                                                   {"PGC", s.pgc}, {"UGC", s.ugc}, {"Arp", s.arp}, {"VV", s.vv}};
  for (const auto& [prefix, number] : keys) {
    if (number == 0) continue;
    const auto found = names.find(std::string(prefix) + " " + std::to_string(number));
    if (found != names.end()) return found->second;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_galaxy_catalogue <catalog.dat> <names.dat> <data folder>\n");
    return 2;
  }
  try {
    const std::vector<unsigned char> bytes = Gunzip(argv[1]);
    QtStream in(bytes);
    const std::string version = in.String();
    in.String();  // the edition
    if (version != kVersion) throw std::runtime_error("catalogue version " + version + ", not " + kVersion);
    const std::map<std::string, std::string> names = ReadNames(argv[2]);

    TMatrix toJ2000;
    TLocalizer::GetSuperGalacticTo2000Matrix(toJ2000);
    const std::string folder = argv[3];
    std::ofstream text(folder + "/Galaxies_3D.txt", std::ios::binary | std::ios::trunc);
    std::string header(170, ' ');
    Put(header, 1, 8, "PGC");
    Put(header, 45, 8, "SGL");
    Put(header, 54, 8, "SGB");
    Put(header, 62, 7, "M100");
    Put(header, 69, 6, "Diam");
    Put(header, 76, 4, "b/a");
    Put(header, 81, 4, "PA");
    Put(header, 86, 3, "T");
    Put(header, 90, 7, "D100");
    Put(header, 97, 8, "V");
    Put(header, 129, 13, "Name");
    Put(header, 157, 9, "SGX");
    text << header << '\n';

    TValueList namesList(static_cast<unsigned char>(1), 2L);
    {
      // Our own galaxy comes first, so that its group and filament are the first ones the
      // program numbers (0): that is how the program tells the Milky Way from other galaxies
      // of its type and draws it with its own particle galaxy. Its centre lies towards
      // Sagittarius A* (supergalactic 185.7861, +42.3103), 8.2 kpc away (the velocity that
      // gives that distance for H); 100,000 light-years across, absolute magnitude -20.9 for
      // H; seen exactly edge-on (axis ratio equal to the thickness of type 5), its plane at
      // position angle 31 degrees, so that its axis points to the north galactic pole.
      std::string line(170, ' ');
      Put(line, 1, 8, std::to_string(kMilkyWayNumber));
      Put(line, 45, 8, "185.7861");
      Put(line, 54, 8, "42.3103");
      Put(line, 62, 7, Fit(-20.9 - 5.0 * std::log10(kHubble / 100.0), 7, 2));
      Put(line, 69, 6, Fit(100000.0 / 3261.633 * kHubble / 100.0, 6, 2));
      Put(line, 76, 4, "0.10");
      Put(line, 81, 4, "31");
      Put(line, 86, 3, "5");
      Put(line, 90, 7, Fit(0.0082 * kHubble / 100.0, 7, 4));
      Put(line, 97, 8, Fit(0.0082 * kHubble, 8, 6));
      Put(line, 129, 13, "Milky Way");
      Put(line, 145, 5, "Local");
      Put(line, 157, 9, "Local");
      text << line << '\n';
      namesList.Set(LStr255(std::to_string(kMilkyWayNumber).c_str()), LStr255("Milky Way, Milky Way"), 0);
    }
    long objects = 0;
    long galaxies = 0;
    while (!in.AtEnd()) {
      const Source s = ReadRecord(in);
      ++objects;
      if (s.type > 3 || !(s.distance > 0.0)) continue;
      ++galaxies;
      std::string line(170, ' ');
      const uint32_t number = s.pgc > 0 ? s.pgc : 10000000 + s.number;
      Put(line, 1, 8, std::to_string(number));

      const TCartesian j2000(std::cos(s.dec) * std::cos(s.ra), std::cos(s.dec) * std::sin(s.ra), std::sin(s.dec));
      TCartesian sg;
      sg.InverseMatrixTimesVector(toJ2000, j2000);
      double l = std::atan2(sg.y, sg.x) * 180.0 / kPi;
      if (l < 0) l += 360.0;
      const double b = std::asin(std::clamp(sg.z / sg.GetLength(), -1.0, 1.0)) * 180.0 / kPi;
      Put(line, 45, 8, Fit(l, 8, 4));
      Put(line, 54, 8, Fit(b, 8, 4));

      const double megaparsecs = s.distance / 1000.0;
      const double magnitude = s.vMag < 90.0 ? s.vMag : s.bMag < 90.0 ? s.bMag : NAN;
      if (std::isfinite(magnitude)) {
        const double absolute = magnitude - 5.0 * std::log10(s.distance * 1000.0) + 5.0;
        Put(line, 62, 7, Fit(absolute - 5.0 * std::log10(kHubble / 100.0), 7, 2));
      }
      if (s.major > 0.0) {
        const double kiloparsecs = s.distance * s.major * kPi / 180.0;
        Put(line, 69, 6, Fit(kiloparsecs * kHubble / 100.0, 6, 2));
      }
      if (s.major > 0.0 && s.minor > 0.0) {
        Put(line, 76, 4, Fit(std::min(s.minor / s.major, 1.0), 4, 2));
        Put(line, 81, 4, std::to_string(s.positionAngle % 360));
      }
      int type = 0;
      std::string barred;
      if (TypeOf(s.morphology, type, barred)) Put(line, 86, 3, std::to_string(type));
      Put(line, 90, 7, Fit(megaparsecs * kHubble / 100.0, 7, 4));
      Put(line, 97, 8, Fit(megaparsecs * kHubble, 8, 6));
      const std::string designation = Designation(s);
      Put(line, 129, 13, designation);
      if (!barred.empty()) Put(line, 167, 4, barred);
      text << line << '\n';

      if (const std::string common = CommonName(s, names); !common.empty()) {
        const std::string value = MacRoman(common) + ", " + designation;
        namesList.Set(LStr255(std::to_string(number).c_str()), LStr255(value.c_str()), 0);
      }
    }
    if (!text) throw std::runtime_error("the catalogue text could not be written");
    namesList.WriteToFile(LFile(folder + "/Galaxies_3D_Names.txt"));
    std::printf("build_galaxy_catalogue: %ld of %ld objects are galaxies with a distance\n", galaxies, objects);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "build_galaxy_catalogue: %s\n", error.what());
    return 1;
  }
  return 0;
}
