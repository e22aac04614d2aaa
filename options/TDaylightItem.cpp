/*
 * Connects the daylight row with the background set. The state is read from the member, while a
 * change goes by key through the value list together with the undo text that fits it.
 */
#include "options/TDaylightItem.h"

#include "layers/background/TBackgroundOptions.h"

namespace {
constexpr SInt16 kNameItem = 33;  // of string list 10167
constexpr SInt16 kHideUndoItem = 34, kShowUndoItem = 35;
}  // namespace

TDaylightItem::TDaylightItem(TSituation* situation, TBackgroundOptions* options)
    : TCustomNameItem(kBackgroundContainer, situation, options, LStr255(kOptionNameStrings, kNameItem), 8000, false,
                      false) {}

TDaylightItem::~TDaylightItem() = default;

bool TDaylightItem::GetOptionOn() const {
  const auto* options = static_cast<const TBackgroundOptions*>(fOptions);
  return options != nullptr && options->fDaylight.GetBoolean();
}

void TDaylightItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  // The text names the change just made: switching on takes item 35, switching off item 34.
  fOptions->SwitchViaValueList(fSituation, {{kBackgroundKeyStrings, kDaylightKey, on}},
                               on ? kShowUndoItem : kHideUndoItem);
}
