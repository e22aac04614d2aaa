#pragma once
// The star option set's rows in the options tree: in the stars group, the star layer's row
// (TStarGroup); inside that row (group 7000), the row of the extrasolar-planet markers and,
// in editions with the advanced feature set, the rows of the variable-star rings, double-star
// bars, proper-motion lines, distance cut and magnitude cut, in this order. Each row listens
// to the option set.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddStarOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                       TOptionItem* parent);
