#include "scene/TSceneViewServices.h"

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "scene/TScene.h"
#include "scene/TLocScrollerCmd.h"
#include "scene/TSceneInfoPanel.h"
#include "foundation/geometry/TMatrix.h"

namespace {
TSceneViewServices* sInstalled = nullptr;
}  // namespace

TSceneViewServices::~TSceneViewServices() = default;

TSceneViewServices& TSceneViewServices::Get() {
  static TSceneViewServices standIn;
  return sInstalled != nullptr ? *sInstalled : standIn;
}

void TSceneViewServices::Set(TSceneViewServices* viewServices) { sInstalled = viewServices; }

void TSceneViewServices::DoContextualCommand(TScene* scene, TSelection* object, SInt32 command, bool shift) {
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || object == nullptr) return;
  if (command == 1001 || (command == 1000 && situation->IsSelected(object))) {
    situation->SetSelectedViaValueList(object, true, false);
  } else if (command == 1000) {
    situation->SetSelectedViaValueList(object, false, !shift);
  }
}

bool TSceneViewServices::ObeySceneCommand(TScene* scene, SInt32 command, double amount) {
  if (scene == nullptr) return false;
  if (command >= 6107 && command <= 6110 && (GetCurrentKeyModifiers() & shiftKey) == 0) {
    scene->ShiftGazeUpdate(command, amount * 100.0);
    return true;
  }
  return scene->ProcessCommand(command, nullptr);
}

void TSceneViewServices::GetInfoPanelObjectName(TScene* scene, LStr255& name) {
  name = LStr255();
  if (TSceneInfoPanel* panel = TSceneInfoPanel::InfoPanelOf(scene)) panel->GetShownObjectName(name);
}

void TSceneViewServices::ShiftLocationByDrag(TScene* scene, FPoint from, FPoint to) {
  // The location scroller's trackball, as a drag between the two points would turn it.
  TMatrix roll;
  TLocScrollerCmd::MakeRollerBallMatrix(scene, from, to, roll);
  TLocScrollerCmd::ChangeLocationUsingMatrixGazeFixed(scene, &roll);
}
