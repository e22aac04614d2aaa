/*
 * Rebuilds six of the user's equipment lists from numbered text entries. ReadFromValueList empties
 * the lists, then runs ReadAll for each kind of item; ReadAll has Fields split entry 1, 2, 3 and
 * so on, and passes the numbers and name to a lambda that checks them and appends the item. The
 * lists are static and own their items, so pointers to earlier items must be dropped before a
 * call.
 */
#include "equipment/TEquipmentPreferences.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TDSLR.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFinderscope.h"
#include "equipment/TTelescope.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// The numbers before the name and the name; false when the entry is missing.
bool Fields(const TValueList& list, const char* stem, long n, int count, std::vector<double>& numbers,
            LStr255& name) {
  LStr255 key(stem);
  key.Append(n);
  LStr255 value;
  if (!list.Get(key, value)) return false;
  std::string text = ToStdString(value);
  numbers.clear();
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    const size_t end = text.find(';', at);
    // The name from an earlier entry is still in place on this return; ReadAll's size test keeps
    // it from being used.
    if (end == std::string::npos) return true;  // too few fields: numbers stay short
    const std::string field = text.substr(at, end - at);
    char* stop = nullptr;
    const double number = std::strtod(field.c_str(), &stop);
    // A field without a leading number becomes NAN instead of being dropped, so the later numbers
    // keep their positions. "80mm" reads as 80, because strtod stops at the first character it
    // cannot use.
    numbers.push_back(stop != field.c_str() ? number : NAN);
    at = end + 1;
  }
  while (at < text.size() && text[at] == ' ') ++at;
  // The rest is the name, semicolons included: with count 3, "200;10;1; My; scope" gives 200, 10,
  // 1 and "My; scope".
  name = LStr255(text.substr(at).c_str());
  return true;
}

bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

template <class Make>
int ReadAll(const TValueList& list, const char* stem, int count, Make make) {
  int skipped = 0;
  std::vector<double> numbers;
  LStr255 name;
  // The first missing number ends the list: with entries 1 and 3 only, entry 3 is not reached. An
  // unreadable entry is counted and the loop goes on.
  for (long n = 1;; ++n) {
    if (!Fields(list, stem, n, count, numbers, name)) break;
    // The size test must come first, because the lambdas index the numbers without checking.
    if (numbers.size() != size_t(count) || !make(numbers, name)) {
      std::fprintf(stderr, "Equipment: entry %s%ld does not read; skipped\n", stem, n);
      ++skipped;
    }
  }
  return skipped;
}

}  // namespace

int TEquipmentPreferences::ReadFromValueList(const TValueList& list) {
  TTelescope::sTelescopes.clear();
  TEyepiece::sEyepieces.clear();
  TCCD::sCCDs.clear();
  TDSLR::sDSLRs.clear();
  TFinderscope::sFinderscopes.clear();
  TBinoculars::sBinoculars.clear();
  int skipped = 0;
  skipped += ReadAll(list, "Telescope", 3, [](const std::vector<double>& v, const LStr255& name) {
    if (!Positive(v[0]) || !Positive(v[1])) return false;
    // Only exactly 1 means an equatorial mount; an unreadable mount field is NAN, compares unequal
    // and gives false.
    TTelescope::sTelescopes.push_back(std::make_unique<TTelescope>(name, v[0], v[1], v[2] == 1.0));
    return true;
  });
  skipped += ReadAll(list, "Eyepiece", 2, [](const std::vector<double>& v, const LStr255& name) {
    if (!Positive(v[0]) || !Positive(v[1])) return false;
    TEyepiece::sEyepieces.push_back(std::make_unique<TEyepiece>(name, v[0], v[1] * kRadiansPerDegree));
    return true;
  });
  skipped += ReadAll(list, "Camera", 2, [](const std::vector<double>& v, const LStr255& name) {
    if (!Positive(v[0]) || !Positive(v[1])) return false;
    TCCD::sCCDs.push_back(std::make_unique<TCCD>(name, v[0], v[1]));
    return true;
  });
  skipped += ReadAll(list, "DigitalCamera", 2, [](const std::vector<double>& v, const LStr255& name) {
    if (!Positive(v[0]) || !Positive(v[1])) return false;
    TDSLR::sDSLRs.push_back(std::make_unique<TDSLR>(name, v[0], v[1]));
    return true;
  });
  skipped += ReadAll(list, "Finder", 2, [](const std::vector<double>& v, const LStr255& name) {
    if (!std::isfinite(v[0]) || !Positive(v[1])) return false;
    // The cast cuts the kind to a whole number, so 2.7 gives 2; the constructor turns a kind
    // outside 1 to 3 into 3.
    TFinderscope::sFinderscopes.push_back(std::make_unique<TFinderscope>(name, SInt32(v[0]), v[1] * kRadiansPerDegree));
    return true;
  });
  skipped += ReadAll(list, "Binoculars", 1, [](const std::vector<double>& v, const LStr255& name) {
    if (!Positive(v[0])) return false;
    TBinoculars::sBinoculars.push_back(std::make_unique<TBinoculars>(name, v[0] * kRadiansPerDegree));
    return true;
  });
  return skipped;
}
