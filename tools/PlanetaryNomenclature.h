#pragma once
// The named surface features of the solar system's bodies in Stellarium's nomenclature file
// (IAU names; centres and sizes from the USGS Gazetteer of Planetary Nomenclature), as the
// data builders read it: one list a body, longitudes counted eastward whatever the body's
// convention in the source (told by features of published place).

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

struct NomenclatureFeature {
  std::string name;  // Mac Roman
  std::string kind;  // Mac Roman, capitalised ("Crater", "Satellite feature")
  double latitude = 0, longitude = 0;  // degrees, planetocentric; longitude east, 0 ... 360
  double diameterKm = 0;               // 0 when the source gives none
};

struct Nomenclature {
  std::vector<std::string> order;  // the bodies in the file's order
  std::map<std::string, std::vector<NomenclatureFeature>> bodies;
  std::set<std::string> westward;  // bodies whose source longitudes counted westward
  long unusable = 0;               // lines that could not be read
};

// Body names become file names: letters, digits, spaces and hyphens only.
bool IsSafeBodyName(const std::string& name);

// Reads the gzip-compressed file; throws std::runtime_error when it cannot be read or a
// body's reference features fit neither longitude convention.
Nomenclature ReadNomenclature(const std::filesystem::path& file);
