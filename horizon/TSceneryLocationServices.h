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
  // The lowest altitude (radians) that the panorama the horizon shows on the body, in the
  // active sky view, covers: its centre latitude less half its height; the nadir (-pi/2)
  // where the ground is no panorama (flat ground, a 3D scenery, or no panorama found).
  double GetPanoLowestAlt(TDynamicPlanet* body) override;
};
