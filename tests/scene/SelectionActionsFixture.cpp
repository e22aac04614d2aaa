/*
 * Lets test objects placed at chosen sky positions survive being written to a value list and read
 * back: the list carries the name, and a registry keyed by name supplies the rest. SetUp registers
 * the readers and opens one active scene; TearDown empties the registry again.
 */
#include "SelectionActionsFixture.h"

#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionSceneHost.h"

namespace scenetest {

namespace {
std::map<std::string, std::unique_ptr<PlacedSelection>>& Placed() {
  static std::map<std::string, std::unique_ptr<PlacedSelection>> placed;
  return placed;
}
}  // namespace

TSelection* PlacedSelection::Read(const TValueList& list, long number) {
  std::unique_ptr<TSelection> named(NamedSelection::Read(list, number));
  auto* read = dynamic_cast<NamedSelection*>(named.get());
  // The cast gives nullptr both when the base reader returned nothing and when it returned another
  // class; named then frees whatever it holds.
  if (read == nullptr) return nullptr;
  // An object not placed comes back by its name alone.
  auto found = Placed().find(read->Name());
  return found != Placed().end() ? found->second->Clone() : named.release();
}

// Keeps a clone, so the caller's object may go away, and a second object of the same name replaces
// the first.
void PlacedSelection::Place(const PlacedSelection& object) {
  Placed()[object.Name()].reset(static_cast<PlacedSelection*>(object.Clone()));
}

void PlacedSelection::ForgetAll() { Placed().clear(); }

void SelectionActionsTest::SetUp() {
  SceneTest::SetUp();
  testsupport::NamedSelection::Register();
  TSelection::RegisterClass(PlacedSelection::kClassID, &PlacedSelection::Read);
  TSceneSelectionServices::Install();
  fSituation = NewSituation();
  fScene = NewScene(fSituation);
  TScene::SwitchActiveScene(fScene);
}

void SelectionActionsTest::TearDown() {
  TSelection::RegisterClass(testsupport::NamedSelection::kClassID, nullptr);
  TSelection::RegisterClass(PlacedSelection::kClassID, nullptr);
  PlacedSelection::ForgetAll();
  TSelectionSceneHost::Set(nullptr);
  TSelectionHost::Set(nullptr);
  // Comes last because it destroys the window and the situation behind fScene and fSituation.
  SceneTest::TearDown();
}

TCartesian SelectionActionsTest::DirectionAt(float v, float h) {
  TCartesian out;
  fScene->GetProjector()->Window2CoordSphereGuaranteed(kJ2000Coordinates, FPoint(v, h), out);
  return out;
}

}  // namespace scenetest
