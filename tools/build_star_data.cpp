// Builds the program's main star file, the Hipparcos location file and the spectral-type
// file of the data folder.
//
//   build_star_data <stellarium stars folder> <starnames.json> <star_names.fab> <reference.fab>
//                   <star file> <location file> <spectral-type file>
//
// The stars of the stellarium-data package's four zone files (to about V 10.5, with HIP
// numbers to about V 9; no Tycho numbers: they are written 0), with Hipparcos proper motions
// where the side file has them, variability classes from the GCVS part and multiplicity from
// the WDS part, Bayer and Flamsteed designations from d3-celestial and the proper names the
// IAU approved from stellarium-data's western sky culture (one name a star), are sorted by declination and converted into a
// Hipparcos/Tycho catalogue file of 28-byte records (file type 10).
//
// Choices of this builder:
// - A parallax of at least 5 mas (within 200 pc, about five times Hipparcos's typical
//   error) counts as known; those stars, and only those, form the 3D block.
// - The high-proper-motion split is 500 mas a year (proper-motion sum of the two
//   components): the faster stars also form the high-proper-motion block.
// - Variability class from the GCVS amplitude: 1 below 0.06 magnitudes, 2 from 0.06 to 0.6
//   (and when no amplitude is given), 3 above 0.6. Multiplicity: a WDS entry marks the star
//   multiple, one whose closest companion lies within 2 arcseconds close multiple.
// - Stars that share a HIP number (components) take their proper motion from the side file;
//   names, variability, multiplicity and the location record go to the brightest.
//
// Location file: 16-byte big-endian records by HIP number (record n at byte 16 n, numbers
// 0 to 120499): 4 unused bytes, right ascension and declination (f32 degrees, J2000) and the
// distance (f32 parsecs; 0 without a parallax, -999 for a number no star has).
//
// Spectral-type file: the catalogued type of every HIP number whose stars carry one (the
// zone files' index into their spectral-type list), in the layout THipparcosSpectralTypes
// reads. Of the stars that share a HIP number at most one carries a type; the brightest
// one's wins should two.
//
// Each output is written beside its name and renamed into place: whole or not at all.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "layers/stars/THTStarConverter.h"
#include "layers/stars/THipparcosSpectralTypes.h"
#include "platform/LException.h"
#include "tools/CelestialStarNames.h"
#include "tools/MacRomanText.h"
#include "tools/StellariumStarNames.h"
#include "tools/StellariumStars.h"

namespace {

constexpr char const* kZoneFiles[] = {"stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat",
                                      "stars_3_1v0_4.cat"};
constexpr char const* kSpectralTypeList = "stars_hip_sp_0v0_4.cat";
constexpr double kKnownParallax = 5.0;        // mas
constexpr double kProperMotionSplit = 500.0;  // mas a year
constexpr double kCloseDouble = 2.0;          // arcseconds
constexpr long kLocationRecords = 120500;

int Fail(std::string const& message) {
  std::fprintf(stderr, "build_star_data: %s\n", message.c_str());
  return 1;
}

int VariabilityClass(double amplitude) {
  if (amplitude < 0.0) return 2;  // no amplitude given
  if (amplitude < 0.06) return 1;
  return amplitude <= 0.6 ? 2 : 3;
}

bool WriteFile(std::string const& path, std::vector<unsigned char> const& bytes) {
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
  }
  return std::rename(part.c_str(), path.c_str()) == 0;
}

