#pragma once
// The location services with the scenery list: locations find their scenery files and the
// horizon drawers of those files in gScenery.

#include "scene/TSceneLocationServices.h"

class TSceneryLocationServices : public TSceneLocationServices {
 public:
  bool HasSceneryList() override;
  TSceneryFile* GetSceneryFile(const LStr255& name) override;
  void GetSceneryPrettyName(TSceneryFile* file, LStr255& out) override;
  T3DHorizonDrawer* GetHorizonDrawer(TSceneryFile* file) override;
};
