#pragma once
// The application object of the demos that show their dialogs or panes over the program's own
// sky window: made as the program makes it at start-up, from the configured edition and the
// data folder, ready to run.

#include "app/Editions.h"
#include "app/TXApplication.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "layers/TLHList.h"
#include "location/TPlanetLocation.h"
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

// Ends a demo's application as the program's own exit does: the application, then its layer
// handlers, the planets' statics and the autorelease pool.
inline void DisposeDemoApplication(TXApplication* application) {
  TLHList* layerHandlers = application->GetLayerHandlerList();
  delete application;
  gXApplication = nullptr;
  delete layerHandlers;
  TStaticPlanet::DisposeStatics();
  ShutdownAutoreleasePool();
}

// Puts the situation's observer in Paris (on the Earth, body 4), where the demos stand.
inline void StandAtParis(TSituation* situation) {
  constexpr double kDegree = 0.017453292519943295;
  auto* paris = new TPlanetLocation(4);
  paris->SetLatitude(48.8566 * kDegree, true, false);
  paris->SetLongitude(2.3522 * kDegree, false, true, false);
  situation->SetLocation(paris, false, false);
}

}  // namespace demo_support
