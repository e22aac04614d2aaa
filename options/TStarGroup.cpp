/*
 * Only forwards to TOptionObjectItem, with group 7000 for the star rows.
 */
#include "options/TStarGroup.h"

#include "layers/stars/TStarOptions.h"

TStarGroup::TStarGroup(TSituation* situation, TStarOptions* options)
    : TOptionObjectItem(kStarRowsGroup, situation, options, 8000, true, true) {}

TStarGroup::~TStarGroup() = default;
