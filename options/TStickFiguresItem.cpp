/*
 * Ties the row to the stick figures key and the fStickFigures member. Both overrides name
 * TOptionObjectItem explicitly, stepping over the direct base, so changes to these methods in
 * TConstellationOptionItem do not reach this row.
 */
#include "options/TStickFiguresItem.h"

#include "layers/constellations/TConstellationOptions.h"

TStickFiguresItem::TStickFiguresItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kRowsGroup, situation, options, true, 15,
                               TConstellationOptions::kStickFiguresKey, &TConstellationOptions::fStickFigures) {}

TStickFiguresItem::~TStickFiguresItem() = default;

void TStickFiguresItem::GetItemNameForDisplay(LStr255& outName) const {
  TOptionObjectItem::GetItemNameForDisplay(outName);
}

bool TStickFiguresItem::HasLabel() const { return TOptionObjectItem::HasLabel(); }
