// Writes a postal-code file of the data folder from the zipcodes package's table of the
// United States (lib/codes.js: `exports.codes = {"<zip>": {"zip", "latitude", "longitude",
// ...}, ...};`):
//     build_postal_codes <codes.js> <output file>
//
// The file is a run of 26-byte records sorted by code in unsigned byte order: 25 characters
// of text, the code field (six characters: "U" and the five digits of the code), the latitude
// (degrees, north positive) and the longitude (degrees, west positive), each separated from
// the next by one space and padded with spaces, then a line feed. A code that is not five
// digits, or a position that does not parse or lies off the globe, is skipped and counted.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonReader.h"

namespace {

constexpr std::size_t kRecordText = 25;

bool ReadNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool FiveDigits(const std::string& code) {
  return code.size() == 5 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: build_postal_codes <codes.js> <output file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "build_postal_codes: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // The table is the first JavaScript assignment (exports.codes; exports.stateMap follows):
  // the reader stops at the end of its object literal.
  const std::size_t open = text.find('{'), close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close < open) {
    std::fprintf(stderr, "build_postal_codes: %s holds no table\n", argv[1]);
    return 1;
  }
  text = text.substr(open, close - open + 1);

  std::vector<std::string> records;
  long skipped = 0;
  try {
    JsonReader(text).ForEachMemberObject([&](const std::string& key, const JsonReader::Object& entry) {
      const auto zip = entry.find("zip"), lat = entry.find("latitude"), lon = entry.find("longitude");
      const std::string code = zip != entry.end() ? zip->second : key;
      double latitude = 0.0, longitude = 0.0;
      if (!FiveDigits(code) || lat == entry.end() || lon == entry.end() || !ReadNumber(lat->second, latitude) ||
          !ReadNumber(lon->second, longitude) || std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0) {
        ++skipped;
        return;
      }
      // Longitudes of the records count westwards.
      char line[64];
      std::snprintf(line, sizeof line, "U%s %.4f %.4f", code.c_str(), latitude, longitude == 0.0 ? 0.0 : -longitude);
      std::string record(line);
      if (record.size() > kRecordText) {
        ++skipped;
        return;
      }
      record.resize(kRecordText, ' ');
      record += '\n';
      records.push_back(record);
    });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "build_postal_codes: %s: %s\n", argv[1], error.what());
    return 1;
  }
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end(),
                            [](const std::string& a, const std::string& b) { return a.compare(0, 6, b, 0, 6) == 0; }),
                records.end());
  std::error_code made;
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), made);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& record : records) out << record;
    if (!out) {
      std::fprintf(stderr, "build_postal_codes: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "build_postal_codes: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("build_postal_codes: %zu codes, %ld skipped\n", records.size(), skipped);
  return 0;
}