bool WriteLocationFile(std::string const& path, std::vector<StellariumStar> const& stars,
                       std::unordered_map<long, std::size_t> const& primary) {
  std::vector<unsigned char> bytes(static_cast<std::size_t>(kLocationRecords) * 16, 0);
  auto putFloat = [](unsigned char* p, float value) {
    UInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutBigEndianU32(p, bits);
  };
  for (long n = 0; n < kLocationRecords; ++n) putFloat(bytes.data() + 16 * n + 12, -999.0f);
  for (auto const& [hip, index] : primary) {
    if (hip <= 0 || hip >= kLocationRecords) continue;
    StellariumStar const& star = stars[index];
    unsigned char* record = bytes.data() + 16 * hip;
    putFloat(record + 4, static_cast<float>(star.ra));
    putFloat(record + 8, static_cast<float>(star.dec));
    putFloat(record + 12, star.parallax > 0.0 ? static_cast<float>(1000.0 / star.parallax) : 0.0f);
  }
  return WriteFile(path, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    return Fail(
        "usage: build_star_data <stellarium stars folder> <starnames.json> <star_names.fab> <reference.fab> "
        "<star file> <location file> <spectral-type file>");
  }
  const auto started = std::chrono::steady_clock::now();
  const std::string folder = argv[1];
  const std::string starFile = argv[5];
  const std::string locationFile = argv[6];
  const std::string spectralTypeFile = argv[7];
  std::string error;

  std::vector<StellariumStar> stars;
  for (char const* name : kZoneFiles) {
    StellariumZoneFile info;
    if (!ReadStellariumZoneFile(folder + "/" + name, stars, info, error)) return Fail(error);
    // Every star lies in its zone when the grid's faces are numbered as the files were made.
    if (info.outsideZone != 0) {
      return Fail(std::string(name) + ": " + std::to_string(info.outsideZone) + " of " + std::to_string(info.stars) +
                  " stars lie outside their zones");
    }
  }
  std::map<long, std::pair<double, double>> motions;
  std::map<long, double> doubles, variables;
  std::map<long, CelestialStarName> names;
  std::vector<std::string> spectralTypeList;
  if (!ReadHipparcosProperMotions(folder + "/hip_pm.dat", motions, error) ||
      !ReadSpectralTypeList(folder + "/" + kSpectralTypeList, spectralTypeList, error) ||
      !ReadDoubleStars(folder + "/wds_hip_part.dat", doubles, error) ||
      !ReadVariableStars(folder + "/gcvs_hip_part.dat", variables, error) ||
      !ReadCelestialStarNames(argv[2], names, error)) {
    return Fail(error);
  }
  IAUStarNames iauNames;
  if (!ReadIAUStarNames(argv[3], argv[4], iauNames, error)) return Fail(error);
  const int unwritable = UseIAUProperNames(iauNames, names);

  // The brightest star of each HIP number carries what belongs to the number.
  std::unordered_map<long, std::size_t> primary;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    StellariumStar& star = stars[i];
    if (star.hip == 0) continue;
    auto motion = motions.find(star.hip);
    if (motion != motions.end()) {
      star.pmRA = motion->second.first;
      star.pmDec = motion->second.second;
    }
    auto known = primary.find(star.hip);
    if (known == primary.end() || star.magnitude < stars[known->second].magnitude) primary[star.hip] = i;
  }

  std::map<long, std::string> spectralTypes;
  for (std::size_t i = 0; i < stars.size(); ++i) {
    StellariumStar const& star = stars[i];
    if (star.hip == 0 || star.spectralType == 0) continue;
    if (star.spectralType >= static_cast<int>(spectralTypeList.size())) {
      return Fail("HIP " + std::to_string(star.hip) + ": spectral type " + std::to_string(star.spectralType) +
                  " is past the " + std::to_string(spectralTypeList.size()) + " lines of " + kSpectralTypeList);
    }
    std::string type;
    if (!ToMacRoman(spectralTypeList[static_cast<std::size_t>(star.spectralType)], type, false)) {
      return Fail("HIP " + std::to_string(star.hip) + ": its spectral type is not Mac Roman text");
    }
    if (!spectralTypes.contains(star.hip) || primary[star.hip] == i) spectralTypes[star.hip] = type;
  }

  // South to north, as the converter reads its source.
  struct Key {
    double dec, ra;
    std::size_t index;
  };
  std::vector<Key> keys(stars.size());
  for (std::size_t i = 0; i < stars.size(); ++i) keys[i] = {stars[i].dec, stars[i].ra, i};
  std::sort(keys.begin(), keys.end(), [](Key const& a, Key const& b) {
    return a.dec != b.dec ? a.dec < b.dec : a.ra != b.ra ? a.ra < b.ra : a.index < b.index;
  });

  std::string source;
  source.reserve(stars.size() * 100);
  char line[512];
  for (Key const& key : keys) {
    const std::size_t i = key.index;
    StellariumStar const& star = stars[i];
    const bool isPrimary = star.hip != 0 && primary[star.hip] == i;
    int variability = 0, multiplicity = 0;
    CelestialStarName const* name = nullptr;
    if (isPrimary) {
      auto variable = variables.find(star.hip);
      if (variable != variables.end()) variability = VariabilityClass(variable->second);
      auto pair = doubles.find(star.hip);
      if (pair != doubles.end()) multiplicity = pair->second > 0.0 && pair->second < kCloseDouble ? 2 : 1;
      auto named = names.find(star.hip);
      if (named != names.end()) name = &named->second;
    }
    char* at = line;
    char* const end = line + sizeof line;
    auto number = [&](double value, int decimals) {
      at = std::to_chars(at, end, value, std::chars_format::fixed, decimals).ptr;
      *at++ = '\t';
    };
    auto integer = [&](long value) {
      at = std::to_chars(at, end, value).ptr;
      *at++ = '\t';
    };
    number(star.dec, 9);
    number(star.ra, 9);
    number(star.magnitude, 3);
    number(star.bv, 3);
    if (star.parallax > 0.0) at = std::to_chars(at, end, star.parallax, std::chars_format::fixed, 2).ptr;
    *at++ = '\t';
    number(star.pmRA, 2);
    number(star.pmDec, 2);
    integer(star.hip);
    integer(0);  // TYC1, TYC2, TYC3
    integer(0);
    integer(0);
    integer(variability);
    at = std::to_chars(at, end, multiplicity).ptr;
    source.append(line, static_cast<std::size_t>(at - line));
    if (name != nullptr) {
      source += '\t' + name->proper + '\t' + name->bayer + '\t' + name->flamsteed + '\t' + name->constellation;
    }
    source += '\n';
  }

  const std::string part = starFile + ".part";
  long written = 0, threeD = 0, fast = 0;
  try {
    auto* stream = new LDataStream(source.data(), static_cast<SInt32>(source.size()));
    THTStarConverter converter(stream, static_cast<long>(stars.size()), kKnownParallax, kProperMotionSplit);
    LFile output(part);
    converter.DoConversion(&output);
    written = converter.GetStarsWritten();
    threeD = converter.Get3DStars();
    fast = converter.GetHighProperMotionStars();
  } catch (LException const& e) {
    return Fail("the star file could not be made (error " + std::to_string(e.GetErrorCode()) + ")");
  }
  if (written != static_cast<long>(stars.size())) {
    return Fail(std::to_string(written) + " of " + std::to_string(stars.size()) + " stars were written");
  }
  if (std::rename(part.c_str(), starFile.c_str()) != 0) return Fail("cannot rename " + part);
  if (!WriteLocationFile(locationFile, stars, primary)) return Fail("cannot write " + locationFile);
  const std::vector<unsigned char> spectralTypeBytes = THipparcosSpectralTypes::MakeFile(spectralTypes);
  if (spectralTypeBytes.empty()) return Fail("more spectral types than the spectral-type file can number");
  if (!WriteFile(spectralTypeFile, spectralTypeBytes)) return Fail("cannot write " + spectralTypeFile);

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("build_star_data: %ld stars (%zu HIP numbers, %zu with spectral types, %ld in the 3D block, %ld fast) in "
              "%.2f s; %zu IAU proper names (left out: %d of a second star, %d second names, %d without a Mac Roman "
              "form)\n",
              written, primary.size(), spectralTypes.size(), threeD, fast, seconds, iauNames.byHip.size(),
              iauNames.secondStars, iauNames.secondNames, unwritable);
  return 0;
}
