/*
 * Creates the row that heads automatic identification, using name item 16 and the key and member
 * of the main switch.
 */
#include "options/TAutoIdentifyGroup.h"

#include "layers/constellations/TConstellationOptions.h"

TAutoIdentifyGroup::TAutoIdentifyGroup(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kAutoIdentifyRowsGroup, situation, options, true, 16,
                               TConstellationOptions::kAutoIdentifyKey, &TConstellationOptions::fAutoIdentify) {}

TAutoIdentifyGroup::~TAutoIdentifyGroup() = default;
