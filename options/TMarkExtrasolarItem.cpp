/*
 * Pairs the extrasolar marking key with the field that ReadSwitch returns, so the two must change
 * together.
 */
#include "options/TMarkExtrasolarItem.h"

#include "layers/stars/TStarOptions.h"

TMarkExtrasolarItem::TMarkExtrasolarItem(TSituation* situation, TStarOptions* options) : TStarMarkItem(situation, options, 34, kMarkExtraSolarKey) {}

TMarkExtrasolarItem::~TMarkExtrasolarItem() = default;

bool TMarkExtrasolarItem::ReadSwitch(const TStarOptions& options) const { return options.fMarkExtraSolar.GetBoolean(); }
