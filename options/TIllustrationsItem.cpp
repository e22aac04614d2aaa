/*
 * Gives the base row a key and a pointer to the matching member of the constellation options;
 * change both together.
 */
#include "options/TIllustrationsItem.h"

#include "layers/constellations/TConstellationOptions.h"

TIllustrationsItem::TIllustrationsItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kRowsGroup, situation, options, true, 14,
                               TConstellationOptions::kIllustrationsKey, &TConstellationOptions::fIllustrations) {}

TIllustrationsItem::~TIllustrationsItem() = default;
