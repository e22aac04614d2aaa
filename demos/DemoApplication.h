#pragma once
// The application object of the demos that show their dialogs or panes over the program's own
// sky window: made as the program makes it at start-up, from the configured edition and the
// data folder, ready to run.

#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "render/LCommander.h"
#include "render/TOpenGLTexture.h"
#include "render/TScreenEnvironment.h"

namespace demo_support {

inline TXApplication* MakeDemoApplication() {
  TXApplication::SetupEnvironment();
  SetupAutoreleasePool();
  if (gLogicalBytesOfRAM == 0 || gPhysicalBytesOfRAM == 0) MeasureMemorySizes();
  TProduct* product = InstallConfiguredEdition();
  if (!UOptions::CacheFolders()) TXApplication::ReportMissingDataFolder(product);
  product->ReadVariationsFromValueList();
  LCommander::sDefaultCommander = nullptr;
  auto* application = new TXApplication;
  gXApplication = application;
  gTimer = new TTimer;
  TOpenGLTexture::SetupGarbageCollector();
  TSituation::SetupToolboxStatics();
  TScreenEnvironment::PixelFormatChanged();
  TScreenEnvironment::GetCurrentPixelFormat(nullptr);
  gPaletteManager.SetUpPalette(1012);
  return application;
}

}  // namespace demo_support
