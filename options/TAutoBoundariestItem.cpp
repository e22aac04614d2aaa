/*
 * Binds the row for the identified constellation's boundary to name item 53, its settings key and
 * the option member that holds its state.
 */
#include "options/TAutoBoundariestItem.h"

#include "layers/constellations/TConstellationOptions.h"

TAutoBoundariestItem::TAutoBoundariestItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kAutoIdentifyRowsGroup, situation, options, false, 53,
                               TConstellationOptions::kAutoBoundariesKey, &TConstellationOptions::fAutoBoundaries) {}

TAutoBoundariestItem::~TAutoBoundariestItem() = default;
