// The rows of OpenNGC that the deep-sky catalogue keeps: ten of the source's non-existent
// entries (NGC 6991, IC 1064 and others) carry RA 0 and Dec 0 instead of no position, and
// would otherwise lie together at the vernal equinox.

#include "tools/OpenNGCRows.h"

#include <gtest/gtest.h>

TEST(OpenNGCRows, ObjectsAtRAAndDecZeroHaveNoPlace) {
  struct Case {
    bool raGiven;
    double ra;
    bool decGiven;
    double dec;
    bool kept;
  };
  const Case cases[] = {
      {true, 0.0, true, 0.0, false},          // NGC 6991 in the source
      {false, 0.0, true, 10.0, false},        // no RA
      {true, 10.0, false, 0.0, false},        // no Dec
      {true, 0.0, true, -5.5, true},          // on the colure
      {true, 83.8221, true, 0.0, true},       // on the equator
      {true, 10.684708, true, 41.26875, true},  // NGC 224
  };
  for (const Case& c : cases)
    EXPECT_EQ(OpenNGCRowHasPosition(c.raGiven, c.ra, c.decGiven, c.dec), c.kept) << c.ra << " " << c.dec;
}
