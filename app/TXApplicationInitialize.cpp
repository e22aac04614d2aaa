// The application's initialisation, under its splash window, and the start-up documents.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/TXApplication.h"
#include "app/TDeveloperGridLH.h"
#include "app/TStartUpCaptionLH.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LStaticText.h"
#include "framework/StDialogHandler.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/UConverter.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TNoPersonsLandLH.h"
#include "layers/guides/TEclipticLH.h"
#include "layers/guides/TEquatorialLH.h"
#include "layers/guides/TExtragalacticLH.h"
#include "layers/guides/TGalacticLH.h"
#include "layers/guides/TLocalLH.h"
#include "layers/solar_system/TPlanetColours.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/stars/TStarColours.h"
#include "layers/stars/TStarLH.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "scene/TScene.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kStartupFailureTitleItem = 7;
constexpr SInt16 kNoStarsNoEditionItem = 56;
constexpr SInt16 kNoStarsItem = 58;
constexpr SInt16 kQuitButtonItem = 25;
constexpr SInt16 kStopAlert = 0;
constexpr PaneIDT kStatusPane = 'Stat';
// Matches the type of every body.
constexpr PlanetType kEveryPlanetType = 2147483646;

// The layer handlers that the program has, in the registry's table.
void FillLayerHandlerFactories() {
  TLayerHandlerFactories& factories = TLayerHandlerFactories::Get();
  factories.fAutomatic[TLayerHandlerFactories::kBackgroundLH] = &TBackgroundLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kNoPersonsLandLH] = &TNoPersonsLandLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kLocalLH] = &TLocalLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kEquatorialLH] = &TEquatorialLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kGalacticLH] = &TGalacticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kExtragalacticLH] = &TExtragalacticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kEclipticLH] = &TEclipticLH::Create;
  factories.fAutomatic[TLayerHandlerFactories::kPlanetLH] = &TPlanetLH::Create;
  factories.fDataFileReaders[TStarLH::kHipparcosTychoFileKind] = &TStarLH::ReadStarCatalogueFile;
}

// The start-up failure alert, then the end of the process.
[[noreturn]] void StartupFailed() {
  UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings, LStr255(kApplicationAlertStrings, kStartupFailureTitleItem),
                         LStr255(), kQuitButtonItem, UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  std::fflush(nullptr);
  std::_Exit(1);
}

// Without a star catalogue no sky can be drawn: every situation's star layer comes from the
// registry's star handler. The alert names the program ("$") and its data folder ("*").
[[noreturn]] void NoStarLayer(const TProduct* product) {
  LStr255 text(kApplicationAlertStrings, product != nullptr ? kNoStarsItem : kNoStarsNoEditionItem);
  if (product != nullptr) {
    LStr255 name, folder;
    product->GetProductName(name);
    product->GetDataFolderName(folder);
    if (const UInt8 at = text.Find('$'); at != 0) text.Replace(at, 1, name.ConstTextPtr(), name.Length());
    if (const UInt8 at = text.Find('*'); at != 0) text.Replace(at, 1, folder.ConstTextPtr(), folder.Length());
  }
  UModalDialogs::AskUser(kStopAlert, kApplicationAlertStrings, text, LStr255(), kQuitButtonItem,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace

void TXApplication::Initialize() {
  // The OpenGL set-up of this run is logged from an empty log.
  TOpenGLDrawer::EmptyOpenGLInitLog();
  gXApplication = this;
  const TProduct* product = TProduct::GetProduct(true);

  // The splash window: the edition's about box without its buttons, open until the end of
  // initialisation. Without one the start-up goes on unseen.
  std::unique_ptr<StDialogHandler> splash;
  try {
    splash = std::make_unique<StDialogHandler>(product->GetAboutBoxID(), this);
  } catch (...) {
    std::fprintf(stderr, "corvantis: the splash window %d cannot be made\n", product->GetAboutBoxID());
  }
  if (splash != nullptr) {
    sSplashScreen = splash->GetDialog();
    PrepareAboutBox(sSplashScreen, false);
    sSplashScreen->Show();
    sSplashScreen->UpdatePort();
  }

  LCarbonApp::Initialize();
  // The system-level menu items and the About item's name.
  InitializeMacSpecificMenus();

  // The catalogue converter takes the commands that nothing below the application takes,
  // wherever the target is.
  fConverter = new UConverter;
  fConverter->SetSuperCommander(nullptr);
  SetSuperCommander(fConverter);

  // What the layers and the documents need: the registry of the layer handlers, with their
  // preferences and data, then the option manager over it. A failure ends the process.
  // The star and planet colours every dot painter reads, before the first layer draws.
  if (gStarColours == nullptr) gStarColours = new TStarColours();
  if (gPlanetColours == nullptr) gPlanetColours = new TPlanetColours();
  try {
    FillLayerHandlerFactories();
    fLayerHandlerList = new TLHList;
    TLHList::SetApplicationRegistry(fLayerHandlerList);
    fLayerHandlerList->Initialize(nullptr, sSplashScreen);
    fLayerHandlerList->CreateLayerMenus();
    gOptions = new UOptions(fLayerHandlerList);
  } catch (...) {
    StartupFailed();
  }
  if (fLayerHandlerList->FindLayerHandler(TStarLH::kStarHandlerID) == nullptr) NoStarLayer(product);
  // Registered after the option manager is made: the caption has no option sets or menus.
  fLayerHandlerList->AddLayerHandler(new TStartUpCaptionLH);
  // The developer's grid, under its switch only.
  if (TDeveloperGridLH::IsSwitchedOn()) fLayerHandlerList->AddLayerHandler(new TDeveloperGridLH);

  // The application's own situation, for the calculations of the tools: no orbits.
  fApplicationSituation = new TSituation(this, true);
  if (TDynamicPlanet* root = fApplicationSituation->GetRootPlanet(); root != nullptr)
    root->SetOrbitImmediate(false, true, kEveryPlanetType);

  fDeferNewDocument = false;
  if (!fStartUpDocuments.empty()) {
    const std::vector<LFile> documents = std::move(fStartUpDocuments);
    fStartUpDocuments.clear();
    for (const LFile& file : documents) OpenDocument(file);
  } else if (fNewDocumentPending) {
    MakeNewDocument();
  }
  sSplashScreen = nullptr;
}

void TXApplication::StartUp() {
  if (!fDeferNewDocument) {
    MakeNewDocument();
    fNewDocumentPending = false;
  } else {
    fNewDocumentPending = true;
  }
}

void TXApplication::MakeNewDocument() {
  auto* document = new TCorvantisDoc(this);
  if (LWindow* window = document->GetWindow()) window->Select();
  if (document->GetScene() != nullptr) TScene::SwitchActiveScene(document->GetScene());
}

LDocument* TXApplication::OpenDocument(const LFile& file) {
  LFile copy(file);
  auto* document = new TCorvantisDoc(this, copy);
  if (LWindow* window = document->GetWindow()) window->Select();
  if (document->GetScene() != nullptr) TScene::SwitchActiveScene(document->GetScene());
  return document;
}

void TXApplication::ReportStartupStatus(const LStr255& text, LWindow* window) {
  if (window == nullptr || !window->IsWindowShown()) return;
  auto* status = dynamic_cast<LStaticText*>(window->FindPaneByID(kStatusPane));
  if (status == nullptr || !status->IsVisible()) return;
  status->SetDescriptor(text);
  window->UpdatePort();
}
