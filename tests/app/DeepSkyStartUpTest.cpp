// The built deep-sky catalogue at the program's start: the registry reads it through the
// reader the program installs and makes its handler, the deep-sky catalogue's, with every
// object's type of the file's table.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "ApplicationTest.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TPolar.h"
#include "location/TStationaryLocation.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomLayer.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "platform/EventLoop.h"
#include "selection/TSearchQuery.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScriptedTracking.h"
#include "options/TGroupItem.h"
#include "options/TOptionObjectItem.h"
#include "options/TOptionsPanel.h"
#include "render/LWindow.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "foundation/geometry/TCartesian.h"
#include "document/TPrintPreferences.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LPrintSettings.h"
#include "framework/UPrinting.h"
#include "render/LCommander.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/MenuChoice.h"
#include "time/TFlowingTime.h"
#include "ui/alerts/UModalDialogs.h"
#include <cmath>
#include <memory>
#include <vector>

namespace {

class DeepSkyStartUp : public ApplicationTest {
 protected:
  DeepSkyStartUp() : ApplicationTest("deep_sky_startup") {}
};

TEST_F(DeepSkyStartUp, TheDeepSkyCatalogueIsOpenedAtStart) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  TLHList* registry = TLHList::GetApplicationRegistry();
  ASSERT_NE(registry, nullptr);
  for (const std::string& problem : registry->GetFileProblems())
    EXPECT_EQ(problem.find("Deep Sky"), std::string::npos) << problem;
  TCustomLH* handler = TCustomLH::sNGCLayerHandler;
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(registry->FindLayerHandler(handler->GetHandlerID()), handler);
  LStr255 text;
  handler->GetLayerName(text);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "Deep Sky");
  TCustomDI* di = handler->GetDataInterface();
  di->GetCataloguePrefix(0, text);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "NGC");
  // The eleven types of the build, all named as the program names kinds.
  for (long type = 0; type < 11; ++type) EXPECT_NE(di->GetTypeCode(type), kAnyObjectType) << type;
  EXPECT_GE(handler->GetLayerCommand(), kFirstCustomMenuCommand);
}

// The find panel's designation search reaches the catalogue through the window's layer: NGC
// 7000, the North America Nebula, at RA 20h 59m, Dec +44.3 degrees (J2000).
TEST_F(DeepSkyStartUp, ADesignationSearchOfTheRunningProgramFindsNGC7000) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, nullptr);
  auto* layer = dynamic_cast<TCustomLayer*>(document->GetSituation()->FindLayer(TCustomLH::sNGCLayerHandler->GetHandlerID()));
  ASSERT_NE(layer, nullptr);
  TSearchQuery query(LStr255("NGC 7000"), kSearchEquals, kSearchAllDatabases);
  std::vector<TSelection*> found;
  layer->SearchForCatalogue(query, &found);
  ASSERT_EQ(found.size(), 1u);
  std::unique_ptr<TSelection> nebula(found[0]);
  LStr255 name;
  nebula->GetName(name, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length()), "NGC 7000");
  TCartesian centre;
  ASSERT_TRUE(nebula->GetCentreFloat(nullptr, centre));
  const double ra = std::atan2(centre.y, centre.x) * 180.0 / M_PI + 360.0, dec = std::asin(centre.z) * 180.0 / M_PI;
  EXPECT_NEAR(ra, 314.82142, 1e-4);
  EXPECT_NEAR(dec, 44.52878, 1e-4);
}

