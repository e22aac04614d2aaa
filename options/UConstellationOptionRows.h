#pragma once
// The constellation option set's rows in the options tree: in the constellations group (the
// set's own group, or its options identifier), the rows of the labels, boundaries,
// illustrations and stick figures and the automatic identification row; inside that row
// (group 5100), the rows of the identified constellation's label, boundary, illustration and
// stick figure. Each row listens to the option set.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddConstellationOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                                TOptionItem* parent);
