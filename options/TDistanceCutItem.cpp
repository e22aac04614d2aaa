/*
 * Ties the common star-mark row to the distance cut by passing its key and reading the matching
 * flag.
 */
#include "options/TDistanceCutItem.h"

#include "layers/stars/TStarOptions.h"

TDistanceCutItem::TDistanceCutItem(TSituation* situation, TStarOptions* options) : TStarMarkItem(situation, options, 26, kDistanceCutKey) {}

TDistanceCutItem::~TDistanceCutItem() = default;

bool TDistanceCutItem::ReadSwitch(const TStarOptions& options) const { return options.fDistanceCut; }
