/*
 * Places the illustration row in the automatic identification group, with name item 55 and a key
 * and member that must name one setting.
 */
#include "options/TAutoIllustrationsItem.h"

#include "layers/constellations/TConstellationOptions.h"

TAutoIllustrationsItem::TAutoIllustrationsItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kAutoIdentifyRowsGroup, situation, options, false, 55,
                               TConstellationOptions::kAutoIllustrationsKey,
                               &TConstellationOptions::fAutoIllustrations) {}

TAutoIllustrationsItem::~TAutoIllustrationsItem() = default;
