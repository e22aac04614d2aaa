// The ground the observer stands on as the sky view meets it: a change list that hides the
// horizon (and, in dome editions, its labels) so that an object below it can be centred, and
// whether a selection is the observer's own body.

#include "document/TLabelOptions.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "scene/TScene.h"

void TScene::HideHorizonInValueList(TValueList* change) {
  if (change == nullptr || fSituation == nullptr) return;
  const TOptions* horizon = fSituation->GetHorizonLayerOptions();
  if (horizon == nullptr) return;
  LStr255 key;
  change->SetBoolean(horizon->CreateLabel(kOptionKeyStrings, kLayerOnKey, key), false, kSwitchMark);
  if (TProduct::GetProduct(true)->GetIsADomeProduct()) {
    // The labels are the label set's own key, read only with the set's guard present.
    change->SetBoolean(horizon->CreateLabel(kOptionKeyStrings, kValuesPresentKey, key), true, kSwitchMark);
    change->SetBoolean(horizon->CreateLabel(kLabelKeyStrings, kLabelsOnKey, key), false, kSwitchMark);
  }
}

bool TScene::IsSelectionOfObserversPlanet(const TSelection* selection) const {
  const auto* body = dynamic_cast<const TPlanetSelection*>(selection);
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  return body != nullptr && location != nullptr && location->GetLocationKind() == kPlanetLocationKind &&
         body->GetPlanetID() == location->GetPlanetID();
}
