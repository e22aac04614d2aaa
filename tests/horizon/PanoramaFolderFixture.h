#pragma once
// A scratch data folder holding the horizon's two panorama lists, for the tests of the
// dialogs that show them: list 0 with three still photographs (Alpha, Beta, Gamma: 32 x 8
// pictures in three colours that the fixture writes) and the animated grass, list 1 with two
// cloud photographs (Cirrus, Stratus). Both thumbnails folders exist, empty. The data folder
// points at it and the lists are made while the fixture lives.

#include <filesystem>
#include <memory>

#include "foundation/files/LFile.h"
#include "tests/support/ScratchFolder.h"

class LCarbonApp;
class TOpenGLDrawerHooks;
class TOstrelGDIHooks;
class TOstrelOSHooks;

namespace horizontest {

class PanoramaFolder {
 public:
  PanoramaFolder();
  ~PanoramaFolder();
  PanoramaFolder(const PanoramaFolder&) = delete;
  PanoramaFolder& operator=(const PanoramaFolder&) = delete;

  std::filesystem::path Root() const { return fScratch.Path(); }
  std::filesystem::path HorizonThumbnails() const;
  std::filesystem::path CloudThumbnails() const;

  // The pictures' colours (red, green, blue, 0..255).
  static constexpr unsigned char kAlphaColour[3] = {220, 40, 40};
  static constexpr unsigned char kBetaColour[3] = {40, 200, 40};
  static constexpr unsigned char kGammaColour[3] = {40, 40, 220};

 private:
  testsupport::ScratchFolder fScratch{"horizon-panoramas"};
  LFile fKeptData;
};

// The application object that dialogs and their event loop need, for the lifetime of the
// object; the system, drawing and OpenGL hooks it replaces (those of the drawing tests of the
// same program) are given back afterwards.
class AppForDialogs {
 public:
  AppForDialogs();
  ~AppForDialogs();
  AppForDialogs(const AppForDialogs&) = delete;
  AppForDialogs& operator=(const AppForDialogs&) = delete;

 private:
  TOstrelOSHooks* fOS;
  TOstrelGDIHooks* fGDI;
  TOpenGLDrawerHooks* fDrawer;
  std::unique_ptr<LCarbonApp> fApp;
};

}  // namespace horizontest
