#include "indicators/TIndicatorItemPopup.h"

#include <algorithm>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LMenu.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "scene/TScene.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TIndicatorItem.h"
#include "indicators/TUserIndicatorItem.h"

namespace {
constexpr SInt16 kMenuID = 131;
constexpr SInt16 kEditItem = 22, kDeleteItem = 24;  // of string list 10173

TTelradLayer* IndicatorLayerOf(TScene* scene) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  return situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
}

// Has the indicator layers announce that their lists changed: the row's own chart's, and
// when the list is the one shared by all charts every chart's, so that no panel keeps a
// row of an indicator that is gone.
void AnnounceListsChanged(TScene* scene, const std::vector<TIndicatorBase*>& list) {
  std::vector<TTelradLayer*> layers;
  if (TTelradLayer* own = IndicatorLayerOf(scene)) layers.push_back(own);
  const bool chartsOwn = !layers.empty() && &layers.front()->GetUserIndicators() == &list;
  if (!chartsOwn)
    for (TScene* other : TScene::GetSceneList())
      if (TTelradLayer* layer = IndicatorLayerOf(other);
          layer != nullptr && std::find(layers.begin(), layers.end(), layer) == layers.end())
        layers.push_back(layer);
  for (TTelradLayer* layer : layers) layer->BroadcastMessage(TMessage(msg_IndicatorListsChanged));
}
}  // namespace

TIndicatorItemPopup::TIndicatorItemPopup(TUserIndicatorItem* item) : TPopupHelper(kMenuID, 1, nullptr), fItem(item) {}

void TIndicatorItemPopup::BuildPopup(LMenu* menu) {
  if (menu == nullptr) return;
  LStr255 edit(kIndicatorPanelStrings, kEditItem);
  UStrings::AddMenuIndentToString(edit);
  menu->InsertCommand(edit, kEdit, menu->CountItems());
  LStr255 remove(kIndicatorPanelStrings, kDeleteItem);
  UStrings::AddMenuIndentToString(remove);
  menu->InsertCommand(remove, kDelete, menu->CountItems());
}

bool TIndicatorItemPopup::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (fItem == nullptr) return false;
  switch (command) {
    case kEdit:
      fItem->HandleNotification(TDataBrowserItem::kNotifyDoubleClicked);
      return true;
    case kDelete: {
      auto* group = dynamic_cast<TIndicatorGroupItem*>(fItem->GetParent());
      if (group == nullptr || group->GetIndicators() == nullptr) return false;
      TIndicatorBase* indicator = fItem->GetIndicator();
      std::vector<TIndicatorBase*>& list = *group->GetIndicators();
      list.erase(std::remove(list.begin(), list.end(), indicator), list.end());
      fItem->ClearIndicator();
      // The row's own chart, not merely the front window's: its panel must drop the row.
      TScene* scene = fItem->GetScene() != nullptr ? fItem->GetScene() : TScene::GetActiveScene();
      // The panels hear the change from the indicator layers and rebuild their rows (this
      // one with them: fItem is gone now); nothing refers to the indicator after that.
      AnnounceListsChanged(scene, list);
      delete indicator;
      return true;
    }
    default:
      return false;
  }
}