// The catalogue's row in the Options tab sits in the Deep Space group, beside the Messier
// pictures and the 3D galaxies, where a user looks for it.
TEST_F(DeepSkyStartUp, TheOptionsTabListsTheCatalogueUnderDeepSpace) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, nullptr);
  TLayer* layer = document->GetSituation()->FindLayer(TCustomLH::sNGCLayerHandler->GetHandlerID());
  ASSERT_NE(layer, nullptr);
  auto* tabs = dynamic_cast<TSceneTabs*>(document->GetWindow()->FindPaneByID('TabP'));
  if (tabs == nullptr) GTEST_SKIP() << "this edition's sky window has no side panels";
  TVerticalTabButton* tab = tabs->FindTabButtonByTitle(LStr255("Options"));
  ASSERT_NE(tab, nullptr);
  const SPoint32 at = tab->GetPortLocation();
  const Point inside{SInt16(at.v + 5), SInt16(at.h + 5)};
  LScriptedTracking script({{inside, 1}});
  SMouseDownEvent down;
  down.wherePort = down.whereLocal = inside;
  tab->ClickSelf(down);
  auto* panel = dynamic_cast<TOptionsPanel*>(tabs->GetMultiPanelView()->GetCurrentPanel());
  ASSERT_NE(panel, nullptr);
  const auto holds = [&](SInt32 group) {
    TGroupItem* row = panel->FindGroup(group);
    if (row == nullptr) return false;
    for (UInt32 i = 1; i <= row->GetNumberOfChildren(); ++i) {
      auto* child = dynamic_cast<TOptionObjectItem*>(row->GetChild(ArrayIndexT(i)));
      if (child != nullptr && child->GetOptions() == layer->GetOptions()) return true;
    }
    return false;
  };
  EXPECT_TRUE(holds(TOptionsPanel::kDeepSpaceGroup));
  EXPECT_FALSE(holds(TOptionsPanel::kLandscapesGroup));
}

// C typed into the sky window, through the event loop as a user types it, switches the
// catalogue's layer off and on again, whatever the edition's own keys in front of the
// standard ones; the layer switched off draws none of its objects.
TEST_F(DeepSkyStartUp, CTypedIntoTheSkyWindowSwitchesTheCatalogueInEveryEdition) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  fApp->StartUp();
  fApp->InstallEventHandlers();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, nullptr);
  TSituation* situation = document->GetSituation();
  auto* layer = dynamic_cast<TCustomLayer*>(situation->FindLayer(TCustomLH::sNGCLayerHandler->GetHandlerID()));
  ASSERT_NE(layer, nullptr);
  TCustomOptions* options = layer->GetCustomOptions();
  ASSERT_NE(options, nullptr);
  const auto pressC = [] {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    key.key.keysym.scancode = SDL_SCANCODE_C;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    for (int i = 0; i < 4; ++i) RunEventLoopOnce(0);
  };
  const bool shown = options->GetLayerOn();
  for (int press = 1; press <= 2; ++press) {
    pressC();
    ASSERT_EQ(options->GetLayerOn(), press == 1 ? !shown : shown) << "press " << press;
    if (options->GetLayerOn()) continue;
    situation->FinalizeNonStarballAgents();  // the frame shows the end of the fade
    document->GetScene()->Draw(nullptr);
    EXPECT_EQ(layer->GetDrawnCount(), 0) << "the switched-off layer draws nothing";
  }

  for (char edition : {'y', 'l', 'k', 'i', 'a', 's', 'm', 'd', 'g', 'o'}) {
    TProduct::SetProduct(MakeEditionProfile(edition).release());
    pressC();
    EXPECT_EQ(options->GetLayerOn(), !shown) << "edition " << edition;
    pressC();
    EXPECT_EQ(options->GetLayerOn(), shown) << "edition " << edition;
  }
}

}  // namespace

namespace {

// The catalogue's objects lie in the directions the Sun's neighbourhood sees them: in space
// near the Sun the layer draws them; 80 000 light years out it draws none of them, and back
// near the Sun it draws them again.
TEST_F(DeepSkyStartUp, FarOutInSpaceTheCatalogueDrawsNoneOfItsObjects) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  fApp->StartUp();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, nullptr);
  TSituation* situation = document->GetSituation();
  auto* layer = dynamic_cast<TCustomLayer*>(situation->FindLayer(TCustomLH::sNGCLayerHandler->GetHandlerID()));
  ASSERT_NE(layer, nullptr);
  layer->GetCustomOptions()->SetLayerOnImmediate(true);
  TScene* scene = document->GetScene();
  scene->SetFieldOfView(100.0 * M_PI / 180.0, 70.0 * M_PI / 180.0);
  // Placed in space (no air, no daylight), looking toward the galactic centre.
  auto placeAt = [&](double astronomicalUnits) {
    auto* place = new TStationaryLocation;
    situation->SetLocation(place, false, false);
    place->SetHelio(kJ2000Coordinates, TCartesian(0.0, astronomicalUnits, 0.0));
    scene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(266.4 * M_PI / 180.0, -28.9 * M_PI / 180.0, 1.0), false);
    situation->FinalizeAllAgents();
    scene->GetGazeZoomGoal().FinalizeAllAnimations();
    scene->Draw(nullptr);
    return layer->GetDrawnCount();
  };
  constexpr double kAUPerLightYear = 63241.077;
  EXPECT_GT(placeAt(1.5), 0) << "near the Sun";
  EXPECT_EQ(placeAt(80000.0 * kAUPerLightYear), 0) << "80 000 light years out";
  EXPECT_GT(placeAt(1.5), 0) << "back near the Sun";
}

}  // namespace

