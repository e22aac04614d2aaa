#pragma once
// The planet images of the built data folder, loaded as textures as at the program's start,
// for a test that draws a body from its pictures (Saturn's rings among them). Held for the
// test's scope: on leaving, the image cache is emptied and the planet services put back.

#include <string>

#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetTextureServices.h"
#include "foundation/files/LFile.h"
#include "tests/support/BuildFolders.h"

namespace testsupport {

class BuiltPlanetImages {
 public:
  explicit BuiltPlanetImages(bool scanSubfolders = false) : fPrevious(&TPlanetServices::Get()) {
    TPlanetTextureServices::Install();
    TStaticPlanet::sPlanetImageCache.AddImages(LFile(Folder()), false, scanSubfolders);
  }
  ~BuiltPlanetImages() {
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TPlanetServices::Install(fPrevious);
  }
  BuiltPlanetImages(const BuiltPlanetImages&) = delete;
  BuiltPlanetImages& operator=(const BuiltPlanetImages&) = delete;

  static std::string Folder() { return BuiltDataFolder() + "/Planet Images"; }

 private:
  TPlanetServices* fPrevious;
};

}  // namespace testsupport
