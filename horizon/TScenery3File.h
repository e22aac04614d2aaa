#pragma once
// A 3D scenery file with the drawer that read it.

#include <memory>

#include "horizon/TSceneryFile.h"

class T3DHorizonDrawer;

class TScenery3File : public TSceneryFile {
 public:
  // Makes the drawer, which reads the file.
  explicit TScenery3File(const LFile& file);
  ~TScenery3File() override;
  bool ConstructionSeemedOK() const override;
  T3DHorizonDrawer* GetDrawer() const { return fDrawer.get(); }

 private:
  std::unique_ptr<T3DHorizonDrawer> fDrawer;
};
