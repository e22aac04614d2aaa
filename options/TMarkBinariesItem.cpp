/*
 * Pairs the key for marking doubles with the field that ReadSwitch returns; both must mean the
 * same switch.
 */
#include "options/TMarkBinariesItem.h"

#include "layers/stars/TStarOptions.h"

TMarkBinariesItem::TMarkBinariesItem(TSituation* situation, TStarOptions* options) : TStarMarkItem(situation, options, 23, kMarkDoublesKey) {}

TMarkBinariesItem::~TMarkBinariesItem() = default;

bool TMarkBinariesItem::ReadSwitch(const TStarOptions& options) const { return options.fMarkDoubles.GetBoolean(); }
