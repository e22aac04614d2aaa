#pragma once
// The on-screen information's rows in the options tree: in the guides group (1000) its row
// (with the advanced feature set the info layer's container, otherwise the compass row), and
// inside the container (5900) the show-only-while-scrolling row, except in dome editions.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddInfoOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                       TOptionItem* parent);
