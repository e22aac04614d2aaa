#pragma once
// The time menu's and the date dialogs' sky: the planets of the built data folder (for the
// rise and set of the Sun and the Moon), a situation at sea level at a place on the Earth
// whose zone is two hours east of Greenwich, its scene made the active one in the fixture's
// window, the shipped layouts and string lists, an edition that offers every time command,
// and preferences the test reads back. Skips a test while the data folder is not built.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/PopUpMenus.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandlerFactories.h"
#include "layers/solar_system/TPlanetLH.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TPlanetLocation.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TTimePanelServices.h"
#include "panels/time/URegistrarTimeStep.h"
#include "panels/time/URegistrarTimeWindows.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionSkyServices.h"
#include "scene/TSceneTimeServices.h"
#include "selection/TSelectionSkyServices.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/planets/PlanetsDataFolder.h"
#include "time/TFlowingTime.h"
#include "ui/controls/URegistrarUI.h"

namespace timemenustest {

constexpr double kZoneSeconds = 7200.0;
constexpr double kSecond = 1.0 / 86400.0;  // days

// What the editions allow of the time menu.
class TimeEdition : public TProduct {
 public:
  bool AllowJulianDaySetting() const override { return fJulian; }
  bool AllowDeltaTSetting() const override { return fDeltaT; }
  bool AllowTimeSynching() const override { return fSync; }
  bool fJulian = true, fDeltaT = true, fSync = true;
};

// The preferences as the shell keeps them: what the panels set is what they read back.
class RecordedPreferences : public TTimePanelServices {
 public:
  bool ShowsUniversalTime() override { return fUniversal; }
  void SetShowsUniversalTime(bool on) override { fUniversal = on; }
  int GetDeltaTMode() override { return fMode; }
  double GetUserDeltaT() override { return fSeconds; }
  void SetDeltaT(int mode, double seconds) override {
    fMode = mode;
    fSeconds = seconds;
    ++fDeltaTStores;
    TTimePanelServices::SetDeltaT(mode, seconds);  // what the time reads
  }
  bool fUniversal = false;
  int fMode = 0;
  double fSeconds = 63.8;
  int fDeltaTStores = 0;
};

class TimeMenus : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    if (!testsupport::PlanetsDataFolder::IsBuilt()) GTEST_SKIP() << testsupport::kDataFolderNotBuilt;
    LWindow::sMakeSystemWindows = false;
    ASSERT_TRUE(InitEventLoop());
    SetResourcesFolder(testsupport::SourceFolder() + "/resources");
    RegisterAllPPClasses();
    RegisterUIClasses();
    RegisterTimeStepClasses();
    RegisterTimeWindowClasses();
    TEditTimeView::RegisterClass();
    fPlanets = std::make_unique<testsupport::PlanetsDataFolder>(fRegistry);
    fPlanets->Install();
    fPlanets->StartOptions();
    TPlanetSelection::RegisterClass();
    TSceneSelectionSkyServices::Install();
    fEdition = new TimeEdition;
    TProduct::SetProduct(fEdition);
    TTimePanelServices::Set(&fPreferences);
    // The times of the sky views: the situation being read (the now keyword), the front
    // scene and every scene (synchronisation).
    TTimeServices::Set(new TSceneTimeServices);
    TFlowingTime::SetSync(false);
    LCommander::ForceTargetSwitch(nullptr);
    fSituation = ObserverAt(45.0, 10.0, 2461109.75);  // 2026 March 10, 06:00 UT
    fScene = NewScene(fSituation, 300, 200);
    TScene::SwitchActiveScene(fScene);
    fReady = true;
  }
  void TearDown() override {
    UPopUpMenus::SetScriptedAnswer(nullptr);
    if (fReady) {
      LCommander::ForceTargetSwitch(nullptr);
      for (LWindow* w : std::vector<LWindow*>(LWindow::GetWindowList()))
        if (w != fWindow.get()) delete w;
      for (int i = 0; i < 3; ++i) RunEventLoopOnce(0.0);
      TFlowingTime::SetSync(false);
      TScene::SwitchActiveScene(nullptr);
      TTimePanelServices::Set(nullptr);
      TSceneSelectionSkyServices::DisposeSituations();
      TSelectionSkyServices::Set(nullptr);
    }
    fWindow.reset();
    fSituations.clear();
    if (fReady) {
      // Last: the services own the master time that the situations and panes listened to.
      TTimeServices::Set(nullptr);
      fPlanets->Finish();
      SetResourcesFolder("");
    }
    SceneTest::TearDown();
  }

  // An observer at sea level at the place (degrees, east positive) at the date (UT), in a
  // zone two hours east of Greenwich without daylight saving.
  TSituation* ObserverAt(double latitude, double longitude, double jd, PlanetID body = kEarthID) {
    TSituation* situation = NewSituation();
    auto* location = new TPlanetLocation(body);
    situation->SetLocation(location, false, false);
    location->SetLatitude(latitude * kRadiansPerDegree, false, false);
    location->SetLongitude(longitude * kRadiansPerDegree, false, false, false);
    location->SetElevation(0.0, false);
    if (body == kEarthID) {
      location->SetTimeZoneSeconds(long(kZoneSeconds));
      location->SetDST(false);
    }
    situation->GetTime()->SetJulianDate(jd);
    return situation;
  }
  // The date and time display (edit-text form with its pop-up) bound to the scene.
  TEditTimeView* MakeDisplay(bool showTime = true, bool simple = false) {
    SPaneInfo info;
    info.paneID = TEditTimeView::kPaneID;
    info.width = 280;
    info.height = 26;
    info.visible = info.enabled = true;
    auto* view = new TEditTimeView(info, SViewInfo(), fWindow.get(), true, true, false, showTime, true, simple);
    view->PutInside(fWindow.get());
    view->PlaceInSuperImageAt(0, 220, false);
    view->FinishCreate();
    view->SetScene(fScene);
    return view;
  }
  double Julian() const { return fSituation->GetTime()->GetJulianDate(); }
  void Undo() { ASSERT_TRUE(fSituation->ObeyCommand(cmd_Undo, nullptr)); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) RunEventLoopOnce(0.0);
  }
  template <class Window>
  static Window* Find() {
    for (LWindow* w : LWindow::GetWindowList())
      if (auto* found = dynamic_cast<Window*>(w)) return found;
    return nullptr;
  }

  TimeEdition* fEdition = nullptr;  // owned by the product slot
  RecordedPreferences fPreferences;
  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  bool fReady = false;
  std::unique_ptr<testsupport::PlanetsDataFolder> fPlanets;
};

}  // namespace timemenustest
