// Builds the asterism group files of the data folder from the western sky culture of
// stellarium-data: the constellation figures (constellationship.fab: a constellation, the
// number of lines, then pairs of HIP numbers) and the named asterisms (asterism_lines.fab
// with asterism_names.eng.fab; only the figures drawn between Hipparcos stars, type 1).
// Every line end is written in the record form, the star's 28-byte record from the star
// file and its name, so that reading a group needs no search by name.
//
//   build_asterisms <star file> <names list 9500> <skyculture folder> <asterisms folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "HipparcosDirections.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/stars/THTStar.h"
#include "platform/LException.h"
#include "platform/TextUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr short kKeysList = 10117;  // the keys and tags of asterism files

// Constellation numbers by abbreviation (Serpens: 75, and 76 for the pairs east of 17h).
const char* const kAbbreviations[89] = {
    "And", "Ant", "Aps", "Aqr", "Aql", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cnc", "CVn", "CMa", "CMi",
    "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Col", "Com", "CrA", "CrB", "Crv", "Crt", "Cru",
    "Cyg", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac",
    "Leo", "LMi", "Lep", "Lib", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Sge", "Sgr", "Sco", "Scl", "Sct",
    "Ser", "Ser", "Sex", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul"};

struct Star {
  std::vector<unsigned char> record;
  std::string name;  // Mac Roman
  double ra = 0;     // hours, J2000
};

std::map<long, Star> ReadStars(const std::string& path) {
  std::map<long, Star> stars;
  ForEachHipparcosStar(path, [&](long hip, const THTStar& star, const LStr255& text) {
    Star s;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&star);
    s.record.assign(bytes, bytes + THTStar::kLength);
    // The proper name, the first field of the auxiliary text, else "HIP n".
    const long textLength = std::max(0, int(text.Length()) - 8);
    for (long i = 1; i <= textLength && text[i] != '\t'; ++i) s.name.push_back(char(text[i]));
    if (s.name.empty()) s.name = "HIP " + std::to_string(hip);
    TCartesian u;
    star.GetXYZFloat(u);
    s.ra = std::atan2(u.y, u.x) * 12.0 / 3.14159265358979323846;
    if (s.ra < 0) s.ra += 24.0;
    stars.emplace(hip, std::move(s));
  });
  return stars;
}

std::string HexRecord(const std::vector<unsigned char>& record) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : record) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

struct Figure {
  std::string name;
  std::string common;  // the popular name, when it differs from the name
  int constellation = 100;
  std::vector<std::pair<long, long>> pairs;
};

std::string Key(const std::string& prefix, short item, long line = 0) {
  LStr255 text(kKeysList, item);
  std::string key = prefix + ToStdString(text);
  if (line > 0) key += std::to_string(line);
  return key;
}

