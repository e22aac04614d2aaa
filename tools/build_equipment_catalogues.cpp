// Builds the equipment catalogues of the data folder's "Equipment" folder from the default
// oculars list (default_ocular.ini) that the stellarium program carries inside its binary:
// telescopes (name, aperture, focal ratio), eyepieces (name, focal length, apparent field),
// binoculars (name, power, aperture, width of the field at 1000 yards in feet), cameras
// (name, pixels across and down, chip width and height, colour) split into CCD and DSLR
// cameras by name, and the lenses split into Barlow lenses (factor above 1) and reducers.
// The list has no finders: three common ones are written by hand and said to be so.
//   build_equipment_catalogues <stellarium binary> <output folder>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

// section -> item number -> key -> value
using Sections = std::map<std::string, std::map<int, std::map<std::string, std::string>>>;

bool Printable(unsigned char c) { return (c >= 32 && c < 127) || c == '\n' || c == '\r' || c == '\t'; }

// The ini text: the run of printable bytes around the first "oculars_version=".
std::string FindList(const std::string& binary) {
  const std::size_t at = binary.find("[General]\noculars_version=");
  if (at == std::string::npos) return {};
  std::size_t end = at;
  while (end < binary.size() && Printable(static_cast<unsigned char>(binary[end]))) ++end;
  return binary.substr(at, end - at);
}

Sections Parse(const std::string& text) {
  Sections sections;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    const std::size_t slash = line.find('\\'), equals = line.find('=');
    if (slash == std::string::npos || equals == std::string::npos || slash > equals) continue;
    try {
      sections[section][std::stoi(line.substr(0, slash))][line.substr(slash + 1, equals - slash - 1)] = line.substr(equals + 1);
    } catch (...) {
    }
  }
  return sections;
}

// A name as a catalogue field: no commas, at most 200 bytes.
std::string Name(std::string name) {
  for (char& c : name)
    if (c == ',') c = ';';
  return name.substr(0, 200);
}

double Number(const std::map<std::string, std::string>& item, const char* key) {
  const auto found = item.find(key);
  if (found == item.end()) return 0.0;
  try {
    return std::stod(found->second);
  } catch (...) {
    return 0.0;
  }
}

std::string Format(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

bool IsDSLR(const std::string& name) {
  for (const char* maker : {"EOS", "Nikon", "SLR", "Canon", "Sony", "Pentax"})
    if (name.find(maker) != std::string::npos) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_equipment_catalogues <stellarium binary> <output folder>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string binary((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string list = FindList(binary);
  if (list.empty()) {
    std::fprintf(stderr, "build_equipment_catalogues: no oculars list in %s\n", argv[1]);
    return 1;
  }
  const Sections sections = Parse(list);
  std::ostringstream telescopes, eyepieces, binoculars, ccds, dslrs, barlows, reducers, finders;
  int counts[7] = {};
  for (const auto& [number, item] : sections.count("telescope") ? sections.at("telescope") : decltype(sections.begin()->second){}) {
    const double aperture = Number(item, "diameter"), focalLength = Number(item, "focalLength");
    if (aperture <= 0) continue;
    telescopes << Name(item.at("name")) << ',' << Format(aperture) << ',' << Format(focalLength / aperture) << '\n';
    ++counts[0];
  }
  for (const auto& [number, item] : sections.count("ocular") ? sections.at("ocular") : decltype(sections.begin()->second){}) {
    const auto kind = item.find("binoculars");
    if (kind != item.end() && kind->second == "true") {
      // For binoculars the list keeps the true field as afov, the power as efl and the
      // aperture as fieldstop.
      const double field = Number(item, "afov") * M_PI / 180.0;
      binoculars << Name(item.at("name")) << ',' << Format(Number(item, "efl")) << ',' << Format(Number(item, "fieldstop"))
                 << ',' << Format(std::sin(field) * 3000.0) << '\n';
      ++counts[2];
    } else {
      eyepieces << Name(item.at("name")) << ',' << Format(Number(item, "efl")) << ',' << Format(Number(item, "afov")) << '\n';
      ++counts[1];
    }
  }
  for (const auto& [number, item] : sections.count("ccd") ? sections.at("ccd") : decltype(sections.begin()->second){}) {
    const std::string name = item.at("name");
    std::ostringstream& out = IsDSLR(name) ? dslrs : ccds;
    out << Name(name) << ',' << Format(Number(item, "resolutionX")) << ',' << Format(Number(item, "resolutionY")) << ','
        << Format(Number(item, "chip_width")) << ',' << Format(Number(item, "chip_height")) << ",1\n";
    ++counts[IsDSLR(name) ? 4 : 3];
  }
  for (const auto& [number, item] : sections.count("lens") ? sections.at("lens") : decltype(sections.begin()->second){}) {
    const double factor = Number(item, "multipler");
    (factor > 1.0 ? barlows : reducers) << Name(item.at("name")) << ',' << Format(factor) << '\n';
    ++counts[factor > 1.0 ? 5 : 6];
  }
  // Hand-written: the list has no finders.
  finders << "Telrad (hand-written),Telrad,4\n"
          << "Rigel QuikFinder (hand-written),Rigel QuikFinder,2\n"
          << "8x50 finder (hand-written),Optical finder,5.8\n";

  const std::filesystem::path folder(argv[2]);
  std::filesystem::create_directories(folder);
  const std::pair<const char*, std::ostringstream*> files[] = {
      {"Telescopes.txt", &telescopes}, {"Eyepieces.txt", &eyepieces}, {"Barlow Lenses.txt", &barlows},
      {"Focal Reducers.txt", &reducers}, {"Finderscopes.txt", &finders}, {"CCD Cameras.txt", &ccds},
      {"DSLR Cameras.txt", &dslrs}, {"Binoculars.txt", &binoculars}};
  for (const auto& [name, text] : files) {
    std::ofstream out(folder / name, std::ios::binary);
    out << text->str();
    if (!out) {
      std::fprintf(stderr, "build_equipment_catalogues: cannot write %s\n", (folder / name).c_str());
      return 1;
    }
  }
  std::printf("build_equipment_catalogues: %d telescopes, %d eyepieces, %d binoculars, %d CCD and %d DSLR cameras, "
              "%d Barlow lenses, %d reducers, 3 hand-written finders\n",
              counts[0], counts[1], counts[2], counts[3], counts[4], counts[5], counts[6]);
  return 0;
}
