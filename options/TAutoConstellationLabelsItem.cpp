/*
 * Sets up the label row among the automatic identification rows, pairing name item 56 with the key
 * and member of the same setting.
 */
#include "options/TAutoConstellationLabelsItem.h"

#include "layers/constellations/TConstellationOptions.h"

TAutoConstellationLabelsItem::TAutoConstellationLabelsItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kAutoIdentifyRowsGroup, situation, options, false, 56,
                               TConstellationOptions::kAutoLabelsKey, &TConstellationOptions::fAutoLabels) {}

TAutoConstellationLabelsItem::~TAutoConstellationLabelsItem() = default;
