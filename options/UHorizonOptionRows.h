#pragma once
// The horizon options' row in the options tree: in the horizon's group (its layer id, 1500),
// one option row with the on/off switch, the compass-point labels and the settings button,
// without a brightness slider. The row listens to the option set.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddHorizonOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                          TOptionItem* parent);
