// Builds the outline file of the deep-sky catalogue from Stellarium's nebula outlines
// (stellarium-data's nebulae/default/outlines.dat: lines of right ascension in hours,
// declination in degrees and "start" with the object's name, "vertex" or "end"):
//
//   build_deep_sky_outlines <catalogue text> <outlines.dat> <outline file to write>
//
// Each outline of an NGC, IC or Messier object of the catalogue becomes outline i of the
// value list: its name, the catalogue's designation of the object (M 42 is NGC 1976), under
// i + "_Name", and its points (longitude and latitude in degrees, radius 1) under
// i + "_Point" + the point number, four digits below 1000. Outlines of objects the catalogue
// lacks (LBN, Barnard, Sh 2 and the like) and outlines of fewer than three points are left
// out and counted in the report.

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/deep_sky/custom/TObjectOutline.h"

namespace {

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t')) text.pop_back();
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(text.begin());
  return text;
}

// Catalogue designations by the names an outline may carry: "NGC 1976", "IC 434", "M 42".
std::map<std::string, std::string> ReadDesignations(const char* path) {
  std::map<std::string, std::string> names;
  std::ifstream in(path);
  std::string line;
  static const std::regex messier("M ([0-9]+)");
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::string field;
    std::istringstream fields(line);
    while (std::getline(fields, field, '\t')) f.push_back(field);
    if (f.size() < 7) continue;
    const std::string prefix = f[1] == "1" ? "NGC " : f[1] == "2" ? "IC " : "M ";
    const std::string designation = Trim(f[6]);
    names.emplace(prefix + Trim(f[0]), designation);
    if (f.size() > 7) {
      std::istringstream cross(f[7]);
      std::string name;
      std::smatch m;
      while (std::getline(cross, name, ','))
        if (name = Trim(name); std::regex_match(name, m, messier)) names.emplace("M " + std::to_string(std::stol(m[1])), designation);
    }
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: build_deep_sky_outlines <catalogue text> <outlines.dat> <outline file>\n");
    return 2;
  }
  const std::map<std::string, std::string> designations = ReadDesignations(argv[1]);
  std::ifstream in(argv[2]);
  if (designations.empty() || !in) {
    std::fprintf(stderr, "build_deep_sky_outlines: cannot read %s or %s\n", argv[1], argv[2]);
    return 1;
  }
  struct Outline {
    std::string name;
    std::vector<std::pair<double, double>> points;  // degrees
  };
  std::vector<Outline> outlines;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    double ra = 0, dec = 0;
    std::string kind;
    if (!(fields >> ra >> dec >> kind)) continue;
    if (kind == "start") {
      std::string name;
      std::getline(fields, name);
      outlines.push_back({Trim(name), {}});
    }
    if (!outlines.empty()) outlines.back().points.emplace_back(ra * 15.0, dec);
  }
  TValueList list(false, 2);
  long written = 0, lacking = 0, short_ = 0;
  static const std::regex designation("(NGC|IC|M) *([0-9]+)", std::regex::icase);
  for (const Outline& outline : outlines) {
    std::smatch m;
    std::map<std::string, std::string>::const_iterator found = designations.end();
    if (std::regex_match(outline.name, m, designation)) {
      std::string kind = m[1];
      for (char& c : kind) c = char(std::toupper(static_cast<unsigned char>(c)));
      found = designations.find(kind + " " + std::to_string(std::stol(m[2])));
    }
    if (found == designations.end()) {
      ++lacking;
      continue;
    }
    if (outline.points.size() < 3) {
      ++short_;
      continue;
    }
    ++written;
    list.Set(TObjectOutline::NameKey(written), LStr255(found->second.c_str()), false);
    long j = 0;
    for (const auto& [ra, dec] : outline.points)
      TCartesian(ra, dec, 1.0).WriteToValueList(&list, TObjectOutline::PointKey(written, ++j));
  }
  list.WriteToFile(LFile(argv[3]));
  std::printf("build_deep_sky_outlines: %ld of %zu outlines written; left out: %ld of objects the catalogue lacks, "
              "%ld of fewer than three points\n",
              written, outlines.size(), lacking, short_);
  return 0;
}
