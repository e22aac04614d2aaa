#pragma once
// The star names of the d3-celestial package (data/starnames.json): by Hipparcos number, the
// proper name, Bayer and Flamsteed designations and the constellation abbreviation, turned
// into the fields of the program's auxiliary records (Mac Roman; the Bayer designation as a
// Greek-letter code, 'a' for alpha, followed by its superscript as digits).

#include <map>
#include <string>

struct CelestialStarName {
  std::string proper;         // Mac Roman
  std::string bayer;          // letter code and digits; empty for a Latin-letter designation
  std::string flamsteed;      // digits
  std::string constellation;  // IAU abbreviation
};

// False with the reason when the file cannot be read or is not a JSON object of objects.
bool ReadCelestialStarNames(std::string const& path, std::map<long, CelestialStarName>& names, std::string& error);

// The code of a Bayer designation given in UTF-8 ("α", "ν2", "π¹"); empty when it does not
// begin with a Greek letter.
std::string BayerCode(std::string const& utf8);
