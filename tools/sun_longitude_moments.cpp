// Finds when the Sun reaches given solar longitudes, with the program's own Sun
// (ProgramSun.h).
//
//   sun_longitude_moments <vsop87Dearth.js>
//       Reads lines "<longitude> <near>" from the standard input: a solar longitude
//       (degrees, J2000.0) and a Julian date (UT) near the moment sought. Writes one line a
//       request: the Julian date (UT) within half a year of <near> at which the Sun's
//       geocentric ecliptic longitude is <longitude>, to a few hundredths of a second.
//
// A line that is not two numbers stops the tool with a message.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "bodies/VSOP87DSource.h"
#include "tools/ProgramSun.h"

namespace {

constexpr int kEarth = 2;  // 0 Mercury ... 7 Neptune

int Fail(const std::string& message) {
  std::fprintf(stderr, "sun_longitude_moments: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: sun_longitude_moments <vsop87Dearth.js> < requests");
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(std::string("cannot read ") + argv[1]);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  VSOP87DSeriesSet earth;
  std::string error;
  if (!ParseVSOP87DSource(text, earth, error)) return Fail(std::string(argv[1]) + ": " + error);
  if (!CheckVSOP87DTermCounts(kEarth, earth, error)) return Fail(std::string(argv[1]) + ": " + error);

  ProgramSun sun(earth);
  std::string line;
  long number = 0;
  while (std::getline(std::cin, line)) {
    ++number;
    std::istringstream fields(line);
    double first = 0.0, second = 0.0;
    std::string rest;
    if (!(fields >> first >> second) || (fields >> rest) || !std::isfinite(first) || !std::isfinite(second))
      return Fail("line " + std::to_string(number) + " is not a longitude and a date");
    char out[64];
    std::snprintf(out, sizeof out, "%.8f\n", sun.Moment(first, second));
    std::fputs(out, stdout);
  }
  return 0;
}
