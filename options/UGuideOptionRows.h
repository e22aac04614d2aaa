#pragma once
// The coordinate guides' rows in the options tree. In the guides group (1000): with the
// advanced feature set one container row per guide (TGuideGroupItem), otherwise the few flat
// check-box rows that guide offers there (none for the galactic and supergalactic guides);
// the ecliptic guide adds its equinox and solstice rows in every edition. Inside a guide's
// container (its group type, 6000 to 6400), the check boxes of its parts. Every row carries
// the guide's group type and a sort key that puts the parts in a fixed order.

#include "platform/MacTypes.h"

class TDataBrowser;
class TOptionItem;
class TOptions;
class TSituation;

void AddGuideOptionRows(TOptions* options, TSituation* situation, TDataBrowser* browser, SInt32 group,
                        TOptionItem* parent);
