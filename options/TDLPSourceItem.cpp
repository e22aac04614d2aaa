/*
 * Puts one town glow into the options tree through a plain pointer that the row does not own.
 * Name, state, switching and settings all go through that pointer, and each copes with null. Once
 * the removal notification has cleared it, the row answers with the name copied at construction,
 * reads as off and ignores clicks.
 */
#include "options/TDLPSourceItem.h"

#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundDialogServices.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "layers/background/TLightPollutionSourceDialog.h"
#include "options/TDistantLightPollutionGroup.h"

TDLPSourceItem::TDLPSourceItem(TSituation* situation, TBackgroundOptions* options,
                               TDistantLightPollutionSource* source)
    : TCustomNameItem(TDistantLightPollutionGroup::kTownGlowRowsGroup, situation, options,
                      source != nullptr ? source->fName : LStr255(), 8000, true, false),
      fSource(source) {}

TDLPSourceItem::~TDLPSourceItem() = default;

void TDLPSourceItem::GetOptionName(LStr255& outName) const {
  outName = fSource != nullptr ? fSource->fName : fCustomName;
}

bool TDLPSourceItem::ParentIsOn() const {
  const auto* parent = dynamic_cast<const TOptionItem*>(GetParent());
  return parent == nullptr || parent->GetOptionOn();
}

bool TDLPSourceItem::GetOptionOn() const { return fSource != nullptr && fSource->fSwitch.GetBoolean(); }

void TDLPSourceItem::SetOptionOn(bool on) {
  if (fSource == nullptr) return;
  // The switch is changed on the glow itself and not through the option set's value list, so the
  // redraw of the skies and of this row has to be asked for here.
  fSource->fSwitch.SetBooleanWithFade(on, fSituation, nullptr);
  TBackgroundDialogServices::Get().RefreshAllScenes();
  if (TProduct::GetProduct(true)->GetIsADriftmarkProduct())
    TBackgroundDialogServices::Get().SendIdenticalPrefsToLumenvault();
  UpdateItem(0);
}

void TDLPSourceItem::ShowSettings() {
  if (fSource != nullptr) TLightPollutionSourceDialog::Open(nullptr, fSource, nullptr, false);
}

void TDLPSourceItem::HandleNotification(SInt32 notification) {
  // The pointer is cleared before the base class handles the removal, so nothing done there can
  // reach the glow through this row.
  if (notification == kNotifyRemoved) fSource = nullptr;
  TCustomNameItem::HandleNotification(notification);
}
