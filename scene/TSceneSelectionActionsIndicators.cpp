// Adding a field-of-view indicator around an object from the sky's contextual menu: the
// reticles (Telrad, Rigel QuikFinder) join their list at once; a circle or a rectangle, of
// the size for new indicators, opens its edit dialog, which adds it on OK. Commands 1052
// to 1055 add to the indicator handler's list, shared by every sky window; 1056 to 1059 to
// this window's own.

#include <vector>

#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEditIndicatorDialog.h"
#include "layers/background/TEditIndicatorServices.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TRigelQuickfinderIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionActions.h"

bool TSceneSelectionActions::AddNewIndicator(TScene* scene, long command, const TCartesian& j2000) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  auto* layer = situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
  if (layer == nullptr || command < 1052 || command > 1059) return false;
  const bool shared = command <= 1055;
  std::vector<TIndicatorBase*>* list = nullptr;
  if (!shared)
    list = &layer->GetUserIndicators();
  else if (TTelradLH::sSingleInstance != nullptr)
    list = &TTelradLH::sSingleInstance->GetAllChartsIndicators();
  if (list == nullptr) return false;

  double width = 0.0, height = 0.0;
  TEditIndicatorServices::Get().GetNewIndicatorSize(width, height);
  TUserIndicator* indicator = nullptr;
  switch ((command - 1052) % 4) {
    case 0: indicator = new TTelradIndicator; break;
    case 1: indicator = new TRigelQuickfinderIndicator; break;
    case 2: indicator = new TCircleIndicator(width); break;
    default: indicator = new TRectangleIndicator(width, height); break;
  }
  indicator->SetSkyPosition(j2000, kJ2000Coordinates);
  indicator->SetOffsets(0, 0);
  indicator->SetShown(true);

  if (dynamic_cast<TTelradIndicator*>(indicator) != nullptr ||
      dynamic_cast<TRigelQuickfinderIndicator*>(indicator) != nullptr) {
    list->push_back(indicator);
    layer->BroadcastMessage(TMessage(msg_IndicatorListsChanged));
    return true;
  }
  TEditIndicatorDialog* dialog = indicator->EditIndicator(scene, list, nullptr);
  if (dialog == nullptr) {
    delete indicator;
    return false;
  }
  // The dialog owns the new indicator until OK puts it in its list.
  indicator->FinishCreateEditIndicator(dialog, scene);
  dialog->Show();
  return true;
}
