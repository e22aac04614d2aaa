#pragma once
// A file of the scenery folder that is a scenery.

#include "foundation/files/LFile.h"

class TSceneryFile : public LFile {
 public:
  explicit TSceneryFile(const LFile& file) : LFile(file) {}
  // Whether reading the scenery succeeded.
  virtual bool ConstructionSeemedOK() const = 0;
};
