/*
 * Describes the stick figure row to its base class by group, name item 54, settings key and the
 * member holding the switch.
 */
#include "options/TAutoStickFiguresItem.h"

#include "layers/constellations/TConstellationOptions.h"

TAutoStickFiguresItem::TAutoStickFiguresItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kAutoIdentifyRowsGroup, situation, options, false, 54,
                               TConstellationOptions::kAutoStickFiguresKey,
                               &TConstellationOptions::fAutoStickFigures) {}

TAutoStickFiguresItem::~TAutoStickFiguresItem() = default;
