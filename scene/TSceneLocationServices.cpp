#include "scene/TSceneLocationServices.h"

#include "render/LCommander.h"
#include "scene/TScene.h"

bool TSceneLocationServices::IsApplicationOnDuty() {
  return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty();
}

TLocationScene* TSceneLocationServices::GetActiveScene() {
  TScene* active = TScene::GetActiveScene();
  return active != nullptr ? active->AsLocationScene() : nullptr;
}
