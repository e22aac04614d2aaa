/*
 * Keeps its own copy of the name given at construction, so the row can answer without asking the
 * option set.
 */
#include "options/TCustomNameItem.h"

TCustomNameItem::TCustomNameItem(SInt32 groupType, TSituation* situation, TOptions* options, const LStr255& name,
                                 SInt32 sortOrder, bool hasSettings, bool hasBrightnessSlider)
    : TOptionObjectItem(groupType, situation, options, sortOrder, hasSettings, hasBrightnessSlider),
      fCustomName(name) {}

TCustomNameItem::~TCustomNameItem() = default;
