/*
 * Defines the general boundaries row, in the main constellation group, through name item 13 and
 * its key and member.
 */
#include "options/TBoundariestItem.h"

#include "layers/constellations/TConstellationOptions.h"

TBoundariestItem::TBoundariestItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kRowsGroup, situation, options, true, 13,
                               TConstellationOptions::kBoundariesKey, &TConstellationOptions::fBoundaries) {}

TBoundariestItem::~TBoundariestItem() = default;
