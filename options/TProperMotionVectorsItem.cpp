/*
 * Gives the shared star-mark row name item 24 and kShowVectorsKey, and reads the matching state
 * from fShowVectors; TStarMarkItem does the switching.
 */
#include "options/TProperMotionVectorsItem.h"

#include "layers/stars/TStarOptions.h"

TProperMotionVectorsItem::TProperMotionVectorsItem(TSituation* situation, TStarOptions* options) : TStarMarkItem(situation, options, 24, kShowVectorsKey) {}

TProperMotionVectorsItem::~TProperMotionVectorsItem() = default;

bool TProperMotionVectorsItem::ReadSwitch(const TStarOptions& options) const { return options.fShowVectors.GetBoolean(); }
