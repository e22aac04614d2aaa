/*
 * Keeps a scene pointer and the membership in that scene's association list in step, always
 * leaving the old list before joining another.
 */
#include "scene/TSceneAssociationMixin.h"

#include "scene/TScene.h"

TSceneAssociationMixin::TSceneAssociationMixin() = default;

TSceneAssociationMixin::~TSceneAssociationMixin() {
  if (fScene != nullptr) fScene->RemoveAssociation(this);
  fScene = nullptr;
}

void TSceneAssociationMixin::SetScene(TScene* scene) {
  if (scene == fScene) return;
  if (fScene != nullptr) fScene->RemoveAssociation(this);
  fScene = scene;
  if (fScene != nullptr) fScene->AddAssociation(this);
}
