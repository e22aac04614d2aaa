/*
 * Presents the magnitude cut as a row with its own check box, whose state comes from the option
 * set and whose changes go back through the situation.
 */
#include "options/TMagnitudeCutItem.h"

#include "layers/options/TMagnitudeOptions.h"
#include "layers/stars/TStarOptions.h"

namespace {
// The star settings' page of the stars themselves: the cut's check box and range are there.
constexpr SInt32 kStarsPage = 1;
}  // namespace

TMagnitudeCutItem::TMagnitudeCutItem(SInt32 groupType, TSituation* situation, TMagnitudeOptions* options)
    : TOptionObjectItem(groupType, situation, options, 8000, true, false), fMagnitudeOptions(options) {}

TMagnitudeCutItem::~TMagnitudeCutItem() = default;

void TMagnitudeCutItem::GetOptionName(LStr255& outName) const { outName = LStr255(kOptionNameStrings, kCutNameItem); }

bool TMagnitudeCutItem::ParentIsOn() const {
  const auto* parent = dynamic_cast<const TOptionItem*>(GetParent());
  // A row with no parent, or whose parent is not an option row, counts as available.
  return parent == nullptr || parent->GetOptionOn();
}

bool TMagnitudeCutItem::GetOptionOn() const { return fMagnitudeOptions != nullptr && fMagnitudeOptions->GetCutOn(); }

void TMagnitudeCutItem::SetOptionOn(bool on) {
  if (fMagnitudeOptions == nullptr) return;
  fMagnitudeOptions->SwitchViaValueList(fSituation, {{kMagnitudeKeyStrings, kMagnitudeCutOnKey, on}}, kCutUndoItem);
}

void TMagnitudeCutItem::ShowSettings() {
  // The page is static, so it must be set before the base class opens the settings. Other
  // magnitude sets leave it alone.
  if (dynamic_cast<TStarOptions*>(fMagnitudeOptions) != nullptr) TStarOptions::sSettingsPage = kStarsPage;
  TOptionObjectItem::ShowSettings();
}
