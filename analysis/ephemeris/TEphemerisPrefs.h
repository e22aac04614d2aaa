#pragma once
// The ephemeris generator's preferences, which the application keeps with its own and
// installs at start-up: the two filters, the minimum altitude (degrees) and the list of
// ephemeris items (info-atom identifiers, each switched on or off), in the order of the
// table's columns. Until the application installs them the window uses a record of its own
// with both filters off, a minimum of 0 degrees and no items.

#include <memory>
#include <vector>

class TChooserAtom;

struct TEphemerisPrefs {
  bool* sunBelowHorizon = nullptr;
  bool* minimumAltitudeOn = nullptr;
  double* minimumAltitude = nullptr;
  std::vector<std::unique_ptr<TChooserAtom>>* items = nullptr;

  // The application's record (asked anew each time: it may replace its list), or the
  // window's own.
  static TEphemerisPrefs Get();
  using Source = TEphemerisPrefs (*)();
  static void Install(Source source);
};
