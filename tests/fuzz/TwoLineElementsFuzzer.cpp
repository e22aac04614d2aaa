// The two-line element sets: the input cut at its line ends into a title and two lines,
// parsed and checked, every field read in every unit, and the orbit built from the set
// moved by SGP4 or SDP4 over a few days either side of its epoch.

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "time/orbits/cEci.h"
#include "time/orbits/cOrbit.h"
#include "time/orbits/cTle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // a set is three short lines
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = char(data[i]);
    if (c == '\n' || c == '\r') {
      if (!lines.back().empty()) lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  lines.resize(3);
  cTle tle(lines[0], lines[1], lines[2]);
  tle.Initialize();
  for (int field = 0; field < cTle::kFieldCount; ++field) {
    for (cTle::eUnits units : {cTle::kUnitsRadians, cTle::kUnitsDegrees, cTle::kUnitsNative}) {
      tle.getField(cTle::eField(field), units);
      std::string text;
      tle.getField(cTle::eField(field), units, &text, true);
    }
  }
  cTle::CheckSum(lines[1]);
  cTle::ExpToDecimal(lines[1].substr(0, 8));
  if (!tle.IsValid()) return 0;

  cOrbit orbit(tle);
  orbit.LaunchYear();
  orbit.LaunchDate();
  orbit.PeriodMinutes();
  for (double minutes = -4320.0; minutes <= 4320.0; minutes += 720.0) {
    cEci eci;
    orbit.getPosition(minutes, &eci);
  }
  return 0;
}
