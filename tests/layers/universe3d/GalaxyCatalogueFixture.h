#pragma once
// Lines of the 3D galaxy catalogue text written field by field at their columns, synthetic
// catalogues of any size, and a clean slate for the handler's program-wide arrays.

#include <string>

namespace galaxy_test {

// Each field is written from its first column, cut to its width; empty fields stay blank.
struct GalaxyFields {
  std::string number{};         // 1-8
  std::string longitude{};      // 45-52, supergalactic, degrees
  std::string latitude{};       // 54-61
  std::string magnitude{};      // 62-68, absolute for H = 100
  std::string diameter{};       // 69-74, kpc for H = 100
  std::string axisRatio{};      // 76-79
  std::string positionAngle{};  // 81-84, degrees
  std::string type{};           // 86-88
  std::string kept{};           // 90-96
  std::string velocity{};       // 97-104, km/s
  std::string designation{};    // 129-141
  std::string group{};          // 145-149
  std::string filament{};       // 157-165
  std::string typeString{};     // 167-170
  size_t length = 170;          // the line is padded with spaces (or cut) to this length
};

std::string GalaxyLine(const GalaxyFields& fields);

// `count` galaxies spread through a sphere of 300 million light-years (H = 70.8), each
// with a catalogue number, magnitude, type, filament and group; the same text for the same
// seed.
std::string SyntheticCatalogue(int count, unsigned seed = 1);

// Empties the handler's attribute arrays, counters and histogram.
void ResetGalaxyStatics();

}  // namespace galaxy_test
