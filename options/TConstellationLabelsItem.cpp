/*
 * Gives the constellation names a row of their own by passing reading and switching on to the
 * inherited label methods.
 */
#include "options/TConstellationLabelsItem.h"

#include "layers/constellations/TConstellationOptions.h"

namespace {
constexpr SInt16 kLabelsNameStrings = 10155;
constexpr SInt16 kLabelsNameItem = 16;
}  // namespace

// Name item 0, key 0 and the null switch do no harm, because the three base methods that would use
// them are overridden here.
TConstellationLabelsItem::TConstellationLabelsItem(TSituation* situation, TConstellationOptions* options)
    : TConstellationOptionItem(kRowsGroup, situation, options, true, 0, 0, nullptr) {}

TConstellationLabelsItem::~TConstellationLabelsItem() = default;

void TConstellationLabelsItem::GetOptionName(LStr255& outName) const {
  outName = LStr255(kLabelsNameStrings, kLabelsNameItem);
}

bool TConstellationLabelsItem::GetOptionOn() const { return GetLabelOn(); }

void TConstellationLabelsItem::SetOptionOn(bool on) { SetLabelOn(on); }
