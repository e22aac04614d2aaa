/*
 * Shows and switches local light pollution, reading the value from the background option set and
 * writing it through the situation by key.
 */
#include "options/TLocalLightPollutionItem.h"

#include "layers/background/TBackgroundOptions.h"

namespace {
constexpr SInt16 kNameItem = 40;  // of string list 10167
constexpr SInt16 kUndoItem = 63;
}  // namespace

TLocalLightPollutionItem::TLocalLightPollutionItem(TSituation* situation, TBackgroundOptions* options)
    : TCustomNameItem(kBackgroundContainer, situation, options, LStr255(kOptionNameStrings, kNameItem), 15000, true,
                      false) {}

TLocalLightPollutionItem::~TLocalLightPollutionItem() = default;

bool TLocalLightPollutionItem::GetOptionOn() const {
  // The cast does not check the type; it relies on the constructor accepting just
  // TBackgroundOptions. A null set stays null and reads as off.
  const auto* options = static_cast<const TBackgroundOptions*>(fOptions);
  return options != nullptr && options->fLocalLightPollution.GetBoolean();
}

void TLocalLightPollutionItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  fOptions->SwitchViaValueList(fSituation, {{kBackgroundKeyStrings, kLocalLightPollutionKey, on}}, kUndoItem);
}
