#pragma once
// Which rows of OpenNGC (kstars-data's OpenNGC.kscat) have a place in the sky: the source
// writes RA 0 and Dec 0 for the objects it cannot place (its non-existent entries), and no
// NGC or IC object lies exactly there.

inline bool OpenNGCRowHasPosition(bool raGiven, double raDegrees, bool decGiven, double decDegrees) {
  if (!raGiven || !decGiven) return false;
  return raDegrees != 0.0 || decDegrees != 0.0;
}
