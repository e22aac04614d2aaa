#include "scene/TSceneSelectionHost.h"

#include <memory>

#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "layers/TLayer.h"
#include "scene/TScene.h"
#include "scene/TSceneHUDHost.h"
#include "scene/TSceneSelectionActions.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TSelection.h"
#include "selection/TSelectionNameSource.h"

namespace {

// The undo text of a lock asked for by a named entry of a value list.
constexpr short kNamedLockUndoText = 8;

TScene* SceneShowing(TSituation* situation) {
  TScene* active = TScene::GetActiveScene();
  if (active != nullptr && active->GetSituation() == situation) return active;
  for (TScene* scene : TScene::GetSceneList())
    if (scene->GetSituation() == situation) return scene;
  return nullptr;
}

// A layer without its own name lookup (the deep-sky, custom-catalogue and image layers) is
// searched as the Find tab searches it for an exact name: its objects' names first, then
// its catalogue designations ("M57", "NGC 224").
class LayerSearchByName : public TSelectionNameSource {
 public:
  explicit LayerSearchByName(TLayer& layer) : fLayer(layer) {}
  TSelection* FindSelectionByName(const LStr255& name, ObjectType type) override {
    if (!IsSearchableName(name)) return nullptr;
    TSearchQuery query(name, kSearchEquals, kSearchAllDatabases);
    query.SetObjectType(type);
    std::vector<TSelection*> found;
    fLayer.SearchFor(query, &found);
    if (TSelection* first = TakeFirst(found, type)) return first;
    fLayer.SearchForCatalogue(query, &found);
    return TakeFirst(found, type);
  }

 private:
  TLayer& fLayer;
};

}  // namespace

bool TSceneSelectionHost::GetSkyInfoLink(const TSelection& selection, TScene* scene, LStr255& link, LStr255& args) {
  link = LStr255();
  args = LStr255();
  return TSelectionSceneHost::Get().GetSkyInfoLink(selection, scene, link, args);
}

void TSceneSelectionHost::Install() {
  static TSceneSelectionHost host;
  TSelectionHost::Set(&host);
  // What the selections' actions, menus and labels ask of the sky view.
  TSceneSelectionActions::Install();
  // What the heads-up texts ask of the sky view.
  TSceneHUDHost::Install();
}

TSelection* TSceneSelectionHost::FindInLayers(const std::vector<TLayer*>& layers, const LStr255& name,
                                              ObjectType type) {
  for (TLayer* layer : layers) {
    if (layer == nullptr || !layer->SupportsSelections()) continue;
    std::unique_ptr<TSelection> found;
    if (auto* source = dynamic_cast<TSelectionNameSource*>(layer))
      found.reset(source->FindSelectionByName(name, type));
    else
      found.reset(LayerSearchByName(*layer).FindSelectionByName(name, type));
    if (!found) continue;
    if (type == kAnyObjectType || TSelection::ObjectTypeMatches(type, found->GetObjectTypeID())) return found.release();
  }
  return nullptr;
}

TSelection* TSceneSelectionHost::FindSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type) {
  if (situation == nullptr) return nullptr;
  return FindInLayers(situation->GetLayers(), name, type);
}

bool TSceneSelectionHost::LockNamedSelection(TSituation* situation, TSelection* selection) {
  TScene* scene = situation != nullptr ? SceneShowing(situation) : nullptr;
  if (scene == nullptr || selection == nullptr) return false;
  scene->LockSelectionUndoable(selection, kNamedLockUndoText, kZoomStateKeep, 1, 1, 0, 0);
  return true;
}

bool TSceneSelectionHost::TurnLayerOnViaValueList(TSituation* situation, SInt32 layerID, bool on) {
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  if (layer == nullptr) return false;
  if (auto* options = dynamic_cast<TOptions*>(layer->GetOptions())) options->SetLayerOnViaValueList(situation, on);
  return true;
}

TScene* TSceneSelectionHost::GetValueListWritingScene(TSituation*& situation) {
  TScene* scene = TScene::sValueListWritingScene;
  if (scene != nullptr) situation = scene->GetSituation();
  return scene;
}
