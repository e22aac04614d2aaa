/*
 * Answers each search with three zero dates and the neither-rises-nor-sets status, whatever the
 * arguments.
 */
#include "panels/time/TTimePlanetSelectionStandIn.h"

SInt16 TTimePlanetSelectionStandIn::GetRiseSetTransit(TSituation*, double& rise, double& transit, double& set, double,
                                                      bool) const {
  rise = transit = set = 0.0;
  return kNeitherRiseNorSet;
}
