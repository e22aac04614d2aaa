#include "scene/TSceneLocationServices.h"

#include "document/UOptions.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "scene/TSceneJoystick.h"

bool TSceneLocationServices::IsApplicationOnDuty() {
  return LCommander::sTopCommander != nullptr && LCommander::sTopCommander->IsOnDuty();
}

TLocationScene* TSceneLocationServices::GetActiveScene() {
  TScene* active = TScene::GetActiveScene();
  return active != nullptr ? active->AsLocationScene() : nullptr;
}

std::unique_ptr<TLocationJoystick> TSceneLocationServices::NewJoystick() { return std::make_unique<TSceneJoystick>(); }

long TSceneLocationServices::GetVersionBeingRead() { return UOptions::sVersionBeingRead; }
