#pragma once
// The program, made as its entry makes it, for the drivers that start it: off screen, on the
// data folder CORVANTIS_DATA names, with the given edition and file panels. The caller
// initialises and starts it.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"

namespace fuzzsupport {

inline std::unique_ptr<TXApplication> MakeProgram(const char* driver, char edition, TFilePanelServices* panels) {
  ScratchFolder();
  if (std::getenv("CORVANTIS_DATA") == nullptr) {
    std::fprintf(stderr, "%s: set CORVANTIS_DATA to a copy of the program's data folder\n", driver);
    std::abort();
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  setenv("CORVANTIS_RESOURCES", CORVANTIS_SOURCE_DIR "/resources", 1);
  LWindow::sMakeSystemWindows = false;
  TXApplication::sSafeStartWait = 0;
  TXApplication::SetupEnvironment();
  // The memory figures and the texture budget sized from them, as the program's start has
  // them before the checks of the hardware ask for them.
  if (gLogicalBytesOfRAM == 0 || gPhysicalBytesOfRAM == 0) MeasureMemorySizes();
  TOpenGLTexture::SetupGarbageCollector();
  if (!UOptions::CacheFolders()) std::abort();
  TProduct::SetProduct(MakeEditionProfile(edition).release());
  if (gTimer == nullptr) gTimer = new TTimer;
  TSituation::SetupToolboxStatics();
  TFilePanelServices::Install(panels);
  auto application = std::make_unique<TXApplication>();
  gXApplication = application.get();
  return application;
}

}  // namespace fuzzsupport
