/*
 * Pairs the variable-star marking key with the field ReadSwitch reads; a mismatch would show
 * another switch's state.
 */
#include "options/TMarkVariableItem.h"

#include "layers/stars/TStarOptions.h"

TMarkVariableItem::TMarkVariableItem(TSituation* situation, TStarOptions* options) : TStarMarkItem(situation, options, 22, kMarkVariablesKey) {}

TMarkVariableItem::~TMarkVariableItem() = default;

bool TMarkVariableItem::ReadSwitch(const TStarOptions& options) const { return options.fMarkVariables.GetBoolean(); }
