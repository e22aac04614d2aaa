#pragma once
// The planet option set's rows in the options tree: in the solar-system group, the planets'
// row (TPlanetGroup) in place of a plain option row; inside it (group 8000), the rows of the
// shadow targets, the dark side, the surface guides, the location markers and the surface
// feature outlines, in this order. Each row listens to the option set.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddPlanetOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                         TOptionItem* parent);