namespace {

constexpr CommandT kSpaceShipCommand = 4047;

class PrintToFile : public UPrinting::Sheets {
 public:
  explicit PrintToFile(std::string path) : fPath(std::move(path)) { UPrinting::InstallSheets(this); }
  ~PrintToFile() override { UPrinting::InstallSheets(nullptr); }
  bool AskPageSetup(LPrintSettings&) override { return true; }
  bool AskPrintJob(LPrintSettings& settings) override {
    settings.SetPrintToFile(fPath);
    return true;
  }
  std::string fPath;
};

// A trip in the spaceship keeps the catalogue's settings in a stream, where a set carries no
// catalogue, and puts them back on the way out: the catalogue's set stays its own, so the
// window's printout (which puts the document back from its own keys) and the saved document
// keep its symbols as they were instead of showing every symbol of the catalogue.
TEST_F(DeepSkyStartUp, ASpaceshipTripAndAPrintoutLeaveTheCataloguesSettingsItsOwn) {
  // With its pictures: a catalogue without them shows its symbols whatever the settings say.
  for (const char* name : {"Deep Sky.cvdata", "Deep Sky Images"})
    if (!fFolders->TakeBuiltDataFile(name)) GTEST_SKIP() << "no " << name << ": build corvantis_data";
  TScene* scene = StartAsTheProgramDoes();
  ASSERT_NE(scene, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, nullptr);
  const SInt32 catalogue = TCustomLH::sNGCLayerHandler->GetHandlerID();
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  ASSERT_NE(document, nullptr);
  TSituation* situation = document->GetSituation();
  situation->GetTime()->SetFlowState(kFlowStopped);
  auto* layer = dynamic_cast<TCustomLayer*>(situation->FindLayer(catalogue));
  ASSERT_NE(layer, nullptr);
  TCustomOptions* options = layer->GetCustomOptions();
  options->GetMarkers().SetBooleanImmediate(false);
  ASSERT_EQ(options->GetOptionsID(), catalogue);

  ASSERT_TRUE(testsupport::ChooseMenuItem(kSpaceShipCommand)) << "View > Spaceship Mode";
  ASSERT_TRUE(situation->IsSpaceShipMode());
  ASSERT_TRUE(testsupport::ChooseMenuItem(kSpaceShipCommand));
  ASSERT_FALSE(situation->IsSpaceShipMode());
  EXPECT_EQ(options->GetOptionsID(), catalogue) << "the set still names its catalogue";

  TPrintPreferences::Values values = TPrintPreferences::Get();
  values.onePane = true;
  values.withPreset = false;
  TPrintPreferences::Set(values);
  testsupport::ScratchFolder files("deep_sky_trip_print");
  PrintToFile sheets((files.Path() / "chart.pdf").string());
  UModalDialogs::SetShownProc([](LWindow* dialog) {
    if (auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(900))) ok->SimulateHotSpotClick(1);
  });
  EXPECT_TRUE(testsupport::ChooseMenuItem(cmd_Print)) << "File > Print";
  UModalDialogs::SetShownProc(nullptr);
  EXPECT_EQ(document->GetLastPrintError(), "");
  EXPECT_EQ(options->GetOptionsID(), catalogue);
  EXPECT_FALSE(options->GetMarkers().GetBoolean()) << "the symbols the user switched off stay off";

  TValueList saved(static_cast<unsigned char>(1), 2L);
  document->WriteToValueList(&saved);
  LStr255 key;
  unsigned char markers = true;
  EXPECT_TRUE(saved.GetBoolean(options->CreateLabel(kCustomKeyStrings, kMarkersKey, key), markers));
  EXPECT_FALSE(markers);
  fApp->DoQuit(kAENo);
}

}  // namespace