void WriteGroup(const fs::path& path, const std::string& groupName, const std::vector<Figure>& figures,
                const std::map<long, Star>& stars) {
  TValueList list(1, 2);
  list.Set(LStr255(Key("", 11).c_str()), groupName, 1);
  list.SetBoolean(LStr255(Key("", 17).c_str()), 1, 1);
  LStr255 tag(kKeysList, 12), recordTag(kKeysList, 16);
  const std::string tagText = ToStdString(tag);
  const std::string recordText = ToStdString(recordTag);
  long n = 0;
  for (const Figure& figure : figures) {
    std::vector<std::string> lines;
    for (const auto& [a, b] : figure.pairs) {
      const auto sa = stars.find(a), sb = stars.find(b);
      if (sa == stars.end() || sb == stars.end()) {
        std::fprintf(stderr, "build_asterisms: %s: HIP %ld or %ld is not in the star file; line left out\n",
                     figure.name.c_str(), a, b);
        continue;
      }
      lines.push_back(tagText + "," + recordText + HexRecord(sa->second.record) + " " + sa->second.name + "," +
                      recordText + HexRecord(sb->second.record) + " " + sb->second.name);
    }
    if (lines.empty()) continue;
    const std::string prefix = std::to_string(++n);
    list.Set(LStr255(Key(prefix, 4).c_str()), figure.name, 1);
    // The common name lets the labels and the info panel say "Whale" for Cetus; a figure
    // without one reads its name there.
    if (!figure.common.empty()) list.Set(LStr255(Key(prefix, 13).c_str()), figure.common, 1);
    list.SetInt32(LStr255(Key(prefix, 14).c_str()), figure.constellation, 1);
    for (std::size_t j = 0; j < lines.size(); ++j) list.Set(LStr255(Key(prefix, 7, long(j + 1)).c_str()), lines[j], 1);
  }
  list.WriteToFile(LFile(path.string()));
  if (!fs::exists(path)) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: build_asterisms <star file> <names list 9500> <skyculture folder> <asterisms folder>\n");
    return 2;
  }
  try {
    const std::map<long, Star> stars = ReadStars(argv[1]);
    std::vector<std::string> names;
    {
      std::ifstream in(argv[2]);
      std::string line;
      while (std::getline(in, line)) names.push_back(UTF8ToMacRoman(line));
      if (names.size() < 178) throw std::runtime_error(std::string("too few names in ") + argv[2]);
    }
    const fs::path culture = argv[3];
    const fs::path folder = argv[4];
    fs::create_directories(folder);

    // Constellation figures.
    std::vector<Figure> figures(89);
    for (int c = 0; c < 89; ++c) {
      figures[c].name = names[2 * c];
      figures[c].common = names[2 * c + 1];
      figures[c].constellation = c;
    }
    {
      std::ifstream in(culture / "constellationship.fab");
      std::string line;
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string abbr;
        int count = 0;
        if (!(fields >> abbr >> count) || abbr[0] == '#') continue;
        int c = -1;
        for (int k = 0; k < 89 && c < 0; ++k)
          if (abbr == kAbbreviations[k]) c = k;
        if (c < 0) throw std::runtime_error("unknown constellation " + abbr);
        long a, b;
        while (fields >> a >> b) {
          int into = c;
          if (c == 75) {  // Serpens: Caput west of 17h, Cauda east of it
            const auto star = stars.find(a);
            if (star != stars.end() && star->second.ra >= 17.0) into = 76;
          }
          figures[into].pairs.emplace_back(a, b);
        }
      }
    }
    WriteGroup(folder / "Western.txt", "Western", figures, stars);

    // Named asterisms between Hipparcos stars.
    std::map<std::string, std::string> asterismNames;
    {
      std::ifstream in(culture / "asterism_names.eng.fab");
      std::string line;
      while (std::getline(in, line)) {
        const std::size_t open = line.find("_(\"");
        if (line.empty() || line[0] == '#' || open == std::string::npos) continue;
        std::istringstream fields(line);
        std::string id;
        fields >> id;
        const std::size_t close = line.find('"', open + 3);
        asterismNames[id] = UTF8ToMacRoman(line.substr(open + 3, close - open - 3));
      }
    }
    std::vector<Figure> asterisms;
    {
      std::ifstream in(culture / "asterism_lines.fab");
      std::string line;
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id;
        int type = 0, count = 0;
        if (!(fields >> id >> type >> count) || id[0] == '#' || type != 1) continue;
        const auto name = asterismNames.find(id);
        if (name == asterismNames.end()) continue;
        Figure figure;
        figure.name = name->second;
        long a, b;
        while (fields >> a >> b) figure.pairs.emplace_back(a, b);
        asterisms.push_back(figure);
      }
    }
    WriteGroup(folder / "Western Asterisms.txt", "Western asterisms", asterisms, stars);
  } catch (const LException& e) {
    std::fprintf(stderr, "build_asterisms: error %ld\n", long(e.GetErrorCode()));
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "build_asterisms: %s\n", e.what());
    return 1;
  }
  return 0;
}
